#pragma once

#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IUnitSkillFigures.h"

namespace Quellmark {

// The unit skill figures from the cooldown calculator and the star fan, at the stats resolver's
// stats, or at the unit's row where there is no resolver.
class UnitSkillFigures final : public Contracts::IUnitSkillFigures
{
public:
    explicit UnitSkillFigures(IUnitStatsResolver* stats)
        : _stats(stats)
    {}

    float CastCooldown(const UnitConfig& unit, float cooldownReductionRate) const override;
    float MainStarFanSpreadDeg(float spreadBonusDeg) const override;

private:
    IUnitStatsResolver* _stats;
};

} // namespace Quellmark
