/*
 * Looks up a cleared stage's row, raises its gold and gem amounts by the active module bonuses,
 * passes the lines through the substitutor and pays the outcome as one batch. The bonus comes
 * before the substitution, so gold or gems made from surplus keys are not raised by it. An unknown
 * stage, or one with nothing to pay, returns the empty result without calling the granter.
 */
#include "game/modes/ark/progress/ArkStageClearRewardService.h"

#include "engine/core/Numbers.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/modes/ark/ArkProgressStore.h"

namespace Quellmark::Modes {

ArkStageClearRewardService::ArkStageClearRewardService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                                       const Contracts::IArkModuleService* moduleService,
                                                       Contracts::IArkRewardSubstitutor* substitutor,
                                                       IRewardGranter* rewardGranter)
    : _configs(ArkRequired(configsProvider, "configsProvider"))
    , _modules(ArkRequired(moduleService, "moduleService"))
    , _substitutor(ArkRequired(substitutor, "substitutor"))
    , _rewards(ArkRequired(rewardGranter, "rewardGranter"))
{}

// Turns an effect value in percent into a fraction, so 25 becomes 0.25. No active effect, or a
// value of zero or less, gives 0, so a module cannot lower a reward.
float ArkStageClearRewardService::RateOf(ArkModuleEffectType type) const
{
    const auto value = _modules.TryGetActiveModuleEffectValue(type, 0);
    return value && *value > 0.0f ? *value / 100.0f : 0.0f;
}

ArkStageClearRewardResult ArkStageClearRewardService::GrantForStage(std::int32_t stageId)
{
    // Stage 12 reads row 6012, while a value above 300 is taken as a row id already.
    const auto configId = stageId <= StageCount ? stageId + StageIdOffset : stageId;
    const auto stage = ArkRow<ArkStageConfig>(_configs, configId);
    if (!stage)
        return ArkStageClearRewardResult::Empty();
    const auto gemRate = RateOf(ArkModuleEffectType::ArkGemRewardBonus);
    const auto goldRate = RateOf(ArkModuleEffectType::ArkGoldRewardBonus);
    std::vector<ArkGrantedReward> lines;
    for (auto [type, amount] :
         {std::pair{stage->RewardType1, stage->RewardAmount1}, std::pair{stage->RewardType2, stage->RewardAmount2}})
    {
        if (type == StageRewardType::None || amount <= 0)
            continue;
        const auto rate = type == StageRewardType::ArkGold  ? goldRate
                          : type == StageRewardType::ArkGem ? gemRate
                                                            : 0.0f;
        // At a rate of 0.25, 80 gold becomes 100. Only the bonus passes through float, so the base
        // amount stays exact.
        if (rate > 0.0f)
            amount = Engine::SaturatingAdd(amount, Engine::RoundToInt(static_cast<float>(amount) * rate));
        lines.push_back({type, amount});
    }
    if (lines.empty())
        return ArkStageClearRewardResult::Empty();
    bool exchanged = false;
    auto granted = _substitutor.Substitute(std::move(lines), &exchanged);
    if (granted.empty())
        return ArkStageClearRewardResult::Empty();
    RewardAmounts batch;
    // Adding instead of assigning keeps both amounts should a type come back on two lines.
    for (const auto& line : granted)
        batch[line.Type] = Engine::SaturatingAdd(batch[line.Type], line.Amount);
    _rewards.GrantAll(batch);
    return {.GrantedRewards = std::move(granted), .WasExchanged = exchanged};
}

} // namespace Quellmark::Modes
