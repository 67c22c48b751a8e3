/*
 * Adds up the reward rows a finished run has earned, or multiplies totals it is given, and hands
 * the result to the granter. Both paths build their totals in a local map and end in
 * GrantAndPublish, which stores them, grants them and then publishes them. The returned reference
 * points at that stored map, or at a shared empty one when nothing is granted.
 */
#include "game/meta/stages/StageRewardService.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/messages/ProgressionMessages.h"

namespace Quellmark {

StageRewardService::StageRewardService(const Tavrik::DataExtensions::IConfigsProvider* configs, IRewardGranter& granter,
                                       Tavrik::Services::IMessageBrokerService& messageBroker)
    : _configs(configs)
    , _granter(granter)
    , _messageBroker(messageBroker)
{}

const RewardAmounts& StageRewardService::EmptyTotals()
{
    static const RewardAmounts empty;
    return empty;
}

const RewardAmounts& StageRewardService::ApplyGameOverRewards(std::int32_t stageId, std::int32_t wavesReached)
{
    if (wavesReached <= 0 || _configs == nullptr)
        return EmptyTotals();
    RewardAmounts totals;
    try
    {
        for (const auto& row : _configs->EnumerateConfigs<StageRewardConfig>())
        {
            // Every wave up to the one reached pays: rows of 10 at wave 1, 20 at wave 3 and 50 at
            // wave 5 give 30 for reaching wave 4.
            if (row.StageId != stageId || row.WaveIndex < 1 || row.WaveIndex > wavesReached || row.Amount < 1 ||
                row.RewardType == StageRewardType::None)
                continue;
            auto& total = totals[row.RewardType];
            total = Engine::SaturatingAdd(total, row.Amount);
        }
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return EmptyTotals();
    }
    if (totals.empty())
        return EmptyTotals();
    return GrantAndPublish(stageId, wavesReached, std::move(totals));
}

const RewardAmounts& StageRewardService::GrantBonusRewards(const RewardAmounts& baseTotals, std::int32_t multiplier)
{
    if (baseTotals.empty() || multiplier <= 0)
        return EmptyTotals();
    // Built apart from _lastTotals, because baseTotals may be the reference an earlier call
    // returned. A base of 30 with multiplier 2 grants 60 more, not 30.
    RewardAmounts bonus;
    for (const auto& [type, amount] : baseTotals)
        if (type != StageRewardType::None && amount >= 1)
            bonus[type] = Engine::SaturatingMul(multiplier, amount);
    if (bonus.empty())
        return EmptyTotals();
    return GrantAndPublish(0, 0, std::move(bonus));
}

const RewardAmounts& StageRewardService::GrantAndPublish(std::int32_t stageId, std::int32_t wavesReached,
                                                         RewardAmounts totals)
{
    _lastTotals = std::move(totals);
    _granter.GrantAll(_lastTotals);
    _messageBroker.Publish(
        StageRewardsGrantedMessage{.StageId = stageId, .WavesReached = wavesReached, .Totals = _lastTotals});
    return _lastTotals;
}

} // namespace Quellmark
