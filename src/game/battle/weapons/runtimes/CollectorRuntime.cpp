#include "game/battle/weapons/runtimes/CollectorRuntime.h"

#include "engine/core/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/weapons/runtimes/WeaponTargets.h"
#include "game/battle/weapons/views/CollectorView.h"
#include "game/battle/weapons/views/WeaponViewLoads.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

CollectorRuntime::CollectorRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : _weaponId(weaponId)
    , _context(context)
{}

CollectorRuntime::~CollectorRuntime()
{
    _lifetime.End();
}

void CollectorRuntime::ResolveEffectValues()
{
    const auto param = [this](std::int32_t order, float fallback) {
        const float value = _context.GetUpgradeValue(_weaponId, order);
        return value > 0 ? value : fallback;
    };
    const auto effect = [this](std::string_view key, float fallback) {
        return _context.GetEffect(_weaponId, key, fallback);
    };
    _cooldown = std::max(param(ParamCooldown, FallbackCooldown), MinCooldownSec);
    _duration = param(ParamDuration, FallbackDuration);
    _markDuration = param(ParamDebuffDuration, FallbackDebuffDuration);
    _normal = {effect(KeyOrbNormalRotationDeg, FallbackOrbNormalRotationDeg),
               effect(KeyOrbNormalScale, FallbackOrbNormalScale), effect(KeyOrbNormalRadius, FallbackOrbNormalRadius)};
    _activeShape = {effect(KeyOrbActiveRotationDeg, FallbackOrbActiveRotationDeg),
                    effect(KeyOrbActiveScale, FallbackOrbActiveScale),
                    effect(KeyOrbActiveRadius, FallbackOrbActiveRadius)};
    _transitionSec = effect(KeyOrbTransitionSec, FallbackOrbTransitionSec);
    const float contact = effect(KeyOrbContactRadius, FallbackOrbContactRadius);
    _contactRadius = contact > 0 ? contact : FallbackOrbContactRadius;
    _bonusMinerals = std::max(0, Engine::RoundToInt(effect(KeyBonusMineralOnKill, FallbackBonusMineralOnKill)));
}

void CollectorRuntime::OnRunStart()
{
    ResolveEffectValues();
    _disposed = false;
    _cooldownTimer = _cooldown;
    _active = false;
    _activeTimer = 0;
    _transitionTimer = 0;
    _angle = 0;
    _spin = _normal.Spin;
    _scale = _normal.Scale;
    _radius = _normal.Radius;
    ClearMarks();
    if (_context.MessageBroker && !_subscribed)
    {
        _context.MessageBroker->Subscribe<EnemyDiedMessage>({this, &CollectorRuntime::OnEnemyDied});
        _subscribed = true;
    }
    LoadView();
}

void CollectorRuntime::LoadView()
{
    if (_viewLoading || _view)
        return;
    _viewLoading = true;
    WeaponViewLoads::LoadViewFor(weak_from_this(), _context.Catalog, std::string(ViewAddress), std::string(ViewName));
}

bool CollectorRuntime::AcceptView(const Engine::Handle<Engine::SceneObject>& instance)
{
    _viewLoading = false;
    if (_disposed || !instance)
        return false;
    auto view = instance->GetComponent<CollectorView>();
    if (!view)
        return false;
    _view = view;
    if (_context.Board)
        _view->Initialize(_context.Board->PlayerPosition());
    return true;
}

bool CollectorRuntime::HasView() const
{
    return static_cast<bool>(_view);
}

Engine::Vector2 CollectorRuntime::OrbLocalPosition() const
{
    const float radians = _angle * std::numbers::pi_v<float> / 180;
    return {_radius * std::cos(radians), _radius * std::sin(radians)};
}

void CollectorRuntime::Tick(float deltaTime)
{
    if (!_view)
        return;
    AdvanceTransition(deltaTime);
    _angle += _spin * deltaTime;
    _angle = std::clamp(_angle - std::floor(_angle / 360) * 360, 0.0f, 360.0f);
    _view->SetOrbiter(OrbLocalPosition(), _scale);
    Touch();
    AgeMarks(deltaTime);
    if (_active)
    {
        _activeTimer -= deltaTime;
        if (_activeTimer <= 0)
        {
            _active = false;
            StartTransition(_normal);
        }
        return;
    }
    _cooldownTimer -= deltaTime;
    if (_cooldownTimer > 0)
        return;
    _active = true;
    _cooldownTimer = _cooldown;
    _activeTimer = _duration;
    StartTransition(_activeShape);
}

void CollectorRuntime::StartTransition(Shape target)
{
    _from = {_spin, _scale, _radius};
    _to = target;
    if (_transitionSec <= 0)
    {
        _transitionTimer = 0;
        _spin = target.Spin;
        _scale = target.Scale;
        _radius = target.Radius;
        return;
    }
    _transitionTimer = _transitionSec;
}

void CollectorRuntime::AdvanceTransition(float deltaTime)
{
    if (_transitionTimer <= 0)
        return;
    _transitionTimer -= deltaTime;
    const float t = _transitionSec <= 0 ? 1.0f : std::clamp(1 - _transitionTimer / _transitionSec, 0.0f, 1.0f);
    _spin = _from.Spin + (_to.Spin - _from.Spin) * t;
    _scale = _from.Scale + (_to.Scale - _from.Scale) * t;
    _radius = _from.Radius + (_to.Radius - _from.Radius) * t;
}

void CollectorRuntime::Touch()
{
    if (!_context.Board)
        return;
    const auto centre = _context.Board->PlayerPosition() + OrbLocalPosition();
    const float radius = _normal.Scale > 0 ? _contactRadius * (_scale / _normal.Scale) : _contactRadius;
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(centre, radius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
        if (const auto enemy = WeaponTargets::HittableGroundEnemy(hit))
            Mark(enemy);
}

void CollectorRuntime::Mark(const Engine::Handle<EnemyFacade>& enemy)
{
    auto& entry = _marks[enemy->InstanceId()];
    entry.Remaining = _markDuration;
    if (entry.Vfx && entry.Vfx->IsActive())
        return;
    entry.Vfx = _context.Vfx ? _context.Vfx->SpawnAttached(WeaponTargets::TransformOf(enemy),
                                                           std::string(MarkEffectKey), 0, 0, false)
                             : nullptr;
}

void CollectorRuntime::AgeMarks(float deltaTime)
{
    _markKeys.clear();
    for (const auto& [id, entry] : _marks)
        _markKeys.push_back(id);
    for (const auto id : _markKeys)
    {
        auto found = _marks.find(id);
        if (found == _marks.end())
            continue;
        if (found->second.Remaining - deltaTime > 0)
        {
            found.value().Remaining -= deltaTime;
            continue;
        }
        if (found->second.Vfx)
            found->second.Vfx->Despawn();
        _marks.erase(found);
    }
}

void CollectorRuntime::OnEnemyDied(const EnemyDiedMessage& message)
{
    const auto found = _marks.find(message.InstanceId);
    if (found == _marks.end())
        return;
    auto vfx = found->second.Vfx;
    _marks.erase(found);
    if (vfx)
        vfx->Despawn();
    if (message.IsActualKill && _bonusMinerals > 0 && _context.Commands)
        _context.Commands->ExecuteCommand(AddMineralCommand{.Amount = _bonusMinerals});
}

void CollectorRuntime::ReduceCooldown(float seconds)
{
    _cooldownTimer = std::max(0.0f, _cooldownTimer - seconds);
}

void CollectorRuntime::ClearMarks()
{
    for (const auto& [id, entry] : _marks)
        if (entry.Vfx)
            entry.Vfx->Despawn();
    _marks.clear();
    _markKeys.clear();
}

void CollectorRuntime::Unsubscribe()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    if (_context.MessageBroker)
        _context.MessageBroker->Unsubscribe<EnemyDiedMessage>(this);
}

void CollectorRuntime::DestroyView()
{
    if (_view)
        WeaponViewLoads::Release(_context.Catalog, _view->OwnerHandle());
    _view = {};
}

void CollectorRuntime::OnRunEnd()
{
    _active = false;
    _viewLoading = false;
    _disposed = true;
    Unsubscribe();
    ClearMarks();
    DestroyView();
}

} // namespace Quellmark
