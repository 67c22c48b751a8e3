// The damage breakdown and the next-upgrade damage delta of the unit stats resolver: how a unit's skill
// value splits into what the player brought from the lobby and what the in-battle upgrades add.

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/contracts/battle/IRunModeOverrides.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/IUnitCollectionService.h"

#include <algorithm>

namespace Quellmark {
namespace {

// The resolved value that the unit's skill is, by its target stat.
float TargetValue(const EffectiveUnitStats& stats, UnitFormulaTargetStat target)
{
    switch (target)
    {
    case UnitFormulaTargetStat::Damage: return stats.BaseDamage;
    case UnitFormulaTargetStat::DamagePercent: return stats.DamagePercent;
    // Mining is carried by the upper value alone, since a breakdown splits one number and not a
    // range.
    case UnitFormulaTargetStat::Mining: return static_cast<float>(stats.ValueMax);
    case UnitFormulaTargetStat::Duration: return stats.EffectDuration;
    case UnitFormulaTargetStat::ShieldCount: return static_cast<float>(stats.EffectIntParam);
    case UnitFormulaTargetStat::HealPercent: return stats.HealPercent;
    }
    // A target outside the cases above counts as 0.
    return 0.0f;
}

} // namespace

std::int32_t UnitStatsResolver::GetUpgradeDamageDelta(std::int32_t unitConfigId)
{
    // At the last upgrade there is nothing further to gain. The cap is tested on the current
    // level, while the damages below are resolved at the effective level.
    if (!_upgrades || _upgrades->CurrentLevel() >= _upgrades->MaxLevel())
        return 0;
    const std::int32_t unitLevel = _units ? _units->GetUnitLevel(unitConfigId) : 0;
    const std::int32_t level = _upgrades->EffectiveLevel();
    const std::int32_t now = Engine::RoundToInt(ResolveFor(unitConfigId, unitLevel, level).BaseDamage);
    const std::int32_t next = Engine::RoundToInt(ResolveFor(unitConfigId, unitLevel, level + 1).BaseDamage);
    // Both damages are rounded before the subtraction, so the delta equals the difference of the
    // two whole numbers: 10.4 and 11.6 give 10 and 12, a delta of 2, where rounding the difference
    // would give 1. A drop counts as 0.
    return std::max(0, next - now);
}

UnitDamageBreakdown UnitStatsResolver::GetDamageBreakdown(std::int32_t unitConfigId)
{
    // Without an upgrade service the level counts as 1; the next overload takes unit level 0
    // without a unit collection.
    return GetDamageBreakdown(unitConfigId, _upgrades ? _upgrades->EffectiveLevel() : 1);
}

UnitDamageBreakdown UnitStatsResolver::GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel)
{
    return GetDamageBreakdown(unitConfigId, upgradeLevel, _units ? _units->GetUnitLevel(unitConfigId) : 0);
}

UnitDamageBreakdown UnitStatsResolver::GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                                          std::int32_t unitLevel)
{
    const auto found = _configs.TryGetConfig<UnitConfig>(unitConfigId);
    if (!found)
        return {};
    // The skill type and the upgrade fields are read after the row overrides, so a changed
    // operation or coefficient also changes the split.
    const UnitConfig config = _rowOverrides ? _rowOverrides->Apply(*found) : *found;

    UnitDamageBreakdown breakdown;
    breakdown.TargetStat = TargetStatOf(config.SkillType);
    breakdown.SkillLevelSum = EffectiveSkillLevelSum();
    breakdown.UpgradeLevel = upgradeLevel;
    breakdown.Total = TargetValue(ResolveFor(unitConfigId, unitLevel, upgradeLevel), breakdown.TargetStat);

    // This formula takes precedence: the branch returns, so a row that also has an upgrade formula
    // type is split by its operation only.
    if (config.IngameUpgradeOp != IngameUpgradeOp::None)
    {
        const bool multiplies = config.IngameUpgradeOp == IngameUpgradeOp::Mul;
        const float coefficient = config.IngameUpgradeCoeff;
        // Adding uses coefficient times level; multiplying puts the base on top. A base of 1 and a
        // coefficient of 0.5 at level 4 make a factor of 3.
        float component = coefficient * static_cast<float>(upgradeLevel);
        if (multiplies)
            component += config.IngameUpgradeBase;
        breakdown.HasFormula = true;
        breakdown.Op = config.IngameUpgradeOp;
        breakdown.IngameComponent = component;
        breakdown.IngameBase = multiplies ? config.IngameUpgradeBase : 0.0f;
        breakdown.IngameCoeffPerLevel = coefficient;
        // The lobby's share is worked back from the total, so the two parts always recombine to
        // it: 130 with an added 30 leaves 100, and 300 with a factor of 3 leaves 100 too. A factor
        // of 0 cannot be divided by, so the total then stands as the share.
        if (config.IngameUpgradeOp == IngameUpgradeOp::Add)
            breakdown.OutgamePart = breakdown.Total - component;
        else
            breakdown.OutgamePart = component != 0.0f ? breakdown.Total / component : breakdown.Total;
        return breakdown;
    }
    if (config.UpgradeFormulaType != UpgradeFormulaType::None)
    {
        // This formula gives no coefficient here, so the gain per level is measured against the
        // next level and taken as the same for each level so far. A total of 120 at level 2 and
        // 130 at level 3 gives 10 per level, 20 from the battle and 100 from the lobby.
        const float next = TargetValue(ResolveFor(unitConfigId, unitLevel, upgradeLevel + 1), breakdown.TargetStat);
        const float perLevel = next - breakdown.Total;
        const float component = perLevel * static_cast<float>(upgradeLevel);
        breakdown.HasFormula = true;
        breakdown.Op = IngameUpgradeOp::Add;
        breakdown.IngameComponent = component;
        breakdown.IngameCoeffPerLevel = perLevel;
        breakdown.OutgamePart = breakdown.Total - component;
    }
    // A row with neither formula still reports its total, target stat and levels.
    return breakdown;
}

} // namespace Quellmark
