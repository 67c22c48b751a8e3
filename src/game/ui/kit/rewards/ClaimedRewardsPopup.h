#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::ClaimedRewardsPopup {

// Shows what a claim gave that has granted everything already (a pass tier's rewards, a claim of them
// all, the newbie training's): every reward in the reward popup under the title, each unit among them,
// with what each box gave in the box's place. The popup is told that the units are granted, so that it
// claims none of them again. Nothing shows without a UI service or rewards.
Engine::Task<> ShowAsync(Tavrik::UiService::IUiService* ui, std::vector<RewardItem> rewards,
                         std::vector<RandomBoxOpenResult> boxResults, std::string titleKey);

} // namespace Quellmark::ClaimedRewardsPopup
