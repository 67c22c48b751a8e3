/*
 * Turns a wheel of evenly spaced laser arms around the player, damaging enemies under them, and
 * sends a research orb from arm tip to arm tip. ActivatePersistent builds the arms,
 * UpdatePersistent turns them and then moves the volley, and DeactivatePersistent returns
 * everything to the pools. Arms and volley share the wheel angle, so tip positions are worked out
 * afresh from it and not stored per arm. A hit may end the pattern in mid-update; the teardown
 * then waits, and the loops check for it after their hits.
 */
#include "game/battle/skills/patterns/RotatingLaserPattern.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Quellmark {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float RadToDeg = 180.0f / Pi;
constexpr float VolleyStep = 0.25f;
constexpr float TipArrival = 0.01f;

// Pairs the transform's address with a weak reference to the object that owns it, so the handle
// follows the owner's lifetime without keeping it alive. The view must not be empty, as it is
// dereferenced.
Engine::Handle<Engine::Transform> TransformOf(const Engine::Handle<ProjectileFacade>& view)
{
    auto& owner = view->Owner();
    return Engine::Handle<Engine::Transform>::FromParts(owner.weak_from_this(), &owner.Transform());
}

Engine::Vector2 OnCircle(float angleRad)
{
    return {std::cos(angleRad), std::sin(angleRad)};
}

} // namespace

RotatingLaserPattern::RotatingLaserPattern(IPrefabPool<ProjectileFacade>& projectilePool,
                                           IPrefabPool<LaserLineFacade>& laserPool)
    : _projectilePool(projectilePool)
    , _laserPool(laserPool)
    , _rng(Tavrik::Services::PrivateSeeds::For("RotatingLaserPattern"))
{}

// The visible line runs from the orb, OrbRadius out, to the arm's end. The damage box in
// UpdateArms starts at the origin itself, so enemies inside the orb's circle are hit as well.
RotatingLaserPattern::ArmFrame RotatingLaserPattern::GetArmFrame(Engine::Vector2 origin, float angleRad,
                                                                 float armLength)
{
    const auto direction = OnCircle(angleRad);
    return {direction, origin + direction * OrbRadius, origin + direction * armLength};
}

// Needs at least one arm, as it divides by their number. With four arms and the wheel at angle 0,
// index 1 lies at 90 degrees, straight above the origin.
Engine::Vector2 RotatingLaserPattern::GetTipPosition(std::int32_t armIndex, Engine::Vector2 origin,
                                                     float armLength) const
{
    const auto count = static_cast<float>(_arms.size());
    return origin + OnCircle(_currentAngleRad + 2 * Pi / count * static_cast<float>(armIndex)) * armLength;
}

// Does no work of its own: the damage comes from the persistent update.
bool RotatingLaserPattern::Execute(const AttackContext&)
{
    return true;
}

Engine::Handle<ProjectileFacade> RotatingLaserPattern::SpawnOrb(const std::string& key, Engine::Vector2 position,
                                                                Engine::Vector2 direction)
{
    ProjectileSpawnData data;
    data.SpawnPosition = position;
    data.Direction = direction;
    data.ProjectilePrefabAddressable = key;
    Engine::Handle<ProjectileFacade> orb;
    _projectilePool.TrySpawn(key, data, orb);
    return orb;
}

// Clears whatever an earlier activation left before building anew, so calling it twice does not
// double the arms. A count below one leaves an empty wheel.
void RotatingLaserPattern::ActivatePersistent(const AttackContext& context)
{
    _deactivation.Restart();
    DespawnAllArms();
    EndVolley();
    _hitCooldowns.Clear();
    _currentAngleRad = 0;
    const auto count = context.FinalProjectileCount;
    if (count < 1)
        return;
    const auto origin = context.PlayerPosition;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const auto frame =
            GetArmFrame(origin, 2 * Pi / static_cast<float>(count) * static_cast<float>(i), context.FinalRange);
        auto orb = SpawnOrb(context.Config.ProjectilePrefabAddressable, frame.OrbPosition, frame.Direction);
        Engine::Handle<LaserLineFacade> laser;
        _laserPool.TrySpawn(AddressableKeys::LaserLineVfx,
                            LaserLineSpawnData{.StartPosition = frame.OrbPosition,
                                               .EndPosition = frame.LaserEnd,
                                               .Duration = std::numeric_limits<float>::max()},
                            laser);
        // An arm needs both its orb and its line, so a lone half goes back to its pool. Later code
        // spaces by the arms that were made: if three of four succeed, they stand 120 degrees
        // apart and not 90.
        if (!orb || !laser)
        {
            if (orb)
                _projectilePool.Despawn(orb);
            if (laser)
                _laserPool.Despawn(laser);
            continue;
        }
        _arms.push_back({std::move(orb), std::move(laser), {}});
    }
    SpawnTipOrbs(context);
}

void RotatingLaserPattern::SpawnTipOrbs(const AttackContext& context)
{
    _volleyTimer = 0;
    // The volley flies from one tip to another, so it takes two arms. A tip orb that fails to
    // spawn leaves an empty handle, and its arm works without it.
    if (context.ResearchBonus.OrbVolleyInterval <= 0 || _arms.size() < 2)
        return;
    const auto count = static_cast<float>(_arms.size());
    for (std::size_t k = 0; k < _arms.size(); ++k)
    {
        const auto frame =
            GetArmFrame(context.PlayerPosition, 2 * Pi / count * static_cast<float>(k), context.FinalRange);
        _arms[k].TipOrbFacade =
            SpawnOrb(std::string(AddressableKeys::ResearchOrbVolleyHeadPrefab), frame.LaserEnd, frame.Direction);
    }
}

// The second function does the teardown when a hit asked for it during the first;
// DeactivatePersistent itself returns early while the wheel is updating.
void RotatingLaserPattern::UpdatePersistent(const AttackContext& context, float deltaTime)
{
    _deactivation.Run([&] { UpdateWheel(context, deltaTime); }, [this] { DeactivatePersistent(); });
}

void RotatingLaserPattern::UpdateWheel(const AttackContext& context, float deltaTime)
{
    if (!_arms.empty())
    {
        UpdateArms(context, deltaTime);
        if (_deactivation.Stopped())
            return;
        UpdateVolley(context, deltaTime);
        if (_deactivation.Stopped())
            return;
    }
    // Comes after the hits, so a cooldown set in this update is already ticked by this frame's
    // time.
    _hitCooldowns.Tick(deltaTime);
}

void RotatingLaserPattern::UpdateArms(const AttackContext& context, float deltaTime)
{
    const auto turnTime = SkillConfigExtensions::ResolveRotationSpeed(context.Config, context.StackCount);
    const auto interval = context.Config.TickInterval > 0 ? context.Config.TickInterval : DefaultHitInterval;
    // The value is used as seconds per turn, not as a speed: at 4, a frame of 0.5 seconds turns
    // the wheel 45 degrees clockwise. At zero or below the wheel stands still but goes on hitting.
    if (turnTime > 0)
        _currentAngleRad -= 2 * Pi / turnTime * deltaTime;
    if (_currentAngleRad < -2 * Pi || _currentAngleRad > 2 * Pi)
    {
        // Keeps the angle small so float precision does not fade over a long hold. The remainder
        // keeps its sign, so -6.5 becomes about -0.217 and then 6.066, the same direction.
        _currentAngleRad = std::fmod(_currentAngleRad, 2 * Pi);
        if (_currentAngleRad < 0)
            _currentAngleRad += 2 * Pi;
    }
    const auto origin = context.PlayerPosition;
    const auto length = context.FinalRange;
    const auto count = static_cast<float>(_arms.size());
    const auto payload = context.ToDamagePayload(1);
    const auto services = SkillHitServices::Of(context);
    // An arm's orbs and line are no colliders, so where they stand changes no query's hits; but each
    // move made the next query look over every collider of the world again. The arms are set in their
    // new places before the first hit that follows them, and otherwise once every arm has asked: what a
    // hit reads of the scene is what it read when each arm moved just before its own query.
    _armFrames.clear();
    std::size_t placed = 0;
    const auto placeArmsUpTo = [&](std::size_t end) {
        for (; placed < end; ++placed)
        {
            const auto& arm = _arms[placed];
            if (!arm.OrbFacade || !arm.LaserFacade)
                continue;
            const auto& frame = _armFrames[placed];
            arm.OrbFacade->UpdatePosition(frame.OrbPosition, frame.Direction, 0);
            if (arm.TipOrbFacade)
                arm.TipOrbFacade->UpdatePosition(frame.LaserEnd, frame.Direction, 0);
            arm.LaserFacade->UpdateLine(frame.OrbPosition, frame.LaserEnd);
        }
    };
    for (std::size_t k = 0; k < _arms.size(); ++k)
    {
        const auto angle = 2 * Pi / count * static_cast<float>(k) + _currentAngleRad;
        const auto frame = GetArmFrame(origin, angle, length);
        // Stored before the check for missing handles, so the frames keep the same indices as the
        // arms, which placeArmsUpTo relies on.
        _armFrames.push_back(frame);
        const auto& arm = _arms[k];
        if (!arm.OrbFacade || !arm.LaserFacade)
            continue;
        const auto hits =
            Engine::PhysicsWorld::Current().OverlapBox(origin + frame.Direction * (length / 2), {length, LaserWidth},
                                                       angle * RadToDeg, CollisionConfig::AreaEffectQueryFilter);
        if (!hits.IsEmpty())
            placeArmsUpTo(k + 1);
        for (const auto& hit : hits)
        {
            const auto enemy = AoEDamageHelper::TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir);
            if (!enemy || _hitCooldowns.IsOnCooldown(enemy->InstanceId()))
                continue;
            const auto id = enemy->InstanceId();
            AoEDamageHelper::HitEnemy(enemy, payload, context.Config, origin, services);
            // The cooldowns belong to the wheel and not to an arm, so an enemy struck by one arm
            // is spared by the next until the interval has run out.
            _hitCooldowns.SetCooldown(id, interval);
            if (_deactivation.Stopped())
                return;
        }
    }
    placeArmsUpTo(_arms.size());
}

void RotatingLaserPattern::UpdateVolley(const AttackContext& context, float deltaTime)
{
    const auto interval = context.ResearchBonus.OrbVolleyInterval;
    if (interval <= 0 || _arms.size() < 2)
        return;
    const auto origin = context.PlayerPosition;
    const auto length = context.FinalRange;
    if (!_volley.Active)
    {
        _volleyTimer += deltaTime;
        if (_volleyTimer >= interval)
        {
            // Takes off one interval and keeps the excess: at an interval of 3, a timer of 3.1
            // restarts from 0.1. It does not run while a volley is active, and a failed spawn
            // waits for another interval.
            _volleyTimer -= interval;
            StartVolley(context);
        }
        return;
    }
    if (_volley.Charging)
    {
        // While charging, the orb rides on its source tip, facing the target tip, and hits
        // nothing; flight begins in the update after the charge is full.
        _volley.Position = GetTipPosition(_volley.SourceArmIndex, origin, length);
        if (_volley.Projectile)
            _volley.Projectile->UpdatePosition(
                _volley.Position,
                (GetTipPosition(_volley.TargetArmIndex, origin, length) - _volley.Position).Normalized(), 0);
        _volley.ChargeTimer += deltaTime;
        if (_volley.ChargeTimer >= VolleyChargeDuration)
        {
            _volley.Charging = false;
            if (_volley.ChargeEffect)
                _volley.ChargeEffect->Despawn();
            _volley.ChargeEffect.reset();
            if (context.VfxService && _volley.Projectile)
                _volley.TrailEffect = context.VfxService->SpawnAttached(
                    TransformOf(_volley.Projectile), AddressableKeys::ResearchOrbVolleyTrailVfx, 0, 0, false);
        }
        return;
    }
    // Worked out again in each update of the flight, because the target tip moves with the wheel.
    const auto target = GetTipPosition(_volley.TargetArmIndex, origin, length);
    auto budget = context.ResearchBonus.OrbVolleySpeed * deltaTime;
    // Split into short steps with a hit check after each, so a fast orb does not jump over
    // enemies: at speed 10 and a frame of 0.06 seconds it moves 0.25, 0.25 and 0.1. What is left
    // on arrival is dropped.
    while (budget > 0)
    {
        const auto step = std::min(budget, VolleyStep);
        budget -= step;
        _volley.Position = Engine::Vector2::MoveTowards(_volley.Position, target, step);
        VolleyHit(context, _volley.Position);
        if (_deactivation.Stopped())
            return;
        if ((target - _volley.Position).SqrLength() <= TipArrival * TipArrival)
        {
            if (_volley.Projectile)
                _volley.Projectile->UpdatePosition(_volley.Position, (target - origin).Normalized(), 0);
            // A refire goes straight on to the next arm without charging again. The struck ids are
            // emptied, so the new leg can hit the same enemies once more.
            if (std::uniform_real_distribution<float>(0, 1)(_rng) >= context.ResearchBonus.OrbVolleyRefireChance)
                EndVolley();
            else
            {
                _volley.SourceArmIndex = _volley.TargetArmIndex;
                _volley.TargetArmIndex = (_volley.TargetArmIndex + 1) % static_cast<std::int32_t>(_arms.size());
                _volleyHitIds.clear();
            }
            return;
        }
    }
    if (_volley.Projectile)
        _volley.Projectile->UpdatePosition(_volley.Position, (target - _volley.Position).Normalized(), 0);
}

void RotatingLaserPattern::StartVolley(const AttackContext& context)
{
    const auto count = static_cast<std::int32_t>(_arms.size());
    const auto source = std::uniform_int_distribution<std::int32_t>(0, count - 1)(_rng);
    const auto tip = GetTipPosition(source, context.PlayerPosition, context.FinalRange);
    auto view = SpawnOrb(std::string(AddressableKeys::ResearchOrbVolleyHeadPrefab), tip, Engine::Vector2::Up());
    if (!view)
        return;
    _volleyHitIds.clear();
    // Filled in after the orb has spawned, so a failure leaves the volley inactive. The target is
    // the next index, wrapping round: with three arms, source 2 flies to arm 0. That neighbour
    // lies counter-clockwise, so the clockwise wheel carries its tip towards the orb.
    _volley = {.Active = true,
               .Charging = true,
               .ChargeTimer = 0,
               .SourceArmIndex = source,
               .TargetArmIndex = (source + 1) % count,
               .Position = tip,
               .Projectile = view,
               .ChargeEffect = nullptr,
               .TrailEffect = nullptr};
    if (context.VfxService)
        _volley.ChargeEffect = context.VfxService->SpawnAttached(
            TransformOf(view), AddressableKeys::ResearchOrbVolleyChargingVfx, VolleyChargeDuration, 0, false);
}

void RotatingLaserPattern::VolleyHit(const AttackContext& context, Engine::Vector2 point)
{
    const auto payload = context.ToDamagePayload(context.ResearchBonus.OrbVolleyDamageMultiplier);
    const auto services = SkillHitServices::Of(context);
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(point, VolleyHitRadius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir);
        // Circles of successive steps can overlap, so the ids collected over the leg keep an enemy
        // from being struck at each step.
        if (!enemy || !_volleyHitIds.insert(enemy->InstanceId()).second)
            continue;
        AoEDamageHelper::HitEnemy(enemy, payload, context.Config, context.PlayerPosition, services);
        if (_deactivation.Stopped())
            return;
    }
}

// Also ends a volley that is still charging, and does nothing harmful when none is active, as
// empty handles are skipped. The effects are attached to the orb's transform, so they go before
// the orb returns to its pool.
void RotatingLaserPattern::EndVolley()
{
    if (_volley.ChargeEffect)
        _volley.ChargeEffect->Despawn();
    if (_volley.TrailEffect)
        _volley.TrailEffect->Despawn();
    if (_volley.Projectile)
        _projectilePool.Despawn(_volley.Projectile);
    _volley = {};
    _volleyHitIds.clear();
}

void RotatingLaserPattern::DespawnAllArms()
{
    for (const auto& arm : _arms)
    {
        if (arm.OrbFacade)
            _projectilePool.Despawn(arm.OrbFacade);
        if (arm.LaserFacade)
            _laserPool.Despawn(arm.LaserFacade);
        if (arm.TipOrbFacade)
            _projectilePool.Despawn(arm.TipOrbFacade);
    }
    _arms.clear();
}

// During an update the request is just noted, since emptying the arms there would break the loop
// that is walking them. Run then calls this again, and that call does the teardown.
void RotatingLaserPattern::DeactivatePersistent()
{
    if (_deactivation.Defer())
        return;
    DespawnAllArms();
    EndVolley();
    _hitCooldowns.Clear();
    _currentAngleRad = 0;
    _volleyTimer = 0;
}

} // namespace Quellmark
