#pragma once

#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/data/models/ArkCurrencyType.h"
#include "game/data/records/ArkResults.h"
#include "game/data/rewards/RewardGranter.h"

#include <optional>

#include <vector>

namespace Quellmark::Modes {

// The Ark services' reward lists in the forms their neighbours take.
struct ArkRewardLists final
{
    // One amount per kind, in the order of each kind's first line.
    static RewardAmounts Sum(const std::vector<Contracts::ArkGrantedReward>& rewards);
    // The reward kind of an Ark currency; none for a value outside the four.
    static std::optional<StageRewardType> RewardTypeOf(ArkCurrencyType currency);
    static std::vector<ArkGrantedReward> ToRecords(const std::vector<Contracts::ArkGrantedReward>& rewards);
};

} // namespace Quellmark::Modes
