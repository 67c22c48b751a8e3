/*
 * Casts a throwing-star attack as a chain of coroutines. Execute either starts the fan directly
 * or, when the unit has the dash trait, starts a dash that deals damage along its path and then
 * ends in the same fan. Every wait in a cast is followed by a check of the run flag taken when
 * that coroutine began, so CancelPendingVolleys can drop the work in flight. The unit is held by
 * shared pointer across the waits, but its view may vanish and is checked separately.
 */
#include "game/battle/units/behaviours/AssassinSkillBehaviour.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/AssaultMovementComponent.h"
#include "game/battle/units/IShadowCloneService.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/behaviours/AssassinThrowingStars.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/TraitConfigs.h"
#include "game/data/types/DamagePayload.h"
#include "game/data/types/UnitVfxKeys.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

constexpr float MinSqrDirection = 0.000001f;

Engine::Vector2 NormalizedOr(Engine::Vector2 vector, Engine::Vector2 fallback)
{
    // Below a length of about 0.001 the direction is unreliable and dividing could blow up, so the
    // fallback is returned as it is; callers pass one of unit length.
    return vector.SqrLength() < MinSqrDirection ? fallback : vector * (1.0f / std::sqrt(vector.SqrLength()));
}

float FollowFactor(float deltaTime)
{
    // Share of the remaining gap closed in one frame. At 1/60 s the exponent is -0.3 and about 26
    // percent is closed. The exponential form makes two short frames close as much as one long
    // frame of the same total time.
    return std::clamp(1.0f - std::exp(-AssassinSkillBehaviour::NinjaDashTrailFollowLambda * deltaTime), 0.0f, 1.0f);
}

} // namespace

AssassinSkillBehaviour::AssassinSkillBehaviour(IUnitSkillEngine& engine,
                                               const Tavrik::DataExtensions::IConfigsProvider& configs,
                                               UnitHitServices hits, IProjectileService* projectiles,
                                               Contracts::IVfxService* vfx, IShadowCloneService* shadowClones,
                                               Contracts::ITraitEffectService* traits)
    : _engine(engine)
    , _configs(configs)
    , _hits(hits)
    , _projectiles(projectiles)
    , _vfx(vfx)
    , _shadowClones(shadowClones)
    , _traits(traits)
    , _zidavaDashApply([this](const Engine::Handle<EnemyFacade>& enemy) { ApplyZidavaDashDamageToEnemy(enemy); })
{}

void AssassinSkillBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& target)
{
    if (!_projectiles || !target)
    {
        // A dash normally dispatches the deferred sub-skills when it ends. No dash starts here, so
        // they are dispatched at once or this cast would lose them.
        if (_engine.UsesZidavaDashStrike(*unit))
            _engine.DispatchDeferredSubSkills(*unit);
        return;
    }
    const auto damage = UnitSkillHits::ToDamage(unit->Stats.BaseDamage);
    const float skillRange = unit->Stats.SkillRange;
    if (_traits)
        if (const auto percent = _traits->TryGetUnitTraitValue(unit->ConfigId, TraitEffectType::ZidavaDashStrike))
        {
            ZidavaDashThenFireAsync(unit, target, damage, skillRange, static_cast<float>(*percent));
            return;
        }
    const auto origin = _engine.ResolveUnitFiringPosition(*unit);
    const auto aim = _engine.ResolveAimPoint(*unit, target);
    // Origin and direction are fixed now, before the fire delay, so the stars fly toward where the
    // target was aimed at during the cast.
    FireMainThrowingStarFan(unit, origin, aim - origin, damage, skillRange);
}

void AssassinSkillBehaviour::FireMainThrowingStarFan(const std::shared_ptr<ActiveUnit>& unit, Engine::Vector2 origin,
                                                     Engine::Vector2 toTarget, std::int32_t damage, float skillRange)
{
    const auto fan =
        AssassinThrowingStars::ResolveMainFan(_engine.GetMatchedWeaponBonus(*unit, "ShurikenSpreadBonusDeg"));
    FireThrowingStarFanAfterDelayAsync(unit, origin, toTarget, damage, skillRange, fan.Count, fan.SpreadDeg, true,
                                       unit->Config.ShotIntervalSec);
}

Engine::Task<> AssassinSkillBehaviour::FireThrowingStarFanAfterDelayAsync(
    std::shared_ptr<ActiveUnit> unit, Engine::Vector2 origin, Engine::Vector2 toTarget, std::int32_t damage,
    float skillRange, std::int32_t count, float spreadDeg, bool notifyShadowClone, float intervalSeconds)
{
    // Taken before the first wait: after it, _run may already be the flag of a later run.
    const auto run = _run;
    co_await Engine::Delay(AssassinThrowingStars::AssassinFireDelaySeconds);
    if (!_projectiles || !unit->Facade || !IsCurrentRun(run))
        co_return;
    const auto center = NormalizedOr(toTarget, {1, 0});
    const auto element = unit->Config.Element;
    const auto payload = DamagePayload::ForUnitAttack(
        static_cast<float>(damage), element, UnitSkillHits::RelicMultiplier(_hits.Relics, element), unit->ConfigId,
        unit->Stats.CanDetectStealth, unit->Stats.CanAttackAir, false);
    const float scale = unit->Stats.ProjectileScale;
    // The sequential fan also receives the run flag, because it goes on waiting between stars
    // after this coroutine has finished.
    if (intervalSeconds > 0)
        AssassinThrowingStars::SpawnThrowingStarFanSequentialAsync(_projectiles, origin, center, count, spreadDeg,
                                                                   payload, unit->DamageTextColor, skillRange, scale,
                                                                   intervalSeconds, run);
    else
        AssassinThrowingStars::SpawnThrowingStarFan(*_projectiles, origin, center, count, spreadDeg, payload,
                                                    unit->DamageTextColor, skillRange, scale);
    // The clone is told once per fan, not once per star, and gets the same count, spread and
    // interval to repeat it.
    if (notifyShadowClone && _shadowClones && unit->Stats.HasSubSkill(UnitSubSkillIds::AssassinLv12ShadowClone))
        _shadowClones->NotifyAttack(unit->Facade, center, payload, unit->DamageTextColor, skillRange, scale, count,
                                    spreadDeg, intervalSeconds);
}

float AssassinSkillBehaviour::ResolveZidavaDashMinDistance()
{
    // Zero means not looked up yet. After the first call the result is kept, the fallback
    // included, so later changes to the trait table are not seen.
    if (_zidavaDashDistance > 0)
        return _zidavaDashDistance;
    // Set before the table is read, so that an exception or a table without a matching row leaves
    // a usable value.
    _zidavaDashDistance = ZidavaDashDistanceFallback;
    try
    {
        for (const auto& row : _configs.GetConfigsList<TraitConfig>())
            if (row.EffectType == TraitEffectType::ZidavaDashStrike && row.SubValue > 0)
            {
                _zidavaDashDistance = static_cast<float>(row.SubValue);
                break;
            }
    }
    catch (const std::exception&)
    {
        // Without the trait table the fallback stands.
    }
    return _zidavaDashDistance;
}

float AssassinSkillBehaviour::ResolveZidavaDashDistance(float distanceToTarget)
{
    // With a minimum of 3, a target 5 away gives a dash of 6, ending 1 behind it; a target 1 away
    // gives 3, since 2 would be too short.
    return std::max(ResolveZidavaDashMinDistance(), distanceToTarget + ZidavaDashOvershoot);
}

Engine::Task<> AssassinSkillBehaviour::ZidavaDashThenFireAsync(std::shared_ptr<ActiveUnit> unit,
                                                               Engine::Handle<EnemyFacade> target, std::int32_t damage,
                                                               float skillRange, float dashDamagePercent)
{
    const auto run = _run;
    if (!unit->Facade)
        co_return;
    // A target that dies meanwhile hands its pooled view to the next enemy: only this id is the target.
    const std::int32_t targetId = target ? target->InstanceId() : 0;
    // The maximum keeps a longer lock that is already running from being shortened.
    unit->MovementLockRemaining = std::max(unit->MovementLockRemaining, ZidavaDashWindupSeconds);
    co_await Engine::Delay(ZidavaDashWindupSeconds);
    if (!unit->Facade || !IsCurrentRun(run))
        co_return;

    const auto start = unit->Facade->Position();
    const bool targetAlive = IsSameLiveTarget(target, targetId);
    // The target is measured again after the wind-up because both sides may have moved. If it is
    // gone, the offset is zero and the dash goes along positive X for the minimum distance, or for
    // the overshoot if that is longer.
    const auto toTarget = targetAlive ? target->Position() - start : Engine::Vector2{};
    const auto direction = NormalizedOr(toTarget, {1, 0});
    const float distance = ResolveZidavaDashDistance(std::sqrt(toTarget.SqrLength()));
    const auto end = start + direction * distance;
    // A dash of 6 takes 0.24 s at speed 25. One of 10 would take 0.4 s and is capped at 0.35 s, so
    // long dashes move faster. The distance is at least the overshoot, so the duration is never
    // zero when the loop divides by it.
    const float duration = std::min(distance / ZidavaDashSpeed, ZidavaDashMaxDurationSeconds);
    unit->MovementLockRemaining = std::max(unit->MovementLockRemaining, duration + 0.2f);

    std::shared_ptr<Contracts::IAttachedEffect> trail;
    if (_vfx)
        trail = _vfx->SpawnAttached(start, UnitVfxKeys::NinjaDashTrail, 0, 0, 1);
    auto trailPosition = start;
    float elapsed = 0;
    while (elapsed < duration)
    {
        co_await Engine::NextFrame();
        if (!unit->Facade || !IsCurrentRun(run))
        {
            // The trail has not been handed to the tail coroutine yet, so an aborted dash must
            // remove it itself.
            if (trail)
                trail->Despawn();
            co_return;
        }
        const float deltaTime = Engine::Loop::Current().DeltaTime();
        elapsed += deltaTime;
        // The last frame usually overshoots the duration; the clamp makes the unit land exactly on
        // the end point.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        auto& transform = unit->Facade->Owner().Transform();
        const auto position = start + (end - start) * t;
        transform.SetPosition({position.X, position.Y, transform.Position().Z});
        trailPosition = trailPosition + (position - trailPosition) * FollowFactor(deltaTime);
        if (trail)
            trail->SetPosition(trailPosition);
    }
    // Not awaited: the trail catches up on its own while the hits and the throw go ahead.
    FollowThenDespawnDashTrailAsync(unit, trail, trailPosition);
    // The whole path is struck in one query after the movement, not frame by frame.
    ApplyZidavaDashPathDamage(*unit, start, end, damage, dashDamagePercent);
    if (!unit->Facade)
        co_return;

    const auto position = _engine.ResolveUnitFiringPosition(*unit);
    // The dash hits may have killed the target, so it is checked once more. Without it the stars
    // continue in the dash direction.
    const bool stillThere = IsSameLiveTarget(target, targetId);
    const auto throwDirection = stillThere ? _engine.ResolveAimPoint(*unit, target) - position : direction;
    unit->Facade->SetFacingDirection(throwDirection.X);
    if (stillThere)
        KeepChasingZidavaDashTarget(*unit, target);
    _engine.DispatchDeferredSubSkills(*unit);
    FireMainThrowingStarFan(unit, position, throwDirection, damage, skillRange);
}

bool AssassinSkillBehaviour::IsSameLiveTarget(const Engine::Handle<EnemyFacade>& target, std::int32_t targetId)
{
    return target && target->InstanceId() == targetId && target->IsAlive();
}

void AssassinSkillBehaviour::ApplyZidavaDashPathDamage(const ActiveUnit& unit, Engine::Vector2 start,
                                                       Engine::Vector2 end, std::int32_t shurikenDamage,
                                                       float damagePercent)
{
    // The value is in percent: 50 turns a star damage of 120 into 60 per enemy. Anything under 1
    // deals nothing.
    if (damagePercent < 1)
        return;
    // The prebuilt callback receives only the enemy, so unit and damage reach it through these
    // fields. The pointer is borrowed for the duration of the query and cleared afterwards, which
    // turns any later call of the callback into a no-op.
    _zidavaDashUnit = &unit;
    _zidavaDashDamage = UnitSkillHits::ToDamage(static_cast<double>(shurikenDamage) * damagePercent * 0.01);
    _engine.ForEachAliveEnemyInCapsule(start, end, ZidavaDashCapsuleRadius, _zidavaDashApply);
    _zidavaDashUnit = nullptr;
}

void AssassinSkillBehaviour::ApplyZidavaDashDamageToEnemy(const Engine::Handle<EnemyFacade>& enemy)
{
    if (_zidavaDashUnit && enemy && enemy->IsAlive())
        UnitSkillHits::Deal(_hits, *_zidavaDashUnit, enemy, _zidavaDashDamage, _zidavaDashUnit->Config.Element);
}

void AssassinSkillBehaviour::KeepChasingZidavaDashTarget(const ActiveUnit& unit,
                                                         const Engine::Handle<EnemyFacade>& target)
{
    if (!target || !target->IsAlive() || !unit.Facade)
        return;
    // Only the assault movement can be given a target; units with another movement keep doing what
    // they did.
    if (auto* assault = dynamic_cast<AssaultMovementComponent*>(unit.Facade->Movement()))
        assault->ForceTarget(target);
}

Engine::Task<> AssassinSkillBehaviour::FollowThenDespawnDashTrailAsync(
    std::shared_ptr<ActiveUnit> unit, std::shared_ptr<Contracts::IAttachedEffect> trail, Engine::Vector2 trailPosition)
{
    if (!trail)
        co_return;
    float elapsed = 0;
    while (elapsed < NinjaDashTrailTailSeconds)
    {
        co_await Engine::NextFrame();
        // Leaves the loop instead of the coroutine, so that the trail is still despawned below.
        if (!unit->Facade)
            break;
        const float deltaTime = Engine::Loop::Current().DeltaTime();
        elapsed += deltaTime;
        trailPosition = trailPosition + (unit->Facade->Position() - trailPosition) * FollowFactor(deltaTime);
        trail->SetPosition(trailPosition);
    }
    trail->Despawn();
}

// Both steps matter. Clearing the old flag stops sequential fans, which hold that flag but cannot
// see _run; the new flag lets casts started from now on run normally.
void AssassinSkillBehaviour::CancelPendingVolleys()
{
    *_run = false;
    _run = std::make_shared<bool>(true);
}

} // namespace Quellmark
