/*
 * Turns the reward snapshots of a pass into reward items and merges equal ones. A snapshot may
 * carry several ids, where an id below 1 means none, so the order of the checks decides which one
 * counts. The two conversions differ in that order: ToRewardItem puts a box first, ToTierItem a
 * module that has an icon.
 */
#include "game/meta/passes/ui/PassRewardItems.h"

#include "game/ui/kit/rewards/ArkModuleDetailBinder.h"

#include <algorithm>
#include <utility>

namespace Quellmark::PassRewardItems {

RewardItem ToRewardItem(const PassRewardSnapshot& reward)
{
    RewardItem item;
    if (reward.RandomBoxId >= 1)
    {
        item.RandomBoxId = reward.RandomBoxId;
        item.Amount = reward.RewardAmount;
    }
    else if (reward.ArkModuleId >= 1)
    {
        item.ArkModuleId = reward.ArkModuleId;
    }
    else if (reward.UnitConfigId >= 1)
    {
        item.UnitConfigId = reward.UnitConfigId;
        item.Amount = reward.RewardAmount;
    }
    else
    {
        item.Type = reward.RewardType;
        item.Amount = reward.RewardAmount;
    }
    return item;
}

RewardItem ToTierItem(const PassRewardSnapshot& reward)
{
    if (reward.ArkModuleId >= 1)
        if (auto address = ArkModuleDetailBinder::IconAddress(reward.ArkModuleId); address && !address->empty())
        {
            RewardItem item;
            item.ArkModuleId = reward.ArkModuleId;
            item.CustomIconAddressable = std::move(*address);
            return item;
        }
    // Clearing the module id on a copy lets ToRewardItem fall through to the rest: module 7
    // without an icon, no box and unit 3 gives unit 3.
    auto rest = reward;
    rest.ArkModuleId = 0;
    return ToRewardItem(rest);
}

bool IsSameReward(const RewardItem& a, const RewardItem& b)
{
    // One item having a box is enough to decide here, so a box never equals a plain kind, whose
    // box id differs.
    if (a.RandomBoxId >= 1 || b.RandomBoxId >= 1)
        return a.RandomBoxId == b.RandomBoxId;
    if (a.ArkModuleId >= 1 || b.ArkModuleId >= 1)
        return a.ArkModuleId == b.ArkModuleId;
    if (a.UnitConfigId >= 1 || b.UnitConfigId >= 1)
        return a.UnitConfigId == b.UnitConfigId;
    return a.Type == b.Type;
}

void MergeOrAdd(std::vector<RewardItem>& items, const RewardItem& item)
{
    auto same = std::ranges::find_if(items, [&](const RewardItem& held) { return IsSameReward(held, item); });
    if (same == items.end())
        items.push_back(item);
    else
        same->Amount += item.Amount;
}

} // namespace Quellmark::PassRewardItems
