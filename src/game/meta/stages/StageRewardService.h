#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/IStageRewardService.h"

namespace Quellmark {

// Pays a finished normal run: every reward row of the stage whose wave the run reached, every time,
// and the ad's extra on the game-over screen. It holds no state.
class StageRewardService final : public Contracts::IStageRewardService
{
public:
    StageRewardService(const Tavrik::DataExtensions::IConfigsProvider* configs, IRewardGranter& granter,
                       Tavrik::Services::IMessageBrokerService& messageBroker);

    const RewardAmounts& ApplyGameOverRewards(std::int32_t stageId, std::int32_t wavesReached) override;
    const RewardAmounts& GrantBonusRewards(const RewardAmounts& baseTotals, std::int32_t multiplier) override;

    // The one empty answer of every call that grants nothing.
    static const RewardAmounts& EmptyTotals();

private:
    const RewardAmounts& GrantAndPublish(std::int32_t stageId, std::int32_t wavesReached, RewardAmounts totals);

    const Tavrik::DataExtensions::IConfigsProvider* _configs;
    IRewardGranter& _granter;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    // The answer of the last grant; valid until the next call.
    RewardAmounts _lastTotals;
};

} // namespace Quellmark
