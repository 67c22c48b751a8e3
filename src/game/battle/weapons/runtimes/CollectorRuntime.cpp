/*
 * Moves an orb around the bunker, marks the ground enemies it overlaps and pays minerals when a
 * marked one is killed. Each Tick eases the shape, turns the angle, moves the view, marks what is
 * touched, ages the marks and then steps the active or cooldown timer. Deaths arrive through the
 * message broker between OnRunStart and OnRunEnd, and the marks are what links a touch to a later
 * payout.
 */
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
#include "game/data/commands/SessionCommands.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

CollectorRuntime::CollectorRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : ViewedWeaponRuntime(weaponId, context, FallbackCooldown)
{}

void CollectorRuntime::ResolveEffectValues()
{
    const auto effect = [this](std::string_view key, float fallback) { return EffectOr(key, fallback); };
    ReadCooldown(FallbackCooldown, MinCooldownSec);
    _duration = ParamOr(ParamDuration, FallbackDuration);
    _markDuration = ParamOr(ParamDebuffDuration, FallbackDebuffDuration);
    _normal = {effect(KeyOrbNormalRotationDeg, FallbackOrbNormalRotationDeg),
               effect(KeyOrbNormalScale, FallbackOrbNormalScale), effect(KeyOrbNormalRadius, FallbackOrbNormalRadius)};
    _activeShape = {effect(KeyOrbActiveRotationDeg, FallbackOrbActiveRotationDeg),
                    effect(KeyOrbActiveScale, FallbackOrbActiveScale),
                    effect(KeyOrbActiveRadius, FallbackOrbActiveRadius)};
    _transitionSec = effect(KeyOrbTransitionSec, FallbackOrbTransitionSec);
    const float contact = effect(KeyOrbContactRadius, FallbackOrbContactRadius);
    _contactRadius = contact > 0 ? contact : FallbackOrbContactRadius;
    // Rounded to whole minerals; a negative setting becomes 0, which turns the payout off.
    _bonusMinerals = std::max(0, Engine::RoundToInt(effect(KeyBonusMineralOnKill, FallbackBonusMineralOnKill)));
}

void CollectorRuntime::OnRunStart()
{
    ResolveEffectValues();
    _cooldownTimer = _cooldown;
    _active = false;
    _activeTimer = 0;
    _transitionTimer = 0;
    _angle = 0;
    _spin = _normal.Spin;
    _scale = _normal.Scale;
    _radius = _normal.Radius;
    _marks.Clear();
    // The flag keeps a second start without an end between them from subscribing twice.
    if (_context.MessageBroker && !_subscribed)
    {
        _context.MessageBroker->Subscribe<EnemyDiedMessage>({this, &CollectorRuntime::OnEnemyDied});
        _subscribed = true;
    }
    LoadView(ViewAddress, ViewName);
}

Engine::Vector2 CollectorRuntime::OrbLocalPosition() const
{
    // The angle is in degrees: 90 at a radius of 2 gives about (0, 2), relative to the bunker.
    const float radians = _angle * std::numbers::pi_v<float> / 180;
    return {_radius * std::cos(radians), _radius * std::sin(radians)};
}

void CollectorRuntime::Tick(float deltaTime)
{
    // Until the view has loaded nothing advances, the cooldown included.
    if (!_view)
        return;
    // Eases first, so that the turn, the drawn orb and the touch test below all use this tick's
    // shape.
    AdvanceTransition(deltaTime);
    _angle += _spin * deltaTime;
    // Wraps the angle into one turn in either direction: 365 becomes 5 and -10 becomes 350. The
    // clamp catches rounding at the ends.
    _angle = std::clamp(_angle - std::floor(_angle / 360) * 360, 0.0f, 360.0f);
    _view->SetOrbiter(OrbLocalPosition(), _scale);
    Touch();
    _marks.Age(deltaTime, _markKeys);
    if (_active)
    {
        _activeTimer -= deltaTime;
        if (_activeTimer <= 0)
        {
            _active = false;
            StartTransition(_normal);
        }
        // The cooldown stands still while the orb is active, so with the fallbacks a full cycle
        // takes 3 + 30 = 33 seconds.
        return;
    }
    _cooldownTimer -= deltaTime;
    if (_cooldownTimer > 0)
        return;
    _active = true;
    _cooldownTimer = _cooldown;
    _activeTimer = _duration;
    PlayCastSound(CastSound);
    StartTransition(_activeShape);
}

void CollectorRuntime::StartTransition(Shape target)
{
    // Starts from the current values and not from the other shape, so a change that interrupts an
    // easing does not make the orb jump.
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
    // With 0.5 seconds in total and 0.1 left, t is 0.8, and a spin going from 70 to 350 stands at
    // 294. The clamp holds t at 1 when the last tick overshoots.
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
    // The reach grows with the drawn orb: 0.4 at scale 1.6 over a normal scale of 1 gives 0.64. A
    // normal scale of 0 or less allows no ratio, so the plain radius is used.
    const float radius = _normal.Scale > 0 ? _contactRadius * (_scale / _normal.Scale) : _contactRadius;
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(centre, radius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
        if (const auto enemy = WeaponTargets::HittableGroundEnemy(hit))
            _marks.Mark(_context.Vfx, enemy, _markDuration, MarkEffectKey);
}

void CollectorRuntime::OnEnemyDied(const EnemyDiedMessage& message)
{
    // Removing the mark also tells whether there was one. The mark goes on any death message, but
    // minerals follow only an actual kill.
    if (!_marks.Remove(message.InstanceId))
        return;
    if (message.IsActualKill && _bonusMinerals > 0 && _context.Commands)
        _context.Commands->ExecuteCommand(AddMineralCommand{.Amount = _bonusMinerals});
}

void CollectorRuntime::Unsubscribe()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    if (_context.MessageBroker)
        _context.MessageBroker->Unsubscribe<EnemyDiedMessage>(this);
}

void CollectorRuntime::OnRunEnd()
{
    _active = false;
    // Unsubscribing ends the payouts, and disposing of the view also drops one that is still
    // loading.
    Unsubscribe();
    _marks.Clear();
    DisposeView();
}

} // namespace Quellmark
