#pragma once

#include "game/data/models/ArkCurrencyType.h"
#include "game/data/records/ArkResults.h"
#include "game/data/rewards/RewardGranter.h"

#include <optional>
#include <vector>

namespace Quellmark::Modes {

// The Ark services' reward lists as the reward granter takes them, and the reward kinds of the Ark
// currencies.
struct ArkRewardLists final
{
    // One amount per kind, in the order of each kind's first line.
    static RewardAmounts Sum(const std::vector<ArkGrantedReward>& rewards);
    // The reward kind of an Ark currency; none for a value outside the four.
    static std::optional<StageRewardType> RewardTypeOf(ArkCurrencyType currency);
};

} // namespace Quellmark::Modes
