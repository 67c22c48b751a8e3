/*
 * Turns one firing, described by the attack context, into area damage of six shapes: squares, a
 * cone, a standing circle, growing rings, scattered mines and a thrown ground zone. The first
 * three deal their hits directly through AoEDamageHelper, while the others fill a spawn record and
 * hand it to a service that carries it on. Execute answers false when a target, a needed service
 * or the zone's tick interval is lacking. The standing circle works across frames instead:
 * ActivatePersistent sets its timers, UpdatePersistent spends them and DeactivatePersistent clears
 * them.
 */
#include "game/battle/skills/patterns/AreaPatterns.h"

#include "engine/core/Error.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/services/IRngService.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/objects/IExpandingAoEService.h"
#include "game/battle/skills/objects/IMineService.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/StraightProjectilePattern.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IHitboxDebugService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

namespace {

// Angle between two vectors, from 0 to 180 degrees whichever side b lies on: (1,0) and (0,1) give
// a dot of 0 and so 90.
float UnsignedAngleDeg(Engine::Vector2 a, Engine::Vector2 b)
{
    // A zero vector has no direction, so it counts as angle 0. An enemy standing exactly on the
    // cone's origin therefore passes the cone test instead of causing a division by zero.
    const auto lengths = a.SqrLength() * b.SqrLength();
    if (lengths < 1e-30f)
        return 0;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos yields NaN. The
    // clamp prevents that; a NaN would also slip through the cone test, since comparing it with
    // the half angle is false.
    return std::acos(std::clamp(Engine::Vector2::Dot(a, b) / std::sqrt(lengths), -1.0f, 1.0f)) * 57.29578f;
}

} // namespace

MeleeRectAoEPattern::MeleeRectAoEPattern()
{
    _targetBuffer.reserve(4);
}

// Finds up to one distinct target per strike, freezes their positions, then runs a fresh box query
// for each strike. Squares that overlap can therefore hit the same enemy more than once.
bool MeleeRectAoEPattern::Execute(const AttackContext& context)
{
    const auto strikes = context.FinalProjectileCount;
    TargetSelector::SelectNearestDistinctEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange,
                                                 strikes, _targetBuffer, context.CanAttackAir, context.KeptPlaces());
    if (_targetBuffer.empty())
        return false;
    // The centres are taken first: a strike can kill the later targets.
    std::vector<Engine::Vector2> centres;
    centres.reserve(_targetBuffer.size());
    for (const auto& target : _targetBuffer)
        centres.push_back(target->Position());
    const auto side = context.FinalRange;
    const auto payload = context.ToDamagePayload(1);
    const auto services = SkillHitServices::Of(context);
    for (std::int32_t i = 0; i < strikes; ++i)
    {
        // Spare strikes go round the centres again: with 3 targets and 5 strikes the order is 0,
        // 1, 2, 0, 1. The early return on an empty buffer keeps the modulo from dividing by zero.
        const auto centre = centres[static_cast<std::size_t>(i) % centres.size()];
        if (!context.Config.AreaEffectAddressable.empty() && context.VfxService)
            context.VfxService->SpawnEffect(centre, context.Config.AreaEffectAddressable, side, 0);
        if (context.HitboxDebug)
            context.HitboxDebug->ReportRect(centre, {side, side});
        const auto hits =
            Engine::PhysicsWorld::Current().OverlapBox(centre, {side, side}, 0, CollisionConfig::AreaEffectQueryFilter);
        for (const auto& hit : hits)
            if (const auto enemy = AoEDamageHelper::TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir))
                AoEDamageHelper::HitEnemy(enemy, payload, context.Config, context.PlayerPosition, services);
    }
    return true;
}

// Queries the full circle of the range, then keeps the enemies whose position lies within half the
// fan angle of the aim. Damage and push both weaken with distance from the origin.
bool ConeFirePattern::Execute(const AttackContext& context)
{
    const auto origin = context.PlayerPosition;
    const auto target = TargetSelector::SelectNearestEnemy(origin, context.EnemyViews(), context.FinalRange, {}, false,
                                                           context.CanAttackAir, context.KeptPlaces());
    if (!target)
        return false;
    auto aim = target->Position() - origin;
    // A target within 0.01 units of the origin (0.0001 squared) gives no usable direction, so the
    // board's projectile direction stands in.
    aim = aim.SqrLength() <= 0.0001f ? context.BoardBounds->ProjectileDirection() : aim.Normalized();
    // Halved because the aim is the middle of the cone: a fan of 50 with 10 from research reaches
    // 30 degrees to either side.
    const auto halfAngle = (context.Config.FanAngle + context.ResearchBonus.FanAngleAdd) * 0.5f;
    if (!context.Config.AreaEffectAddressable.empty() && context.VfxService)
        context.VfxService->SpawnEffect(origin, context.Config.AreaEffectAddressable, context.FinalRange,
                                        VectorMathUtil::FacingRotation(aim));

    const auto services = SkillHitServices::Of(context);
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(origin, context.FinalRange,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir);
        if (!enemy)
            continue;
        // Read before the hit, because both the falloff and the push direction need the place
        // where the enemy stood when struck.
        const auto position = enemy->Position();
        const auto offset = position - origin;
        if (UnsignedAngleDeg(offset, aim) > halfAngle)
            continue;
        // Share of the range covered, 0 at the origin and 1 at the edge. With range 4, an enemy at
        // distance 1 has t 0.25, so it takes 1.25 times the coefficient and 0.75 of the push. The
        // cap at 1 keeps the multiplier from falling below 0.5 when a position lies beyond the
        // range.
        const auto t = std::clamp(offset.Length() / context.FinalRange, 0.0f, 1.0f);
        // The hit may kill it and hand the view back: the model is kept for the push.
        const auto model = enemy->Model();
        AoEDamageHelper::HitEnemy(enemy, context.ToDamagePayload(NearDamageMultiplier - t), context.Config, origin,
                                  services);
        // At the edge of the range the force is 0 and no push is sent; the same holds without the
        // research bonus.
        if (const auto force = (1 - t) * context.ResearchBonus.KnockbackForce; force > 0 && services.Debuffs)
            services.Debuffs->ApplyKnockback(*model, offset.Normalized(), force, KnockbackDuration);
    }
    return true;
}

BaseCenteredCircleAoEPattern::BaseCenteredCircleAoEPattern(IPrefabPool<CircleAreaVfxFacade>& circleAreaVfxPool)
    : _circleAreaVfxPool(circleAreaVfxPool)
{}

// Reports success without dealing anything: the damage of this pattern comes from
// UpdatePersistent.
bool BaseCenteredCircleAoEPattern::Execute(const AttackContext&)
{
    return true;
}

// Starts the circle afresh, returning a view left from an earlier activation to the pool before
// spawning another. The view is optional: the timers are set even when the key is empty or has no
// pool.
void BaseCenteredCircleAoEPattern::ActivatePersistent(const AttackContext& context)
{
    DespawnView();
    const auto& key = context.Config.AreaEffectAddressable;
    if (!key.empty() && context.FinalRange > 0)
    {
        try
        {
            _facade = _circleAreaVfxPool.Spawn(key, CircleAreaVfxSpawnData{.Position = context.PlayerPosition,
                                                                           .TargetRadius = context.FinalRange,
                                                                           .VisualOffset = Engine::Vector2::Zero(),
                                                                           .VisualScale = 0});
            _effectKey = key;
        }
        catch (const Engine::ArgumentError&)
        {
            // No pool under that address: the circle still pulses, unseen.
            _facade = {};
        }
    }
    // The floor of 0.1 limits how often the circle can pulse and keeps the interval above 0 while
    // active, which UpdatePersistent relies on to recognise a circle that was switched off.
    _tickInterval =
        std::max(SkillConfigExtensions::ResolveCooldown(context.Config, context.StackCount), MinTickInterval);
    // Starting full makes the first update pulse at once. The blast timer starts empty, so the
    // first blast waits a whole interval.
    _tickTimer = _tickInterval;
    _blastTimer = 0;
}

// Advances two independent timers, blast before pulse, and deals at most one of each per call. A
// range of 0 or less freezes both.
void BaseCenteredCircleAoEPattern::UpdatePersistent(const AttackContext& context, float deltaTime)
{
    const auto radius = context.FinalRange;
    if (radius <= 0)
        return;
    const auto& bonus = context.ResearchBonus;
    if (const auto interval = bonus.PeriodicBlastInterval; interval > 0)
    {
        _blastTimer += deltaTime;
        if (_blastTimer >= interval)
        {
            // The remainder is carried over, so blasts keep their average rhythm: with interval 5,
            // a timer at 5.02 goes on from 0.02. Subtracting before the hits matters too, as a
            // blast that deactivates the circle must leave the timer at 0.
            _blastTimer -= interval;
            // The view's own radius at scale 1 converts the range into an effect scale: range 3
            // over a unit radius of 1.5 gives 2. Without a view, or with a unit radius of 0, the
            // effect plays at scale 1.
            const auto unitRadius = _facade ? _facade->VisualRadiusAtUnitScale() : 0.0f;
            if (context.VfxService)
                context.VfxService->SpawnEffect(context.PlayerPosition, AddressableKeys::ResearchPeriodicBlastVfx,
                                                unitRadius > 0 ? radius / unitRadius : 1.0f);
            AoEDamageHelper::ApplyCircleAoE(context.PlayerPosition, radius,
                                            context.ToDamagePayload(bonus.PeriodicBlastDamageMultiplier),
                                            context.Config, context.PlayerPosition, SkillHitServices::Of(context));
            // A blast that ends the stage switches the circle off: no pulse follows it into the cleared field.
            if (_tickInterval <= 0)
                return;
        }
    }
    _tickTimer += deltaTime;
    if (_tickTimer >= _tickInterval)
    {
        // Any overshoot is dropped here, unlike the blast's, so a long frame never shortens the
        // wait for the next pulse.
        _tickTimer = 0;
        AoEDamageHelper::ApplyCircleAoE(context.PlayerPosition, radius, context);
    }
}

void BaseCenteredCircleAoEPattern::DeactivatePersistent()
{
    DespawnView();
    _tickTimer = 0;
    // An interval of 0 also tells an UpdatePersistent still running further up the call stack that
    // the circle has ended.
    _tickInterval = 0;
    _blastTimer = 0;
}

// Can be called with no view held; clearing the handle afterwards keeps the same view from being
// despawned twice.
void BaseCenteredCircleAoEPattern::DespawnView()
{
    if (_facade)
        _circleAreaVfxPool.Despawn(_facade);
    _facade = {};
    _effectKey.clear();
}

ExpandingCircleAoEPattern::ExpandingCircleAoEPattern(IExpandingAoEService* expandingAoEService)
    : _expandingAoEService(expandingAoEService)
{}

// Creates one main ring with staged effects and up to three hits, then weaker-staged extra rings
// with a single hit each, started later. Without an expansion time or a service it falls back to
// one immediate circle.
bool ExpandingCircleAoEPattern::Execute(const AttackContext& context)
{
    const auto& row = context.Config;
    const auto radius = row.AreaRadius;
    const auto& key = row.AreaEffectAddressable;
    const auto expansion = row.TickInterval;
    if (expansion <= 0 || !_expandingAoEService)
    {
        AoEDamageHelper::ApplyCircleAoEWithVfx(context.PlayerPosition, radius, key, context);
        return true;
    }
    // An empty key stays empty, so a row without an effect does not end up asking for a bare
    // suffix such as "_01".
    const auto suffixed = [&key](std::string& to, const char* suffix) {
        to.clear();
        if (!key.empty())
            to.append(key).append(suffix);
    };
    const auto rings = std::max(context.FinalProjectileCount, 1);
    for (std::int32_t i = 0; i < rings; ++i)
    {
        const bool first = i == 0;
        // The record is shared by all rings and firings, so each field has to be set on both
        // branches; one left out would keep the previous ring's value.
        auto& ring = _ring;
        ring.Center = context.PlayerPosition;
        ring.MaxRadius = radius;
        ring.ExpandDuration = expansion;
        ring.Damage = context.ToDamagePayload(1);
        ring.DebuffType = row.DebuffType;
        ring.DebuffValue = row.DebuffValue;
        ring.DebuffDuration = row.DebuffDuration;
        ring.DebuffChance = row.DebuffChance;
        if (first)
        {
            ring.StageVfxKey0 = key;
            suffixed(ring.StageVfxKey1, Stage1KeySuffix);
            suffixed(ring.StageVfxKey2, Stage2KeySuffix);
        }
        else
        {
            suffixed(ring.StageVfxKey0, ExtraWaveKeySuffix);
            ring.StageVfxKey1.clear();
            ring.StageVfxKey2.clear();
        }
        ring.StageVfxThreshold0 = 0;
        ring.StageVfxThreshold1 = Stage1Threshold;
        ring.StageVfxThreshold2 = Stage2Threshold;
        // The main ring's first two stages are sized to where the next stage begins: radius 5
        // gives 1.5 and then 3. Extra rings use the full radius.
        ring.StageRadius0 = first ? Stage1Threshold * radius : radius;
        ring.StageRadius1 = first ? Stage2Threshold * radius : radius;
        ring.HitThreshold0 = Hit0Threshold;
        ring.HitThreshold1 = first ? Hit1Threshold : DisabledHitThreshold;
        ring.HitThreshold2 = first ? Hit2Threshold : DisabledHitThreshold;
        // Extra rings are spaced by 0.3 of the expansion time: the second starts at 0.9 of it and
        // the third at 1.2.
        ring.StartDelay = first ? 0 : expansion * (0.6f + StageInterval * static_cast<float>(i));
        ring.ResearchKnockbackChance = context.ResearchBonus.ChanceKnockbackChance;
        ring.ResearchKnockbackForce = context.ResearchBonus.ChanceKnockbackForce;
        _expandingAoEService->CreateExpandingAoE(ring);
    }
    return true;
}

bool MinePattern::Execute(const AttackContext& context)
{
    if (!context.MineService || !context.RngService)
        return false;
    const auto& row = context.Config;
    const auto& bonus = context.ResearchBonus;
    for (std::int32_t i = 0; i < context.FinalProjectileCount; ++i)
    {
        const auto jitter = static_cast<float>(context.RngService->Range(-AngleJitterDeg, AngleJitterDeg, true));
        // The stored angle advances without the jitter, so random offsets do not add up. It lasts
        // between firings, giving 0, 137.5, 275 and then 52.5 after wrapping at 360.
        const auto angle = _scatterAngleDeg;
        _scatterAngleDeg = std::fmod(angle + GoldenAngleDeg, 360.0f);
        // Keeps mines off both the centre and the rim: a range of 5 tosses them 1.5 to 4 units
        // out, before the keep-out clamp moves the point.
        const auto ratio =
            static_cast<float>(context.RngService->Range(MinScatterRangeRatio, MaxScatterRangeRatio, true));
        const auto radians = (angle + jitter) * std::numbers::pi_v<float> / 180.0f;
        auto point = context.PlayerPosition +
                     Engine::Vector2{std::cos(radians), std::sin(radians)} * (context.FinalRange * ratio);
        if (context.BoardBounds)
            point = context.BoardBounds->ClampOutsidePlayerKeepOut(point);

        auto& mine = _mine;
        mine.Position = point;
        mine.Damage = context.ToDamagePayload(1);
        mine.AreaRadius = row.AreaRadius;
        // A mine that moves goes off on contact; a still one as soon as anything steps into its blast.
        mine.TriggerRadius = row.ProjectileSpeed > 0 ? ContactTriggerRadius : row.AreaRadius;
        mine.Lifetime = DefaultMineLifetime;
        mine.DetonationDelay = row.TickInterval;
        mine.MoveSpeed = row.ProjectileSpeed;
        mine.TargetInstanceId = -1;
        mine.AggroRadius = context.FinalRange;
        mine.TossFromPosition = context.PlayerPosition;
        mine.TossDuration = TossDurationSeconds;
        mine.Scale = 0;
        mine.SplitCount = bonus.OnHitSplitCountAdd;
        mine.SplitScale = bonus.OnHitSplitSizeMultiplier;
        mine.SplitDamageRatio = bonus.OnHitSplitDamageMultiplier;
        mine.MinePrefabAddressable = row.ProjectilePrefabAddressable;
        mine.AreaEffectAddressable = row.AreaEffectAddressable;
        mine.EffectDebuffType = row.DebuffType;
        mine.EffectValue = row.DebuffValue;
        mine.EffectDuration = row.DebuffDuration;
        mine.EffectChance = row.DebuffChance;
        context.MineService->PlaceMine(mine);
    }
    return true;
}

SnowballZonePattern::SnowballZonePattern()
    : _rng(Tavrik::Services::PrivateSeeds::For("SnowballZonePattern"))
{}

// Picks the densest spot, describes the zone to be left there, and packs it into an arcing
// projectile that carries it to the spot.
bool SnowballZonePattern::Execute(const AttackContext& context)
{
    const auto& row = context.Config;
    const auto spot =
        TargetSelector::TrySelectDensestPosition(context.PlayerPosition, context.EnemyViews(), context.FinalRange,
                                                 row.AreaRadius, context.CanAttackAir, context.KeptPlaces());
    if (!spot || row.TickInterval <= 0 || !context.ProjectileService)
        return false;
    const auto& bonus = context.ResearchBonus;
    // The number is drawn only when the chance is above 0, and from the pattern's own generator,
    // so the context's random service is not advanced by it. The result decides the prefab and the
    // pull together.
    const bool blackhole = bonus.BlackholeDroneChance > 0 &&
                           std::uniform_real_distribution<float>(0, 1)(_rng) < bonus.BlackholeDroneChance;

    GroundZoneSpawnData zone;
    // The zone is fixed at the spot chosen now; enemies that move during the flight do not shift
    // where it is created.
    zone.Position = *spot;
    // The zone deals one hit's coefficient a second.
    zone.DamagePerTick = context.ToDamagePayload(row.TickInterval);
    zone.AreaRadius = row.AreaRadius;
    zone.TickInterval = row.TickInterval;
    zone.Duration = row.ZoneDuration;
    zone.ZonePrefabAddressable = blackhole ? std::string(AddressableKeys::ResearchBlackholeZonePrefab)
                                           : AddressableKeys::GroundZone(row.ElementId);
    zone.AreaEffectAddressable = row.AreaEffectAddressable;
    zone.EffectDebuffType = row.DebuffType;
    zone.EffectValue = row.DebuffValue;
    zone.EffectDuration = row.DebuffDuration;
    zone.EffectChance = row.DebuffChance;
    zone.PullForce = blackhole ? bonus.BlackholeDronePullForce : 0;
    zone.PullInterval = blackhole ? bonus.BlackholeDronePullInterval : 0;
    zone.ChaseSpeed = bonus.ZoneChaseSpeed;

    // Direction and arc length are measured from this raised start, not from the firing position,
    // so they match the path the projectile flies.
    const auto start = context.PlayerPosition + Engine::Vector2{0, SpawnHeightOffset};
    const auto offset = *spot - start;
    const auto direction = offset.SqrLength() <= 0.0001f ? Engine::Vector2::Up() : offset.Normalized();
    // The helper fills in a straight shot; the assignments below turn it into an arc aimed at a
    // point, without a target enemy or area damage of its own.
    auto carrier = StraightProjectileHelper::CreateSpawnData(context, direction);
    carrier.SpawnPosition = start;
    carrier.MovementType = MovementType::Arc;
    carrier.TargetInstanceId = -1;
    carrier.ArcTarget = *spot;
    carrier.ArcTotalDistance = offset.Length();
    carrier.IsAreaDamage = false;
    carrier.CreatesZone = true;
    carrier.ZoneData = zone;
    context.ProjectileService->SpawnProjectile(carrier);
    return true;
}

} // namespace Quellmark
