/*
 * Folds granted rewards into one amount per kind, and maps an Ark currency to its reward kind.
 */
#include "game/modes/ark/ArkRewardLists.h"

#include "engine/core/Numbers.h"

namespace Quellmark::Modes {

RewardAmounts ArkRewardLists::Sum(const std::vector<ArkGrantedReward>& rewards)
{
    RewardAmounts sums;
    for (const auto& reward : rewards)
    {
        auto& sum = sums[reward.Type];
        // Lines of 30 and 20 of one kind give 50; a sum past the type's range stops at its limit
        // instead of wrapping.
        sum = Engine::SaturatingAdd(sum, reward.Amount);
    }
    return sums;
}

std::optional<StageRewardType> ArkRewardLists::RewardTypeOf(ArkCurrencyType currency)
{
    switch (currency)
    {
    case ArkCurrencyType::ArkGold: return StageRewardType::ArkGold;
    case ArkCurrencyType::ArkGem: return StageRewardType::ArkGem;
    case ArkCurrencyType::ArkRareKey: return StageRewardType::ArkRareKey;
    case ArkCurrencyType::ArkEpicKey: return StageRewardType::ArkEpicKey;
    }
    return std::nullopt;
}

} // namespace Quellmark::Modes
