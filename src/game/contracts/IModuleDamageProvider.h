#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The damage terms of the Ark run's active modules. Outside an Ark run every factor is neutral: the
// module term 0 and the multipliers 1.
class IModuleDamageProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IModuleDamageProvider> Declared{"Quellmark.Contracts",
                                                                                       "IModuleDamageProvider"};

    virtual ~IModuleDamageProvider() = default;

    // Picks this run's units for the timed damage module.
    virtual void NotifyBattleStarted() = 0;
    // A term of the formula's additive sum; 0 without a source unit.
    virtual float GetModuleMultiplier(std::int32_t sourceUnitConfigId) = 0;
    virtual float GetFinalDamageMultiplier(ElementType attackerElement, std::int32_t sourceUnitConfigId,
                                           bool targetHasShield) = 0;
    // For hits that bypass the player's bonuses.
    virtual float GetBypassFinalDamageMultiplier(bool targetHasShield) = 0;
    virtual float GetBunkerDamageMultiplier() = 0;
    virtual float GetSupportSkillMultiplier() = 0;
    // Never below 0.
    virtual float GetBunkerIncomingDamageMultiplier(bool isSelfDestruct) = 0;
};

} // namespace Quellmark::Contracts
