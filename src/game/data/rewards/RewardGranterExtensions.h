#pragma once

#include "game/data/contracts/IRandomBoxService.h"

#include <vector>

namespace Quellmark {

class IRewardGranter;
struct RewardItem;

// Grants a reward item: an item that names a random box opens the box (at least once) instead of
// granting its own kind.
namespace RewardGranterExtensions {

// True only when a random box was opened and its service answered true, not when a reward was granted:
// a plain item is granted and answers false. Without a granter nothing happens.
bool TryGrantWithBoxResults(IRewardGranter* granter, const RewardItem& item,
                            std::vector<RandomBoxOpenResult>& boxResults);
void Grant(IRewardGranter* granter, const RewardItem& item);

} // namespace RewardGranterExtensions

} // namespace Quellmark
