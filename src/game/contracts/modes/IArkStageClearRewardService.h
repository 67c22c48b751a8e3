#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/records/ArkResults.h"

#include <cstdint>

namespace Quellmark::Contracts {

// Grants the rewards of a cleared Ark stage, raised by the modules' reward bonuses, with the Ark keys
// that the gachas cannot use turned into Ark gold and gems.
class IArkStageClearRewardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkStageClearRewardService> Declared{
        "Quellmark.Contracts", "IArkStageClearRewardService"};

    virtual ~IArkStageClearRewardService() = default;

    // What was granted, for a stage given as its number or its config id; empty without a stage row or
    // rewards.
    virtual ArkStageClearRewardResult GrantForStage(std::int32_t stageId) = 0;
};

} // namespace Quellmark::Contracts
