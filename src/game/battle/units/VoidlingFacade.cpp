/*
 * Runs one allied voidling through its pooled life. OnSpawn builds a fresh model and resets what
 * the previous life left behind, the per-frame calls then move, turn, animate and time attacks
 * against that model, and OnDespawn drops it. Without a model the object counts as dead, so the
 * calls that move, attack or deal damage do nothing between lives.
 */
#include "game/battle/units/VoidlingFacade.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Quellmark {

void VoidlingFacade::DescribeReferences(Engine::ReferenceList<VoidlingFacade>& list)
{
    list.Optional("spriteRenderer", &VoidlingFacade::_spriteRenderer);
    list.Optional("animator", &VoidlingFacade::_animator);
}

void VoidlingFacade::SetCircle(Engine::Vector2 center, float radius)
{
    _circleCenter = center;
    _circleRadius = radius;
}

void VoidlingFacade::SetInstanceId(std::int32_t id)
{
    _instanceId = id;
    if (_model)
        _model->InstanceId = id;
}

Engine::Vector2 VoidlingFacade::Position() const
{
    const auto position = Owner().Transform().Position();
    return {position.X, position.Y};
}

bool VoidlingFacade::IsAlive() const
{
    return _model && _model->IsAlive.Value();
}

void VoidlingFacade::OnSpawn(const VoidlingSpawnData& data)
{
    auto& transform = Owner().Transform();
    transform.SetPosition({data.SpawnPosition.X, data.SpawnPosition.Y, transform.Position().Z});
    _model = std::make_shared<VoidlingModel>(data.Stats, data.AttackDamage);
    _attackTimer = 0;
    // Kept squared so that range checks need no square root: a range of 2 stores 4, and a target
    // offset by (1, 1) measures 2 and is inside.
    _attackRangeSq = data.Stats.AttackRange * data.Stats.AttackRange;
    _lastLoopTrigger = {};
    // Two attacks a second give 0.5. A speed of zero or below gives 0, which TryAttack takes as
    // never attacking.
    _attackInterval = data.Stats.AttackSpeed > 0 ? 1 / data.Stats.AttackSpeed : 0;
    // Undoes the mirroring that FaceTarget may have left from the previous life.
    transform.SetLocalScale({std::fabs(transform.LocalScale().X), transform.LocalScale().Y});
}

void VoidlingFacade::OnDespawn()
{
    _model.reset();
    if (_physicsBody)
        _physicsBody->Destroy();
    _physicsBody = {};
}

bool VoidlingFacade::IsInAttackRange(Engine::Vector2 target) const
{
    return IsAlive() && (target - Position()).SqrLength() <= _attackRangeSq;
}

void VoidlingFacade::UpdateMovement(float deltaTime, Engine::Vector2 direction)
{
    if (!IsAlive())
        return;
    auto& transform = Owner().Transform();
    const auto position = transform.Position();
    const auto step = direction * (_model->MoveSpeed * deltaTime);
    transform.SetPosition({position.X + step.X, position.Y + step.Y, position.Z});
    SyncPhysicsPosition();
    PlayMoveAnimation();
}

void VoidlingFacade::SyncPhysicsPosition()
{
    // The circle follows its object; only a missing one needs work.
    EnsureBody();
}

void VoidlingFacade::EnsureBody()
{
    // A collider already marked for destruction counts as missing and is replaced.
    if (_physicsBody && !_physicsBody->IsDoomed())
        return;
    _physicsBody = Owner().AddComponent<Engine::CircleCollider>();
    _physicsBody->SetOffset(_circleCenter);
    _physicsBody->SetRadius(_circleRadius);
    _physicsBody->SetUserData(Engine::Handle<Engine::Object>(this));
}

void VoidlingFacade::FaceTarget(Engine::Vector2 target)
{
    auto& transform = Owner().Transform();
    // The sign is dropped first, so repeated calls toward the same side do not flip the sprite
    // back.
    const float x = std::fabs(transform.LocalScale().X);
    // The art faces left at a positive scale.
    transform.SetLocalScale({target.X >= Position().X ? -x : x, transform.LocalScale().Y});
}

void VoidlingFacade::PlayLoop(std::string_view trigger)
{
    if (_lastLoopTrigger == trigger)
        return;
    _lastLoopTrigger = trigger;
    if (_animator)
        _animator->SetTrigger(trigger);
}

void VoidlingFacade::PlayMoveAnimation()
{
    PlayLoop(MoveTrigger);
}

void VoidlingFacade::PlayIdleAnimation()
{
    PlayLoop(IdleTrigger);
}

void VoidlingFacade::PlayAttackAnimation()
{
    // Forgetting the loop lets the next move or idle call fire its trigger again, even if that
    // loop was playing before the attack.
    _lastLoopTrigger = {};
    if (_animator)
        _animator->SetTrigger(AttackTrigger);
}

bool VoidlingFacade::TryAttack(float deltaTime)
{
    if (!IsAlive() || _attackInterval <= 0)
        return false;
    _attackTimer += deltaTime;
    if (_attackTimer < _attackInterval)
        return false;
    // With an interval of 0.5, a timer of 0.4 and a frame of 0.2 reach 0.6, and 0.1 stays for the
    // next attack.
    _attackTimer -= _attackInterval;
    return true;
}

void VoidlingFacade::ApplyDamage(std::int32_t amount)
{
    if (_model)
        _model->ApplyDamage(amount);
}

} // namespace Quellmark
