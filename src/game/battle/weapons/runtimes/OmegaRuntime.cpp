/*
 * Keeps a laser on one enemy for a limited time and damages it at intervals. Stack messages drive
 * it: the first one of a run starts an activation at once, and later activations come from the
 * cooldown in Tick. ActivationStep holds the lock, looks for a new enemy when it is lost, and
 * deals the hits. The locked handle, its id and the attached effect belong together, and a death
 * message can clear all three in the middle of a hit.
 */
#include "game/battle/weapons/runtimes/OmegaRuntime.h"

#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/weapons/runtimes/WeaponTargets.h"
#include "game/battle/weapons/views/OmegaView.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>

namespace Quellmark {

namespace {

// A pooled view that came back as another enemy is not the one locked.
bool IsStillLocked(const Engine::Handle<EnemyFacade>& target, std::int32_t id)
{
    return target && target->IsAlive() && target->InstanceId() == id;
}

} // namespace

OmegaRuntime::OmegaRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : ViewedWeaponRuntime(weaponId, context, FallbackCooldown)
{}

void OmegaRuntime::ResolveEffectValues()
{
    ReadCooldown(FallbackCooldown, MinCooldownSec);
    _duration = ParamOr(ParamDuration, FallbackDuration);
    _tickInterval = std::max(ParamOr(ParamTickInterval, FallbackTickInterval), MinTickIntervalSec);
    _baseDamage = Positive(_context.GetDamage(_weaponId), FallbackBaseDamage);
    _stackCoefficient = EffectOr(KeyStackCoefficient, FallbackStackCoefficient);
    _searchRadius = Positive(EffectOr(KeyTargetSearchRadius, FallbackTargetSearchRadius), FallbackTargetSearchRadius);
}

void OmegaRuntime::OnRunStart()
{
    ResolveEffectValues();
    _stacks = 0;
    // Switched on for the length of the run; OnRunEnd switches it off again.
    if (_context.Session)
        _context.Session->SkillInventory().MaxGradeMergeEnabled = true;
    _hasTriggeredOnce = false;
    _active = false;
    _cooldownTimer = _cooldown;
    _activeTimer = 0;
    _tickTimer = 0;
    _lockedTarget = {};
    _lockedTargetId = 0;
    _activationDamage = 0;
    if (_context.MessageBroker && !_subscribed)
    {
        _context.MessageBroker->Subscribe<OmegaStackGainedMessage>({this, &OmegaRuntime::OnStackGained});
        _context.MessageBroker->Subscribe<EnemyDiedMessage>({this, &OmegaRuntime::OnEnemyDied});
        _subscribed = true;
    }
    LoadView(ViewAddress, ViewName);
}

// The handle can become empty while the stored id remains, so the id counts only together with the
// handle.
std::int32_t OmegaRuntime::LockedTargetId() const
{
    return _lockedTarget ? _lockedTargetId : 0;
}

void OmegaRuntime::OnStackGained(const OmegaStackGainedMessage&)
{
    // A stack gained during an activation raises the next one, because the damage is worked out
    // when an activation starts.
    _stacks += 1;
    if (_hasTriggeredOnce)
        return;
    _hasTriggeredOnce = true;
    StartActivation();
}

void OmegaRuntime::Tick(float deltaTime)
{
    // Nothing counts down without a view, so an activation begun before it loaded still gets its
    // full duration afterwards.
    if (!_view)
        return;
    if (_active)
    {
        ActivationStep(deltaTime);
        return;
    }
    // The cooldown does not start to run until the first stack has been gained.
    if (!_hasTriggeredOnce)
        return;
    _cooldownTimer -= deltaTime;
    if (_cooldownTimer <= 0)
        StartActivation();
}

void OmegaRuntime::StartActivation()
{
    PlayCastSound(CastSound);
    _active = true;
    // Tick does not touch this timer while Omega is active, so the time between two starts is the
    // duration plus the cooldown.
    _cooldownTimer = _cooldown;
    _activeTimer = _duration;
    // For instance, a base of 1000 with a coefficient of 0.1 and 5 stacks gives 1500. The stack
    // that sets off the first activation is already counted.
    _activationDamage =
        std::max(0, Engine::RoundToInt(_baseDamage * (1 + _stackCoefficient * static_cast<float>(_stacks))));
    // Zero makes the first step with a target hit at once instead of waiting an interval.
    _tickTimer = 0;
    DespawnHitVfx();
    _lockedTarget = {};
    const auto target = FindTarget();
    if (_view)
        _view->ShowLasers(true);
    // With no enemy in range the lasers still show, and ActivationStep searches again every tick.
    if (target)
        Lock(target);
}

void OmegaRuntime::OnViewReady()
{
    // The first stack may switch Omega on before its view has loaded.
    if (!_active)
        return;
    _view->ShowLasers(true);
    if (IsStillLocked(_lockedTarget, _lockedTargetId))
        _view->SetTarget(_lockedTarget->Position());
}

// Overwrites _hitVfx, so the caller has to despawn the old effect first, as both callers do.
void OmegaRuntime::Lock(const Engine::Handle<EnemyFacade>& target)
{
    _lockedTarget = target;
    _lockedTargetId = target->InstanceId();
    if (_view)
        _view->SetTarget(target->Position());
    if (_context.Vfx)
        _hitVfx = _context.Vfx->SpawnAttached(WeaponTargets::TransformOf(target), HitEffectKey, 0, 0, false);
}

void OmegaRuntime::ActivationStep(float deltaTime)
{
    _activeTimer -= deltaTime;
    // Checked before the damage, so the step that uses up the duration deals no hit.
    if (_activeTimer <= 0)
    {
        EndActivation();
        return;
    }
    if (!IsStillLocked(_lockedTarget, _lockedTargetId))
    {
        DespawnHitVfx();
        _lockedTarget = {};
        if (const auto found = FindTarget())
            Lock(found);
    }
    // Returning here leaves the tick timer as it is: time without a target does not count towards
    // the next hit.
    if (!IsStillLocked(_lockedTarget, _lockedTargetId))
        return;
    // The hit may kill it, and its death message clears the lock before the hit returns.
    const auto target = _lockedTarget;
    const auto position = target->Position();
    const auto model = target->Model();
    if (_view)
        _view->SetTarget(position);
    // The timer carries over when the lock moves to another enemy, so switching targets brings no
    // extra hit.
    _tickTimer -= deltaTime;
    if (_tickTimer > 0)
        return;
    const std::int32_t dealt = _context.Combat ? _context.Combat->ApplyDirectDamage(model, _activationDamage) : 0;
    if (dealt > 0 && _context.DamageText)
        _context.DamageText->ShowDamageText(dealt, position);
    // Adding keeps the overshoot, so the average rate holds: with an interval of 0.5, a timer at
    // -0.02 becomes 0.48. A step deals at most one hit, however long the frame.
    _tickTimer += _tickInterval;
}

void OmegaRuntime::EndActivation()
{
    _active = false;
    if (_view)
        _view->ShowLasers(false);
    DespawnHitVfx();
    _lockedTarget = {};
    _lockedTargetId = 0;
}

Engine::Handle<EnemyFacade> OmegaRuntime::FindTarget() const
{
    if (!_context.Enemies)
        return {};
    // Without a board the search is centred on the origin of the world.
    const auto origin = _context.Board ? _context.Board->PlayerPosition() : Engine::Vector2{};
    return WeaponTargets::Toughest(
        _context.Enemies->ActiveEnemies(),
        {.Origin = origin, .Radius = _searchRadius, .Visible = std::nullopt, .Excluded = nullptr});
}

void OmegaRuntime::OnEnemyDied(const EnemyDiedMessage& message)
{
    // Deaths of other enemies are ignored. For the locked one only the lock goes; the activation
    // runs on and the next step looks for a new target.
    if (!_active || !_lockedTarget || message.InstanceId != _lockedTargetId)
        return;
    _lockedTarget = {};
    _lockedTargetId = 0;
    DespawnHitVfx();
}

void OmegaRuntime::DespawnHitVfx()
{
    if (_hitVfx)
        _hitVfx->Despawn();
    _hitVfx.reset();
}

void OmegaRuntime::OnRunEnd()
{
    _active = false;
    if (_context.Session)
        _context.Session->SkillInventory().MaxGradeMergeEnabled = false;
    if (_subscribed && _context.MessageBroker)
    {
        _context.MessageBroker->Unsubscribe<OmegaStackGainedMessage>(this);
        _context.MessageBroker->Unsubscribe<EnemyDiedMessage>(this);
    }
    // Lets the next OnRunStart subscribe again.
    _subscribed = false;
    DespawnHitVfx();
    _lockedTarget = {};
    _lockedTargetId = 0;
    DisposeView();
    // Stacks belong to a single run, and clearing _hasTriggeredOnce makes the next run wait for
    // its own first stack.
    _stacks = 0;
    _hasTriggeredOnce = false;
    _activeTimer = 0;
    _tickTimer = 0;
}

} // namespace Quellmark
