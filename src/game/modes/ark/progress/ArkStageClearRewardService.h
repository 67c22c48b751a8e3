#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IArkStageClearRewardService.h"

namespace Quellmark {
namespace Contracts {
class IArkRewardSubstitutor;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

// A cleared stage's two reward slots, the Ark gold and gems raised by the reward bonus modules, the
// keys passed through the substitutor, granted in one batch.
class ArkStageClearRewardService final : public Contracts::IArkStageClearRewardService
{
public:
    static constexpr std::int32_t StageIdOffset = 6000;
    static constexpr std::int32_t StageCount = 300;

    ArkStageClearRewardService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                               const Contracts::IArkModuleService* moduleService,
                               Contracts::IArkRewardSubstitutor* substitutor, IRewardGranter* rewardGranter);

    ArkStageClearRewardResult GrantForStage(std::int32_t stageId) override;

private:
    float RateOf(ArkModuleEffectType type) const;

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    const Contracts::IArkModuleService& _modules;
    Contracts::IArkRewardSubstitutor& _substitutor;
    IRewardGranter& _rewards;
};

} // namespace Quellmark::Modes
