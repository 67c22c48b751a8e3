#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {
class IBeginnerPackageService;
}

namespace Quellmark::Ui {

// What a claim of beginner package days shows: each currency summed, then each skill, then each box
// with its count, in the order they first come up.
namespace BeginnerPackageRewardHelper {

std::vector<RewardItem> BuildClaimRewardItems(const Contracts::IBeginnerPackageService& service,
                                              const Tavrik::DataExtensions::IConfigsProvider& configs,
                                              std::int32_t packageId, const std::vector<std::int32_t>& days);

} // namespace BeginnerPackageRewardHelper

} // namespace Quellmark::Ui
