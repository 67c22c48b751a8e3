/*
 * Sends a reward item either to the random box service or to the granter; Grant shares that path
 * and discards the box results.
 */
#include "game/data/rewards/RewardGranterExtensions.h"

#include "game/data/rewards/RewardGranter.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/data/types/RewardItem.h"

#include <algorithm>

namespace Quellmark {

bool RewardGranterExtensions::TryGrantWithBoxResults(IRewardGranter* granter, const RewardItem& item,
                                                     std::vector<RandomBoxOpenResult>& boxResults)
{
    boxResults.clear();
    if (!granter)
        return false;
    // The box id wins over the item's own kind: RandomBoxId 5 with Amount 0 opens one box, and the
    // granter is not called.
    if (item.RandomBoxId > 0)
        return WalletRewardCommandDispatcher::TryGrantRandomBox(item.RandomBoxId, std::max(1, item.Amount), boxResults);
    granter->Grant(item.Type, item.Amount);
    return false;
}

void RewardGranterExtensions::Grant(IRewardGranter* granter, const RewardItem& item)
{
    std::vector<RandomBoxOpenResult> dropped;
    TryGrantWithBoxResults(granter, item, dropped);
}

} // namespace Quellmark
