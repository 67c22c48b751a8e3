#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/data/models/ArkCurrencyType.h"

namespace Quellmark {
class IArkWalletModel;
}

namespace Quellmark::Modes {

// Caps the Ark keys of a grant at what the gachas can still hand out, less the keys already held, and
// turns the surplus into Ark gold (rare keys) or Ark gems (epic keys) at option row 1's rates. Rare
// keys are kept first. Without a rate the surplus stays keys; without a bound gacha service nothing is
// capped, since there is no count to cap at.
class ArkRewardSubstitutor final : public Contracts::IArkRewardSubstitutor
{
public:
    static constexpr std::int32_t OptionRowId = 1;

    ArkRewardSubstitutor(const Tavrik::DataExtensions::IConfigsProvider* configsProvider, IArkWalletModel* arkWallet);

    std::vector<ArkGrantedReward> Substitute(std::vector<ArkGrantedReward> rewards, bool* wasExchanged) override;

    // The reward type of an Ark currency; None for a value outside the four.
    static StageRewardType ToRewardType(ArkCurrencyType type);

private:
    IArkWalletModel& _wallet;
    std::int32_t _rareKeyExchangeAmount = 0;
    std::int32_t _epicKeyExchangeAmount = 0;
};

} // namespace Quellmark::Modes
