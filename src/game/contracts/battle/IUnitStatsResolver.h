#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/contracts/battle/UnitDiagnostics.h"

#include <cstdint>

namespace Quellmark {

// Resolves the battle stats of a unit by its config id. The mode rules wrap one resolver in another,
// so every caller, in battle or in the lobby, gets the stats of the run that is being played.
class IUnitStatsResolver
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitStatsResolver> Declared{"Quellmark.Battle.Units",
                                                                                    "IUnitStatsResolver"};

    virtual ~IUnitStatsResolver() = default;

    // At the unit's own outgame level and the run's in-battle upgrade level.
    virtual EffectiveUnitStats Resolve(std::int32_t unitConfigId) = 0;
    // As Resolve, at another outgame level: what the next level would give.
    virtual EffectiveUnitStats ResolveAtUnitLevel(std::int32_t unitConfigId, std::int32_t unitLevel) = 0;
    // How much the next in-battle upgrade adds to the unit's damage; 0 at the top level.
    virtual std::int32_t GetUpgradeDamageDelta(std::int32_t unitConfigId) = 0;
    // How the unit's skill value splits into its outgame part and the in-battle upgrades' part, at the
    // run's upgrade level, at a given one, or at a given one and outgame level.
    virtual UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId) = 0;
    virtual UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel) = 0;
    virtual UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                                   std::int32_t unitLevel) = 0;
};

} // namespace Quellmark
