#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/battle/core/IFactionMember.h"
#include "game/data/models/VoidlingModel.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
class Animator;
class CircleCollider;
class SpriteRenderer;
} // namespace Engine

namespace Quellmark {

// What the pool hands a spawning allied voidling.
struct VoidlingSpawnData
{
    VoidlingStats Stats;
    std::int32_t AttackDamage = 0;
    Engine::Vector2 SpawnPosition;
};

// The pooled view and body of one allied voidling, a small creature that a unit's skill summons to
// fight for the player: it holds the voidling's model, steps it toward a direction at its own speed,
// keeps its hit circle in step, times its attacks, faces and animates it and passes damage on.
class VoidlingFacade final : public Engine::TemplateBound<VoidlingFacade>,
                             public Tavrik::Services::Pooling::IPoolEntitySpawn<VoidlingSpawnData>,
                             public Tavrik::Services::Pooling::IPoolEntityDespawn,
                             public IFactionMember
{
public:
    static constexpr std::string_view AttackTrigger = "Attack";
    static constexpr std::string_view IdleTrigger = "Idle";
    static constexpr std::string_view MoveTrigger = "Move";
    static constexpr float DefaultCircleRadius = 0.3f;

    static void DescribeReferences(Engine::ReferenceList<VoidlingFacade>& list);

    // The template's hit circle.
    void SetCircle(Engine::Vector2 center, float radius);

    const std::shared_ptr<VoidlingModel>& Model() const { return _model; }
    std::int32_t InstanceId() const { return _instanceId; }
    void SetInstanceId(std::int32_t id);

    Quellmark::Faction Faction() const override { return Faction::Ally; }
    Engine::Vector2 Position() const override;
    bool IsAlive() const override;

    void OnSpawn(const VoidlingSpawnData& data) override;
    void OnDespawn() override;

    bool IsInAttackRange(Engine::Vector2 target) const;
    // The direction is expected to be of unit length.
    void UpdateMovement(float deltaTime, Engine::Vector2 direction);
    void SyncPhysicsPosition();
    void FaceTarget(Engine::Vector2 target);
    void PlayMoveAnimation();
    void PlayIdleAnimation();
    bool IsPlayingMoveAnimation() const { return _lastLoopTrigger == MoveTrigger; }
    void PlayAttackAnimation();
    // At most one attack a call; the remainder of the timer carries over.
    bool TryAttack(float deltaTime);
    void ApplyDamage(std::int32_t amount);

private:
    void PlayLoop(std::string_view trigger);
    void EnsureBody();

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Handle<Engine::Animator> _animator;
    Engine::Vector2 _circleCenter;
    float _circleRadius = DefaultCircleRadius;

    std::shared_ptr<VoidlingModel> _model;
    float _attackTimer = 0;
    float _attackRangeSq = 0;
    float _attackInterval = 0;
    std::int32_t _instanceId = 0;
    std::string_view _lastLoopTrigger;
    Engine::Handle<Engine::CircleCollider> _physicsBody;
};

} // namespace Quellmark
