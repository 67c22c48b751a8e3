#pragma once

#include "engine/core/Format.h"
#include <string>
#include <string_view>

namespace Quellmark {

enum class UnitFormulaTargetStat : std::int32_t;
struct SubSkillUpgradeBreakdown;
struct UnitDamageBreakdown;

// The numbers of a unit's formula as they read on the unit screens: a sub-skill's scaled value, the
// damage of a sub-skill hit, and the label key of the unit's damage line.
class UnitFormulaTextBuilder final
{
public:
    UnitFormulaTextBuilder() = delete;

    // The effective value with at most one decimal and a point in every language; empty without a scaled
    // parameter.
    static std::string BuildSubSkillValue(const SubSkillUpgradeBreakdown& breakdown);
    // The unit's damage (the breakdown's when it is a damage formula, else the resolved base) times the
    // multiplier, rounded half to even; empty for a multiplier of 0 or less.
    static std::string BuildSubSkillDamageText(const UnitDamageBreakdown& main, float resolvedBaseDamage,
                                               float multiplier);
    static std::string_view GetStatLabelKey(UnitFormulaTargetStat targetStat);
};

} // namespace Quellmark
