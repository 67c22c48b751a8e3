/*
 * Turns one firing into straight projectiles. Execute picks the nearest enemies into a reused
 * buffer, has the helper build a fresh spawn record for each shot, adjusts that record for
 * chaining or a repeated target, and hands it to the projectile service. Because no record is
 * shared between shots, a change to one never reaches the next.
 */
#include "game/battle/skills/patterns/StraightProjectilePattern.h"

#include "game/battle/board/BoardBounds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/data/spawn/SkillSpawnRecords.h"

namespace Quellmark {

ProjectileSpawnData StraightProjectileHelper::CreateSpawnData(const AttackContext& context,
                                                              const Engine::Handle<EnemyFacade>& target)
{
    // A target within 0.01 units of the firing position (0.0001 squared) gives no usable direction
    // to normalize, so the shot takes the board's own projectile direction instead.
    auto direction = (target->Position() - context.PlayerPosition);
    direction = direction.SqrLength() <= 0.0001f ? context.BoardBounds->ProjectileDirection() : direction.Normalized();
    return CreateSpawnData(context, direction);
}

ProjectileSpawnData StraightProjectileHelper::CreateSpawnData(const AttackContext& context, Engine::Vector2 direction)
{
    const auto& row = context.Config;
    const auto& bonus = context.ResearchBonus;
    ProjectileSpawnData data;
    data.SkillConfigId = context.SkillId.ToConfigId();
    data.ElementId = std::string(context.SkillId.ToElementId());
    data.Damage = context.ToDamagePayload(1);
    data.Speed = row.ProjectileSpeed;
    data.IsPiercing = row.IsPiercing;
    data.PierceCount = bonus.PierceCountAdd;
    data.IsAreaDamage = row.IsAreaDamage;
    data.AreaRadius = row.AreaRadius;
    data.AreaDamageRatio = row.AreaDamageRatio;
    data.SpawnPosition = context.PlayerPosition;
    data.Direction = direction;
    data.ProjectilePrefabAddressable = row.ProjectilePrefabAddressable;
    data.ImpactEffectAddressable = row.ImpactEffectAddressable;
    data.AreaEffectAddressable = row.AreaEffectAddressable;
    data.TrailEffectAddressable = row.TrailEffectAddressable;
    data.EffectDebuffType = row.DebuffType;
    data.EffectValue = row.DebuffValue;
    data.EffectDuration = row.DebuffDuration;
    data.EffectChance = row.DebuffChance;
    data.MovementType = MovementType::Straight;
    // The target serves for aiming alone: its position has already become the direction, and no id
    // is recorded.
    data.TargetInstanceId = 0;
    data.OnHitSplitCount = bonus.OnHitSplitCountAdd;
    data.OnHitSplitScale = bonus.OnHitSplitSizeMultiplier;
    data.OnHitSplitDamageRatio = bonus.OnHitSplitDamageMultiplier;
    data.RearConeAngle = bonus.RearConeAngle;
    data.RearConeRadius = bonus.RearConeRadius;
    data.RearConeDamageRatio = bonus.RearConeDamageMultiplier;
    data.NearbyStrikeCount = bonus.NearbyStrikeCount;
    data.NearbyStrikeRange = bonus.NearbyStrikeRange;
    data.NearbyStrikeDamageRatio = bonus.NearbyStrikeDamageMultiplier;
    // A scale of 1, or of zero or below, is written as 0; other values go unchanged into both the
    // size and the hit radius. So 1.5 gives 1.5 in both fields, and 1 gives 0 in both.
    const bool scaled = context.ProjectileScale > 0 && context.ProjectileScale != 1;
    data.Scale = scaled ? context.ProjectileScale : 0;
    data.HitRadiusScale = data.Scale;
    return data;
}

void StraightProjectileHelper::OffsetRepeatedShot(ProjectileSpawnData& data, Engine::Vector2 targetPosition,
                                                  float offset)
{
    // The start moves sideways first and the aim is taken again from there, so the shot still
    // meets the target instead of running parallel past it. From (0, 0) towards (0, 5) with offset
    // 0.18, the start shifts 0.18 along x and the shot leans slightly back. If the moved start
    // lies on the target, the old direction stays.
    data.SpawnPosition += data.Direction.Perpendicular() * offset;
    if (const auto aim = targetPosition - data.SpawnPosition; aim.SqrLength() > 0.0001f)
        data.Direction = aim.Normalized();
}

StraightProjectilePattern::StraightProjectilePattern()
{
    _targetBuffer.reserve(10);
}

bool StraightProjectilePattern::Execute(const AttackContext& context)
{
    const auto shots = context.FinalProjectileCount;
    TargetSelector::SelectNearestDistinctEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange,
                                                 shots, _targetBuffer, context.CanAttackAir, context.KeptPlaces());
    // With no target nothing is spawned, and the caller learns from the false result that the
    // skill did not fire.
    if (_targetBuffer.empty())
        return false;
    const auto targets = static_cast<std::int32_t>(_targetBuffer.size());
    for (std::int32_t i = 0; i < shots; ++i)
    {
        // Shots go round the targets in the buffer's order: five shots at two targets take 0, 1,
        // 0, 1, 0, and those from index 2 on count as repeats.
        const auto& target = _targetBuffer[static_cast<std::size_t>(i % targets)];
        auto data = StraightProjectileHelper::CreateSpawnData(context, target);
        // The row's own chain count takes effect here only together with research: a bonus of 2 on
        // a row with 1 gives 3, while no bonus leaves the record's chain fields untouched. The
        // chain range is the row's base range, not the firing's final range.
        if (context.ResearchBonus.ChainCountAdd > 0)
        {
            data.ChainCount = context.ResearchBonus.ChainCountAdd + context.Config.ChainCount;
            data.ChainRange = context.Config.BaseRange;
            data.ChainScale = context.ResearchBonus.ChainSizeMultiplier;
            data.ChainDamageRatio = context.ResearchBonus.ChainDamageMultiplier;
        }
        if (i >= targets)
            StraightProjectileHelper::OffsetRepeatedShot(data, target->Position(), DuplicateShotOffset);
        context.ProjectileService->SpawnProjectile(data);
    }
    return true;
}

} // namespace Quellmark
