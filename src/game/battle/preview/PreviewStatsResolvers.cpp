/*
 * Bends the stats that a preview's battle reads, leaving the wrapped resolvers as they are. Each
 * resolver asks its inner one first, then passes the result through the transform stored for that
 * id, if there is one. Nothing is cached, so a new override counts from the next call.
 */
#include "game/battle/preview/PreviewStatsResolvers.h"

namespace Quellmark {

EffectiveUnitStats PreviewStatsOverride::With(const EffectiveUnitStats& stats, const PreviewStatsOverride& values)
{
    // Unset fields keep the value from stats: with only MoveSpeed set to 5, the damage and ranges
    // stay as they were.
    EffectiveUnitStats bent = stats;
    bent.BaseDamage = values.BaseDamage.value_or(stats.BaseDamage);
    bent.MoveSpeed = values.MoveSpeed.value_or(stats.MoveSpeed);
    bent.DetectRange = values.DetectRange.value_or(stats.DetectRange);
    bent.SkillRange = values.SkillRange.value_or(stats.SkillRange);
    bent.ManaAmount = values.ManaAmount.value_or(stats.ManaAmount);
    bent.EffectValue = values.EffectValue.value_or(stats.EffectValue);
    bent.ExplosionRadiusMultiplier = values.ExplosionRadiusMultiplier.value_or(stats.ExplosionRadiusMultiplier);
    bent.RocketSplitCountBonus = values.RocketSplitCountBonus.value_or(stats.RocketSplitCountBonus);
    // Normalizing comes last so that the replaced values go through it too.
    return bent.Normalized();
}

PreviewUnitStatsResolver::PreviewUnitStatsResolver(std::shared_ptr<IUnitStatsResolver> inner)
    : UnitStatsResolverDecorator(std::move(inner))
{}

void PreviewUnitStatsResolver::SetOverride(std::int32_t unitConfigId, Transform transform)
{
    // One transform is kept for each id, so a second call replaces the first instead of stacking
    // on it.
    _overrides[unitConfigId] = std::move(transform);
}

EffectiveUnitStats PreviewUnitStatsResolver::Resolve(std::int32_t unitConfigId)
{
    EffectiveUnitStats stats = Inner->Resolve(unitConfigId);
    // An empty transform counts as no override, so storing one switches the bending off again.
    if (const auto found = _overrides.find(unitConfigId); found != _overrides.end() && found->second)
        return found->second(stats);
    return stats;
}

PreviewSubSkillStatsResolver::PreviewSubSkillStatsResolver(std::shared_ptr<IUnitSubSkillStatsResolver> inner)
    : _inner(std::move(inner))
{}

void PreviewSubSkillStatsResolver::SetOverride(std::int32_t subSkillId, Transform transform)
{
    _overrides[subSkillId] = std::move(transform);
}

std::optional<UnitSubSkillConfig> PreviewSubSkillStatsResolver::TryGetEffective(std::int32_t subSkillId) const
{
    return Apply(subSkillId, _inner->TryGetEffective(subSkillId));
}

std::optional<UnitSubSkillConfig> PreviewSubSkillStatsResolver::TryGetEffective(std::int32_t subSkillId,
                                                                                std::int32_t upgradeLevel) const
{
    // The transform gets the row already resolved for this level, and the same one serves all
    // levels.
    return Apply(subSkillId, _inner->TryGetEffective(subSkillId, upgradeLevel));
}

SubSkillUpgradeBreakdown PreviewSubSkillStatsResolver::GetUpgradeBreakdown(std::int32_t subSkillId,
                                                                           std::int32_t upgradeLevel) const
{
    // Passed straight through: the breakdown shows the inner resolver's numbers, even for a
    // sub-skill with an override.
    return _inner->GetUpgradeBreakdown(subSkillId, upgradeLevel);
}

std::optional<UnitSubSkillConfig> PreviewSubSkillStatsResolver::Apply(std::int32_t subSkillId,
                                                                      std::optional<UnitSubSkillConfig> row) const
{
    // A missing row stays missing: an override can change a row but not create one, and its
    // transform can count on having a row.
    if (!row)
        return row;
    if (const auto found = _overrides.find(subSkillId); found != _overrides.end() && found->second)
        return found->second(std::move(*row));
    return row;
}

} // namespace Quellmark
