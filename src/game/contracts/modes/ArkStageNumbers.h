#pragma once

#include "framework/FrameworkForward.h"

#include <cstdint>

namespace Quellmark::Contracts {

// Ark stages are numbered from 1; a stage's config id is 6000 + its number.
struct ArkStageNumbers final
{
    static constexpr std::int32_t StageIdOffset = 6000;
    static constexpr std::int32_t FallbackTotalStageCount = 300;
    // The highest stage whose game over grants the free reward gacha; past it the next stage is offered.
    static constexpr std::int32_t RewardGachaStageThreshold = 20;

    static std::int32_t ToStageNumber(std::int32_t stageId)
    {
        return stageId > StageIdOffset ? stageId - StageIdOffset : stageId;
    }
    static std::int32_t ToStageConfigId(std::int32_t stageNumber)
    {
        return stageNumber > StageIdOffset ? stageNumber : stageNumber + StageIdOffset;
    }
    // Whether a stage row exists for that number.
    static bool HasStage(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t stageNumber);
    // The number of stage rows; 300 without a config store, a table or a row.
    static std::int32_t GetTotalStageCount(const Tavrik::DataExtensions::IConfigsProvider* configs);
};

} // namespace Quellmark::Contracts
