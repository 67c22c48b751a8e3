#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

// What a unit given as a reward became: a new unit, or the reinforcement stones of one already owned.
struct UnitRewardClaimResult
{
    bool WasNewlyUnlocked = false;
    std::int32_t ConvertedStoneAmount = 0;
};

// The player's unit collection, as far as the new-user set-up, the battle and the rewards reach it.
class IUnitCollectionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitCollectionService> Declared{"Quellmark.Units",
                                                                                        "IUnitCollectionService"};

    virtual ~IUnitCollectionService() = default;

    // Makes a configured unit that is not owned yet owned at level 1, without payment, and publishes
    // its unlock; anything else does nothing.
    virtual void ForceUnlockUnit(std::int32_t unitConfigId) = 0;
    // The unit's outgame level; 0 for a unit not owned.
    virtual std::int32_t GetUnitLevel(std::int32_t unitConfigId) const = 0;
    // Unlocks a unit not owned yet; one already owned becomes its duplicate stones.
    virtual UnitRewardClaimResult ClaimUnitReward(std::int32_t unitConfigId) = 0;
};

} // namespace Quellmark
