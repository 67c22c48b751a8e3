/*
 * Builds the rows a battle uses by copying a base row and overwriting its shared value part with
 * the Ark row's.
 */
#include "game/data/configs/ArkBattleConfigs.h"

namespace Quellmark {

UnitConfig ApplyTo(const ArkUnitConfig& ark, const UnitConfig& unit)
{
    UnitConfig copy = unit;
    static_cast<UnitSkillValues&>(copy) = ark;
    // None means the Ark row names no mode, so the mode just overwritten is restored.
    if (ark.TargetingMode == UnitTargetingMode::None)
        copy.TargetingMode = unit.TargetingMode;
    return copy;
}

UnitSubSkillConfig ApplyTo(const ArkUnitSubSkillConfig& ark, const UnitSubSkillConfig& subSkill)
{
    UnitSubSkillConfig copy = subSkill;
    static_cast<UnitSubSkillValues&>(copy) = ark;
    return copy;
}

} // namespace Quellmark
