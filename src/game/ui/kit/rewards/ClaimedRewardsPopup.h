#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::ClaimedRewardsPopup {

// Shows what a claim gave that has granted everything already (a pass tier's rewards): its units first,
// in an acquire popup that gives nothing, then the rest in the reward popup under the title, with what
// each box gave in the box's place. The units stay out of the reward popup, which would claim them
// again. Nothing shows without a UI service or rewards.
Engine::Task<> ShowAsync(Tavrik::UiService::IUiService* ui, std::vector<RewardItem> rewards,
                         std::vector<RandomBoxOpenResult> boxResults, std::string titleKey);

// The units among the items, taken out of the list.
std::vector<std::int32_t> TakeUnits(std::vector<RewardItem>& items);

} // namespace Quellmark::ClaimedRewardsPopup
