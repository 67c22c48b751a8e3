#include "game/battle/stats/text/UnitFormulaTextBuilder.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "game/battle/stats/UnitDiagnostics.h"
#include "game/battle/units/IUnitSubSkillStatsResolver.h"

namespace Quellmark {

std::string UnitFormulaTextBuilder::BuildSubSkillValue(const SubSkillUpgradeBreakdown& breakdown,
                                                       const Engine::NumberCulture& culture)
{
    return breakdown.HasComponent ? Engine::FormatValue(breakdown.Effective, "0.#", culture) : std::string();
}

std::string UnitFormulaTextBuilder::BuildSubSkillDamageText(const UnitDamageBreakdown& main, float resolvedBaseDamage,
                                                            float multiplier)
{
    if (multiplier <= 0)
        return {};
    const bool fromFormula = main.HasFormula && main.TargetStat == UnitFormulaTargetStat::Damage;
    const float base = fromFormula ? main.Total : resolvedBaseDamage;
    const float damage = base * multiplier;
    return std::to_string(Engine::RoundToInt(static_cast<double>(damage)));
}

std::string_view UnitFormulaTextBuilder::GetStatLabelKey(UnitFormulaTargetStat targetStat)
{
    switch (targetStat)
    {
    case UnitFormulaTargetStat::DamagePercent: return "unit_formula.stat.damage_percent";
    case UnitFormulaTargetStat::Duration: return "unit_formula.stat.duration";
    case UnitFormulaTargetStat::ShieldCount: return "unit_formula.stat.shield";
    case UnitFormulaTargetStat::HealPercent: return "unit_formula.stat.heal";
    case UnitFormulaTargetStat::Mining: return "unit_formula.stat.mining";
    default: return "unit_formula.stat.damage";
    }
}

} // namespace Quellmark
