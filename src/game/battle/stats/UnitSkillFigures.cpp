/*
 * Answers skill figure queries by passing them on, the cast time to the cooldown calculator and
 * the star spread to the fan rule of the throwing stars.
 */
#include "game/battle/stats/UnitSkillFigures.h"

#include "game/battle/stats/UnitCooldownCalculator.h"
#include "game/battle/units/behaviours/AssassinThrowingStars.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/data/configs/UnitConfigs.h"

namespace Quellmark {

float UnitSkillFigures::CastCooldown(const UnitConfig& unit, float cooldownReductionRate) const
{
    // With a resolver only the row's id matters; its own mana values are not read.
    if (_stats)
        return UnitCooldownCalculator::Compute(_stats->Resolve(unit.Id), cooldownReductionRate);
    return UnitCooldownCalculator::Compute(unit, cooldownReductionRate);
}

float UnitSkillFigures::MainStarFanSpreadDeg(float spreadBonusDeg) const
{
    return AssassinThrowingStars::ResolveMainFan(spreadBonusDeg).SpreadDeg;
}

} // namespace Quellmark
