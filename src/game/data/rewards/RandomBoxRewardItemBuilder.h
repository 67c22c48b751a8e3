#pragma once

#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark {

// Turns the draws of a random box opening into reward items for the screens that show them, and
// replaces the unopened box items of such a list by what came out of the boxes.
namespace RandomBoxRewardItemBuilder {

// One item a draw, in draw order: a currency, the stones a duplicate shard became, or skin shards.
std::vector<RewardItem> Build(const std::vector<RandomBoxOpenResult>& results);
// Items of equal kind and skin summed, in the order they first came up, each marked with its box.
std::vector<RewardItem> BuildMerged(const std::vector<RandomBoxOpenResult>& results, std::int32_t sourceBoxId);
// Drops the box items of the list: every one, or with an id of 1 or more only that box's.
void RemoveBoxItems(std::optional<std::vector<RewardItem>>& target, std::int32_t randomBoxId);
// Replaces the box items by the draws; a failed opening (no draws) leaves the boxes in the list.
void Append(std::optional<std::vector<RewardItem>>& target, const std::vector<RandomBoxOpenResult>& results);

} // namespace RandomBoxRewardItemBuilder

} // namespace Quellmark
