#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

// One reward that clearing an Ark stage granted.
struct ArkGrantedReward
{
    StageRewardType Type = StageRewardType::None;
    std::int32_t Amount = 0;
};

struct ArkStageClearRewardResult
{
    std::vector<ArkGrantedReward> GrantedRewards;
};

// Grants the rewards of a cleared Ark stage, with the modules' bonuses and the substitutions of rewards
// the player can no longer use.
class IArkStageClearRewardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkStageClearRewardService> Declared{
        "Quellmark.Contracts", "IArkStageClearRewardService"};

    virtual ~IArkStageClearRewardService() = default;

    // What was granted; empty when the stage has no clear rewards.
    virtual ArkStageClearRewardResult GrantForStage(std::int32_t stageId) = 0;
};

} // namespace Quellmark::Contracts
