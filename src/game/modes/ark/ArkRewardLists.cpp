#include "game/modes/ark/ArkRewardLists.h"

#include "engine/core/Numbers.h"

namespace Quellmark::Modes {

RewardAmounts ArkRewardLists::Sum(const std::vector<Contracts::ArkGrantedReward>& rewards)
{
    RewardAmounts sums;
    for (const auto& reward : rewards)
    {
        auto& sum = sums[reward.Type];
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

std::vector<ArkGrantedReward> ArkRewardLists::ToRecords(const std::vector<Contracts::ArkGrantedReward>& rewards)
{
    std::vector<ArkGrantedReward> records;
    records.reserve(rewards.size());
    for (const auto& reward : rewards)
        records.push_back({reward.Type, reward.Amount});
    return records;
}

} // namespace Quellmark::Modes
