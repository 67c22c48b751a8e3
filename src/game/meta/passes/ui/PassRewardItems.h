#pragma once

#include "game/contracts/IPassService.h"
#include "game/data/types/RewardItem.h"

#include <string>
#include <vector>

namespace Quellmark::PassRewardItems {

// The reward item a tier's reward shows and the reward popup lists: a box, an Ark module, a unit, or a
// kind with its amount.
RewardItem ToRewardItem(const PassRewardSnapshot& reward);

// The item a tier's column shows and opens: an Ark module that has a picture, else a box, else a
// unit, else the kind with its amount. A module without a picture shows the next of these that the
// reward holds.
RewardItem ToTierItem(const PassRewardSnapshot& reward);

// Whether two items are one reward, so that a list adds their amounts: by box, then module, then unit,
// then kind.
bool IsSameReward(const RewardItem& a, const RewardItem& b);

// Adds an item to one equal to it already in the list, or appends it.
void MergeOrAdd(std::vector<RewardItem>& items, const RewardItem& item);

} // namespace Quellmark::PassRewardItems
