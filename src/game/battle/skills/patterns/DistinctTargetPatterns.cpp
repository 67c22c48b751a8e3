/*
 * Fires a fixed sequence of steps that three kinds of projectile share: count the shots, select
 * the targets, then build, shape and spawn each shot. `Execute` owns that order, and the kinds
 * fill it in through `ShotCount`, `SelectTargets` and `ShapeShot`. Every shot starts as the spawn
 * data of a straight projectile, which `ShapeShot` then turns into a chained, homing or lobbed
 * one. The target buffer is a member reused from firing to firing, so `SelectTargets` has to leave
 * in it only the targets of the current one.
 */
#include "game/battle/skills/patterns/DistinctTargetPatterns.h"

#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/StraightProjectilePattern.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <algorithm>

namespace Quellmark {

DistinctTargetProjectilePattern::DistinctTargetProjectilePattern()
{
    _targetBuffer.reserve(10);
}

bool DistinctTargetProjectilePattern::Execute(const AttackContext& context)
{
    const auto shots = ShotCount(context);
    SelectTargets(context, shots, _targetBuffer);
    if (_targetBuffer.empty())
        return false;
    const auto targets = static_cast<std::int32_t>(_targetBuffer.size());
    for (std::int32_t i = 0; i < shots; ++i)
    {
        // With 5 shots and 3 targets the indices run 0, 1, 2, 0, 1, and the last two shots count
        // as repeated. The empty check above keeps the modulo from dividing by zero.
        const auto& target = _targetBuffer[static_cast<std::size_t>(i % targets)];
        auto data = StraightProjectileHelper::CreateSpawnData(context, target);
        ShapeShot(context, data, *target, i, shots, i >= targets);
        context.ProjectileService->SpawnProjectile(data);
    }
    return true;
}

std::int32_t ChainProjectilePattern::ShotCount(const AttackContext& context) const
{
    return std::max(context.FinalProjectileCount, 1);
}

void ChainProjectilePattern::SelectTargets(const AttackContext& context, std::int32_t shots,
                                           std::vector<Engine::Handle<EnemyFacade>>& output) const
{
    TargetSelector::SelectHighestHpDistinctEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange,
                                                   shots, output, context.CanAttackAir, context.KeptPlaces());
}

void ChainProjectilePattern::ShapeShot(const AttackContext& context, ProjectileSpawnData& data,
                                       const EnemyFacade& target, std::int32_t, std::int32_t, bool repeated) const
{
    data.ChainCount = context.Config.ChainCount + context.ResearchBonus.ChainCountAdd;
    // A leap reaches as far as the row's base range, not the final range used to select the first
    // target.
    data.ChainRange = context.Config.BaseRange;
    data.ChainScale = context.ResearchBonus.ChainSizeMultiplier;
    data.ChainDamageRatio = context.ResearchBonus.ChainDamageMultiplier;
    // Shots at one target would otherwise start out identical and fly on top of each other.
    if (repeated)
        StraightProjectileHelper::OffsetRepeatedShot(data, target.Position(), DuplicateShotOffset);
}

std::int32_t HomingProjectilePattern::ShotCount(const AttackContext& context) const
{
    // Taken as it is, while the other two kinds raise the count to at least 1.
    return context.FinalProjectileCount;
}

void HomingProjectilePattern::SelectTargets(const AttackContext& context, std::int32_t shots,
                                            std::vector<Engine::Handle<EnemyFacade>>& output) const
{
    TargetSelector::SelectNearestDistinctEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange,
                                                 shots, output, context.CanAttackAir, context.KeptPlaces());
}

void HomingProjectilePattern::ShapeShot(const AttackContext&, ProjectileSpawnData& data, const EnemyFacade& target,
                                        std::int32_t index, std::int32_t shots, bool) const
{
    data.MovementType = MovementType::Homing;
    data.TargetInstanceId = target.InstanceId();
    // Spreads the shots evenly from -45 to +45 degrees around the aim: 3 shots turn by -45, 0 and
    // 45, and 2 shots by -45 and 45. A single shot keeps its aim, and would divide by zero here.
    if (shots >= 2)
        data.Direction = VectorMathUtil::RotateDirection(
            data.Direction,
            -SpreadAngleDeg + 2 * SpreadAngleDeg * static_cast<float>(index) / static_cast<float>(shots - 1));
}

std::int32_t ArcSplitProjectilePattern::ShotCount(const AttackContext& context) const
{
    return std::max(context.FinalProjectileCount, 1);
}

void ArcSplitProjectilePattern::SelectTargets(const AttackContext& context, std::int32_t shots,
                                              std::vector<Engine::Handle<EnemyFacade>>& output) const
{
    TargetSelector::SelectNearestDistinctEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange,
                                                 shots, output, context.CanAttackAir, context.KeptPlaces());
}

void ArcSplitProjectilePattern::ShapeShot(const AttackContext& context, ProjectileSpawnData& data,
                                          const EnemyFacade& target, std::int32_t, std::int32_t, bool) const
{
    data.MovementType = MovementType::Arc;
    // The lob goes to the place where the target stands now, so an enemy that walks on can escape
    // the burst; no target id is passed along, unlike for a homing shot.
    data.ArcTarget = target.Position();
    data.ArcHeight = DefaultArcHeight;
    data.TargetInstanceId = -1;
    data.SplitCount = DefaultSplitCount + context.ResearchBonus.SplitCountAdd;
    data.IsAreaDamage = true;
    data.AreaRadius = MainAreaRadius;
    data.AreaDamageRatio = 1.0f;
    data.ArcTotalDistance = Engine::Vector2::Distance(data.SpawnPosition, data.ArcTarget);
    // Long lobs are sped up so that the flight lasts no longer than `MaxFlightDuration`: over a
    // distance of 9 the speed is at least 9 / 0.9 = 10. It needs the distance set on the line
    // before.
    data.Speed = std::max(data.Speed, data.ArcTotalDistance / MaxFlightDuration);
}

} // namespace Quellmark
