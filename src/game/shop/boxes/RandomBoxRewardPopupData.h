#pragma once

#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <vector>

namespace Quellmark::RandomBoxRewardItemBuilder {

// The reward popup's data for what an opening drew: one item a draw, under the random box result's
// title, with the popup's own description.
RewardPopupData BuildPopupData(const std::vector<RandomBoxOpenResult>& results);

} // namespace Quellmark::RandomBoxRewardItemBuilder
