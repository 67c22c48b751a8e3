/*
 * Works out the attack figures to display for a unit. The GetPreview overloads differ only in the
 * levels they pass to the stats resolver; Build then chooses damage, mining range or duration by
 * the breakdown's target stat. Damage runs through Growth and ToDamage, while the other two kinds
 * are shown without growth.
 */
#include "game/battle/stats/UnitAttackPreviewService.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/damage/PlayerGrowthMultiplierSource.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/data/configs/UnitConfigs.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

UnitAttackPreview UnitAttackPreview::Damage(std::int32_t base, std::int32_t final)
{
    return {.Kind = UnitAttackDisplayKind::Damage, .BaseValue = base, .FinalValue = final};
}

UnitAttackPreview UnitAttackPreview::Mining(std::int32_t min, std::int32_t max)
{
    return {.Kind = UnitAttackDisplayKind::Mining, .MinValue = min, .MaxValue = max};
}

UnitAttackPreview UnitAttackPreview::Duration(float seconds)
{
    return {.Kind = UnitAttackDisplayKind::Duration, .DurationSeconds = seconds};
}

UnitAttackPreviewService::UnitAttackPreviewService(IUnitStatsResolver& statsResolver,
                                                   const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                   Contracts::IRelicService* relicService,
                                                   const PlayerGrowthMultiplierSource& growth)
    : _statsResolver(statsResolver)
    , _configs(configs)
    , _relicService(relicService)
    , _growth(growth)
{}

UnitAttackPreview UnitAttackPreviewService::GetPreview(std::int32_t unitConfigId)
{
    return Build(unitConfigId, _statsResolver.GetDamageBreakdown(unitConfigId));
}

UnitAttackPreview UnitAttackPreviewService::GetPreview(std::int32_t unitConfigId, std::int32_t upgradeLevel)
{
    return Build(unitConfigId, _statsResolver.GetDamageBreakdown(unitConfigId, upgradeLevel));
}

UnitAttackPreview UnitAttackPreviewService::GetPreview(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                                       std::int32_t unitLevel)
{
    return Build(unitConfigId, _statsResolver.GetDamageBreakdown(unitConfigId, upgradeLevel, unitLevel));
}

std::int32_t UnitAttackPreviewService::ToDamage(float value, float growth)
{
    // Rounding comes before growth, so 10.4 with growth 1.5 becomes 10 and then 15, not 15.6. The
    // lower bound of 1 applies both before and after the multiplication.
    const std::int32_t rounded = std::max(1, Engine::RoundToInt(value));
    const float grown = static_cast<float>(rounded) * growth;
    // Infinity and NaN have no meaningful integer value, so they end as the minimum of 1.
    if (!std::isfinite(grown))
        return 1;
    return std::max(1, Engine::ToInt32Saturating(grown));
}

float UnitAttackPreviewService::Growth(const UnitConfig& row, std::int32_t unitConfigId) const
{
    // The relic service may be null and then counts as a neutral 1. The other bonuses are added to
    // it: 1.2 from relics and a sum of 0.3 give 1.5.
    const float relic = _relicService ? _relicService->GetDamageMultiplier(row.Element) : 1.0f;
    return relic + _growth.Sum(unitConfigId, row.Element);
}

UnitAttackPreview UnitAttackPreviewService::Build(std::int32_t unitConfigId, const UnitDamageBreakdown& breakdown)
{
    const auto row = _configs.TryGetConfig<UnitConfig>(unitConfigId);
    if (!row)
        return UnitAttackPreview::None();
    switch (breakdown.TargetStat)
    {
    case UnitFormulaTargetStat::Damage:
    {
        // Checked before ToDamage, which would turn 0 into a displayed damage of 1.
        if (breakdown.Total <= 0.0f)
            return UnitAttackPreview::None();
        const std::int32_t final = ToDamage(breakdown.Total, Growth(*row, unitConfigId));
        // With a formula, the base is the outgame part alone, at a growth of 1. Without one there
        // is nothing to split off, so base and final are equal.
        const std::int32_t base = breakdown.HasFormula ? ToDamage(breakdown.OutgamePart, 1.0f) : final;
        // Keeps the base from exceeding the final value, as it could with a growth below 1: 50 and
        // 40 are shown as 40 and 40.
        return UnitAttackPreview::Damage(std::min(base, final), final);
    }
    case UnitFormulaTargetStat::Duration: return UnitAttackPreview::Duration(breakdown.Total);
    case UnitFormulaTargetStat::Mining:
    {
        const EffectiveUnitStats stats = _statsResolver.Resolve(unitConfigId);
        return UnitAttackPreview::Mining(stats.ValueMin, stats.ValueMax);
    }
    // Other target stats fall back to the unit's resolved base damage, with the same number as
    // base and final.
    default:
    {
        const EffectiveUnitStats stats = _statsResolver.Resolve(unitConfigId);
        if (stats.BaseDamage <= 0.0f)
            return UnitAttackPreview::None();
        const std::int32_t damage = ToDamage(stats.BaseDamage, Growth(*row, unitConfigId));
        return UnitAttackPreview::Damage(damage, damage);
    }
    }
}

} // namespace Quellmark
