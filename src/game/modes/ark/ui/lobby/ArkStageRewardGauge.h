#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/configs/ArkSeasonConfigs.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Ui {

// Where the best cleared stage stands on the ladder of cumulative stage rewards.
struct ArkStageRewardGaugeState
{
    std::int32_t MaxClearedStage = 0;
    std::int32_t TotalRewardCount = 0;
    // The rewards reached, counted in ladder order up to the first one above the best stage.
    std::int32_t ClaimedCount = 0;
    // The first reward above the best stage, or the last one when all are reached.
    ArkStageRewardConfig NextReward;
    bool HasNextReward = false;
    std::int32_t SubGaugeValue = 0;
    std::int32_t SubGaugeMax = 0;

    bool HasRewards() const { return TotalRewardCount > 0; }
    // From stage 0 to the next reward's stage, not from the last reward's.
    float SubGaugeRatio() const;
};

// Reads the stage rewards as a ladder: the lobby's gauge and next reward, the season result's fill.
struct ArkStageRewardGauge final
{
    // The rows by required stage, rows of one stage in table order; empty without the table.
    static std::vector<ArkStageRewardConfig> LoadSorted(const Tavrik::DataExtensions::IConfigsProvider* configs);
    static ArkStageRewardGaugeState Evaluate(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                             std::int32_t maxClearedStage);
    static ArkStageRewardGaugeState Evaluate(const std::vector<ArkStageRewardConfig>& sortedRewards,
                                             std::int32_t maxClearedStage);
    static std::int32_t CountCleared(const std::vector<ArkStageRewardConfig>& sortedRewards,
                                     std::int32_t maxClearedStage);
    static float CalculateFillWidth(float fullWidth, std::int32_t claimedCount, std::int32_t totalRewardCount);
};

} // namespace Quellmark::Ui
