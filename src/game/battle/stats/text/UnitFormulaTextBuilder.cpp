/*
 * Turns breakdowns that are already computed into short texts and label keys, without resolving
 * any stats itself. An empty string means there is no figure to show, and callers fill it in as it
 * is.
 */
#include "game/battle/stats/text/UnitFormulaTextBuilder.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/contracts/battle/UnitDiagnostics.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

std::string UnitFormulaTextBuilder::BuildSubSkillValue(const SubSkillUpgradeBreakdown& breakdown)
{
    return breakdown.HasComponent ? Engine::FormatValue(breakdown.Effective, "0.#", Engine::InvariantCulture)
                                  : std::string();
}

std::string UnitFormulaTextBuilder::BuildSubSkillDamageText(const UnitDamageBreakdown& main, float resolvedBaseDamage,
                                                            float multiplier)
{
    if (multiplier <= 0)
        return {};
    // The total is measured in the target stat, so for a duration or healing skill it is not
    // damage and must not be multiplied as such; the resolved base stands in.
    const bool fromFormula = main.HasFormula && main.TargetStat == UnitFormulaTargetStat::Damage;
    const float base = fromFormula ? main.Total : resolvedBaseDamage;
    const float damage = base * multiplier;
    // Rounding comes after the multiplication: 25 times 0.5 is 12.5 and reads "12".
    return std::to_string(Engine::RoundToInt(static_cast<double>(damage)));
}

std::string_view UnitFormulaTextBuilder::GetStatLabelKey(UnitFormulaTargetStat targetStat)
{
    switch (targetStat)
    {
    case UnitFormulaTargetStat::DamagePercent: return LocalizationKeys::UnitFormulaStatDamagePercent;
    case UnitFormulaTargetStat::Duration: return LocalizationKeys::UnitFormulaStatDuration;
    case UnitFormulaTargetStat::ShieldCount: return LocalizationKeys::UnitFormulaStatShield;
    case UnitFormulaTargetStat::HealPercent: return LocalizationKeys::UnitFormulaStatHeal;
    case UnitFormulaTargetStat::Mining: return LocalizationKeys::UnitFormulaStatMining;
    // Covers damage and any target without a label of its own.
    default: return LocalizationKeys::UnitFormulaStatDamage;
    }
}

} // namespace Quellmark
