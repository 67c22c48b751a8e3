/*
 * Sums reward slots before they are paid, so that two slots of the same kind become one grant and
 * one listed item. Add fills the two maps; Grant walks them, currencies before boxes, and appends
 * to the caller's lists without clearing them.
 */
#include "game/modes/horde/HordeRewardMerge.h"

#include "engine/core/Numbers.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"

#include <algorithm>

namespace Quellmark::Modes {

void HordeRewardMerge::Add(StageRewardType type, std::int32_t amount, std::int32_t randomBoxId)
{
    // A box id of 1 or more wins over the type: box 7 with amount 0 adds one box, and the slot's
    // type is ignored.
    if (randomBoxId >= 1)
        Boxes[randomBoxId] = Engine::SaturatingAdd(Boxes[randomBoxId], std::max(1, amount));
    else if (type != StageRewardType::None && amount > 0)
        Currencies[type] = Engine::SaturatingAdd(Currencies[type], amount);
}

RewardItem HordeRewardMerge::Currency(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

void HordeRewardMerge::Grant(const std::function<bool(StageRewardType, std::int32_t)>& grantCurrency,
                             std::vector<RewardItem>& granted, std::vector<RandomBoxOpenResult>& results) const
{
    for (const auto& [type, amount] : Currencies)
        if (grantCurrency(type, amount))
            granted.push_back(Currency(type, amount));
    for (const auto& [boxId, count] : Boxes)
    {
        // Draws land in a list of their own first, so a box that is refused adds nothing to the
        // results.
        std::vector<RandomBoxOpenResult> opened;
        if (!WalletRewardCommandDispatcher::TryGrantRandomBox(boxId, count, opened))
            continue;
        auto item = Currency(StageRewardType::None, count);
        item.RandomBoxId = boxId;
        granted.push_back(item);
        results.insert(results.end(), opened.begin(), opened.end());
    }
}

} // namespace Quellmark::Modes
