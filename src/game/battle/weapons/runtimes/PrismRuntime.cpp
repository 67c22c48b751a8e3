/*
 * Alternates between two modes chosen by _firing: idling, where the prism wanders and the cooldown
 * runs, and firing, where the beam turns and deals damage. IdleStep leads to StartFiring, and
 * FiringStep leads back through EndFiring. The prism's position is kept as an offset from the
 * player position; the view receives that offset, while aiming and the physics query use
 * PrismWorld. Nothing moves or counts down until the view has loaded.
 */
#include "game/battle/weapons/runtimes/PrismRuntime.h"

#include "engine/core/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/services/IRngService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/weapons/runtimes/WeaponTargets.h"
#include "game/battle/weapons/views/PrismView.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180;

// Rounding down rather than toward zero makes negative angles work too: -30 gives 330.
float Wrap360(float degrees)
{
    return degrees - std::floor(degrees / 360) * 360;
}

// Into (-180, 180].
float Signed180(float degrees)
{
    float wrapped = Wrap360(degrees);
    if (wrapped > 180)
        wrapped -= 360;
    return wrapped;
}

} // namespace

PrismRuntime::PrismRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : ViewedWeaponRuntime(weaponId, context, FallbackCooldown)
{}

// An empty or reversed range, or a missing generator, yields min, so callers need not check their
// settings first.
float PrismRuntime::RandomRange(float min, float max)
{
    if (min >= max || !_context.Rng)
        return min;
    return static_cast<float>(_context.Rng->Range(min, max, true));
}

void PrismRuntime::ResolveEffectValues()
{
    const auto effect = [this](std::string_view key, float fallback) { return EffectOr(key, fallback); };
    ReadCooldown(FallbackCooldown, MinCooldownSec);
    _baseDamage = Positive(_context.GetDamage(_weaponId), FallbackDamage);
    // Taken as half the beam's width: the damage box doubles it, so the fallback 1.5 hurts enemies
    // across 3 units.
    _halfWidth = ParamOr(ParamWidth, FallbackWidth);
    _duration = effect(KeyDuration, FallbackDuration);
    _tickInterval = Positive(effect(KeyTickInterval, FallbackTickInterval), FallbackTickInterval);
    _length = effect(KeyLaserLength, FallbackLaserLength);
    _turnSpeed = effect(KeyRotationSpeed, FallbackRotationSpeed);
    _moveSpeed = effect(KeyMoveSpeed, FallbackMoveSpeed);
    _moveMin = effect(KeyMoveDistMin, FallbackMoveDistMin);
    _moveMax = effect(KeyMoveDistMax, FallbackMoveDistMax);
    _stopMin = effect(KeyStopMin, FallbackStopMin);
    _stopMax = effect(KeyStopMax, FallbackStopMax);
    _moveRadius = effect(KeyMoveRadius, FallbackMoveRadius);
    // At least 1, so lacking one element doesn't bring the damage down to nothing.
    _elementFloor = std::max(1, Engine::RoundToInt(effect(KeyMinElementFloor, FallbackMinElementFloor)));
    _spinSpeed = effect(KeyOrbiterSpin, FallbackOrbiterSpin);
}

void PrismRuntime::OnRunStart()
{
    ResolveEffectValues();
    _firing = false;
    _cooldownTimer = _cooldown;
    _tickTimer = 0;
    _beamAngle = DefaultAimDegrees;
    _spin = 0;
    _drifting = false;
    _position = {};
    _pauseTimer = RandomRange(_stopMin, _stopMax);
    LoadView(ViewAddress, ViewName);
}

Engine::Vector2 PrismRuntime::PrismWorld() const
{
    return (_context.Board ? _context.Board->PlayerPosition() : Engine::Vector2{}) + _position;
}

void PrismRuntime::Tick(float deltaTime)
{
    if (!_view)
        return;
    if (_firing)
        FiringStep(deltaTime);
    else
        IdleStep(deltaTime);
}

void PrismRuntime::IdleStep(float deltaTime)
{
    _spin = Wrap360(_spin + _spinSpeed * deltaTime);
    if (!_drifting)
    {
        _pauseTimer -= deltaTime;
        if (_pauseTimer <= 0)
            PickDriftTarget();
    }
    else
    {
        const float step = _moveSpeed * deltaTime;
        const auto toTarget = _driftTarget - _position;
        // Landing exactly on the target when it is within one step prevents overshoot. At speed
        // 0.8 and a 0.02 s frame, a step is 0.016 units.
        _position = toTarget.Length() <= step ? _driftTarget : _position + toTarget.Normalized() * step;
        if ((_driftTarget - _position).SqrLength() <= 1e-7f)
        {
            _drifting = false;
            _pauseTimer = RandomRange(_stopMin, _stopMax);
        }
    }
    _view->SetOrbiter(_position, _spin);
    _cooldownTimer -= deltaTime;
    if (_cooldownTimer <= 0)
        StartFiring();
}

// Tries random short hops until one stays within the allowed radius around the player. If every
// roll fails, it heads back toward the centre by at most the longest hop, so the search always
// ends with a target.
void PrismRuntime::PickDriftTarget()
{
    _drifting = true;
    for (int roll = 0; roll < MaxMoveDirectionRolls; ++roll)
    {
        const float angle = RandomRange(0, 2 * std::numbers::pi_v<float>);
        const float step = RandomRange(_moveMin, _moveMax);
        const Engine::Vector2 candidate = _position + Engine::Vector2{std::cos(angle), std::sin(angle)} * step;
        if (candidate.Length() <= _moveRadius)
        {
            _driftTarget = candidate;
            return;
        }
    }
    _driftTarget = Engine::Vector2::MoveTowards(_position, {}, _moveMax);
}

// Searches the camera's view with no distance limit; without a camera, visibility doesn't restrict
// it either. It is asked again on each firing step, so the beam may change targets midway.
Engine::Handle<EnemyFacade> PrismRuntime::FindTarget() const
{
    if (!_context.Enemies)
        return {};
    WeaponTargets::ToughestQuery query{.Origin = _context.Board ? _context.Board->PlayerPosition() : Engine::Vector2{},
                                       .Radius = std::nullopt,
                                       .Visible = std::nullopt,
                                       .Excluded = nullptr};
    if (_context.Camera)
        query.Visible = _context.Camera->ComputeViewportWorldRect(0);
    return WeaponTargets::Toughest(_context.Enemies->ActiveEnemies(), query);
}

float PrismRuntime::AngleTo(Engine::Vector2 point) const
{
    const auto offset = point - PrismWorld();
    // Closer than 0.01 units the direction means little, so the beam keeps its present angle.
    if (offset.SqrLength() < 1e-4f)
        return _beamAngle;
    return std::atan2(offset.Y, offset.X) / DegToRad;
}

// The damage is fixed here for the whole beam, so skills gained while it fires count only from the
// next one. With 3 fire, 2 ice and 4 thunder skills the multiplier is 2, and a base of 210 gives
// 420 per hit. If an element is missing, the floor is used instead.
void PrismRuntime::StartFiring()
{
    PlayCastSound(CastSound);
    _firing = true;
    _firingTimer = _duration;
    // Zero makes the first hit land on the first firing step instead of one interval later.
    _tickTimer = 0;
    std::int32_t elements = _elementFloor;
    if (_context.Session)
    {
        const auto& inventory = _context.Session->SkillInventory();
        const std::int32_t fewest =
            std::min({inventory.GetElementCount(ElementType::Fire), inventory.GetElementCount(ElementType::Ice),
                      inventory.GetElementCount(ElementType::Thunder)});
        if (fewest > 0)
            elements = fewest;
    }
    _tickDamage = std::max(0, Engine::RoundToInt(_baseDamage * static_cast<float>(elements)));
    // The opening aim snaps straight to the target; only later changes are limited by the turn
    // speed. Without a target the previous angle stays.
    if (const auto target = FindTarget())
        _beamAngle = AngleTo(target->Position());
    _view->ShowLaser(true);
    _view->SetLaser(_position, _beamAngle, _halfWidth);
}

void PrismRuntime::FiringStep(float deltaTime)
{
    if (const auto target = FindTarget())
    {
        // Takes the shorter way round: from 170 to -170 the raw difference is -340, which becomes
        // +20.
        const float delta = Signed180(AngleTo(target->Position()) - _beamAngle);
        const float turn = _turnSpeed * deltaTime;
        _beamAngle = std::abs(delta) < turn ? _beamAngle + delta : _beamAngle + (delta > 0 ? turn : -turn);
    }
    _view->SetLaser(_position, _beamAngle, _halfWidth);
    _tickTimer -= deltaTime;
    if (_tickTimer <= 0)
    {
        const float radians = _beamAngle * DegToRad;
        // The box is centred half a length ahead, so it begins at the prism instead of reaching
        // behind it.
        _boxCentre = PrismWorld() + Engine::Vector2{std::cos(radians), std::sin(radians)} * (_length / 2);
        // Makes up for hits missed in a long frame. With a 0.4 s interval and a timer at -1.0, it
        // hits three times and leaves 0.2. Past the cap, the debt stays in the timer for the next
        // frame.
        for (int i = 0; i < MaxCatchUpTicksPerFrame && _tickTimer <= 0 && !_disposed; ++i)
        {
            ApplyLaserDamage();
            _tickTimer += _tickInterval;
        }
    }
    // A hit may have ended the run, which has let the view go.
    if (_disposed)
        return;
    _firingTimer -= deltaTime;
    if (_firingTimer <= 0)
        EndFiring();
}

void PrismRuntime::ApplyLaserDamage()
{
    if (_tickDamage < 1 || !_context.Combat)
        return;
    const auto hits = Engine::PhysicsWorld::Current().OverlapBox(_boxCentre, {_length, 2 * _halfWidth}, _beamAngle,
                                                                 CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = WeaponTargets::HittableGroundEnemy(hit);
        if (!enemy)
            continue;
        // Read before the hit, so the number still has a place to appear if the blow removes the
        // enemy.
        const auto position = enemy->Position();
        const auto dealt = _context.Combat->ApplyDirectDamage(enemy->Model(), _tickDamage);
        if (dealt > 0 && _context.DamageText)
            _context.DamageText->ShowDamageText(dealt, position);
    }
}

// The cooldown starts only now, so beam time isn't part of it. The unfinished drift is dropped and
// the prism rests before picking a new target.
void PrismRuntime::EndFiring()
{
    _firing = false;
    if (_view)
        _view->ShowLaser(false);
    _drifting = false;
    _cooldownTimer = _cooldown;
    _pauseTimer = RandomRange(_stopMin, _stopMax);
}

void PrismRuntime::OnRunEnd()
{
    _firing = false;
    DisposeView();
}

} // namespace Quellmark
