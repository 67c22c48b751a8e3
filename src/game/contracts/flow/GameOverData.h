#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// What the result screen shows of a finished run: a stage run, an Ark stage or a Horde run.
struct GameOverData
{
    static constexpr Tavrik::Services::TypeDeclaration<GameOverData> Declared{"Quellmark.States", "GameOverData"};

    // The wave reached, the Ark stage number or the Horde waves cleared.
    std::int32_t WaveReached = 0;
    // The stage's wave count, the Ark stage count or the Horde wave total.
    std::int32_t MaxWave = 0;
    bool IsNewRecord = false;
    bool IsCleared = false;
    // Granted, summed by kind; absent for a Horde run without its service.
    std::optional<RewardAmounts> RewardTotals;
    // The stage boxes of a stage run.
    std::optional<std::vector<RewardItem>> BoxRewards;
    bool HideAdReward = false;
    bool IsArkRun = false;
    bool CanContinueToNextStage = false;
    bool CanDrawRewardGacha = false;
    bool IsHordeRun = false;
    std::int64_t HordeScore = 0;
};

} // namespace Quellmark::Contracts
