#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/rewards/RewardGranter.h"

#include <cstdint>

namespace Quellmark::Contracts {

// Pays a finished normal run: the stage's rewards of every wave threshold reached, and the extra that
// the game-over screen gives for a rewarded ad.
class IStageRewardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStageRewardService> Declared{"Quellmark.Contracts",
                                                                                     "IStageRewardService"};

    virtual ~IStageRewardService() = default;

    // Grants and returns the run's rewards; empty when nothing was reached.
    virtual const RewardAmounts& ApplyGameOverRewards(std::int32_t stageId, std::int32_t wavesReached) = 0;
    // Grants and returns multiplier times each entry; empty when nothing is left to grant.
    virtual const RewardAmounts& GrantBonusRewards(const RewardAmounts& baseTotals, std::int32_t multiplier) = 0;
};

} // namespace Quellmark::Contracts
