#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark {
struct UnitConfig;
}

namespace Quellmark::Contracts {

// Figures of a unit's skill as the battle's own rules work them out, for screens outside the battle
// that show what an upgrade changes.
class IUnitSkillFigures
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitSkillFigures> Declared{"Quellmark.Contracts",
                                                                                   "IUnitSkillFigures"};

    virtual ~IUnitSkillFigures() = default;

    // Seconds between the unit's casts at the stats the account gives it, with the mana recovery raised
    // by a cooldown reduction rate; negative for a unit that never casts.
    virtual float CastCooldown(const UnitConfig& unit, float cooldownReductionRate) const = 0;
    // The width in degrees of the assassin's main fan of stars at a spread bonus.
    virtual float MainStarFanSpreadDeg(float spreadBonusDeg) const = 0;
};

} // namespace Quellmark::Contracts
