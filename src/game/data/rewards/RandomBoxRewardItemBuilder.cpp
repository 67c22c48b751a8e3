/*
 * Converts box draws to reward items one by one, then either sums them by type and skin or puts
 * them in place of a list's box items. Both paths go through Build, and only BuildMerged sets the
 * source box.
 */
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"

#include "engine/core/Numbers.h"

#include <algorithm>

namespace Quellmark::RandomBoxRewardItemBuilder {

namespace {

// A skin draw sets the skin id and the other draws set the type; the field left out keeps its
// default, so BuildMerged can compare both.
RewardItem ToItem(const RandomBoxOpenResult& result)
{
    RewardItem item;
    item.Amount = result.Amount;
    if (result.Kind == RandomBoxRewardKind::Currency)
        item.Type = result.RewardType;
    else if (result.ConvertedToRankUpStone)
        item.Type = result.ConvertedRewardType;
    else
        item.SkinId = result.SkinId;
    return item;
}

} // namespace

std::vector<RewardItem> Build(const std::vector<RandomBoxOpenResult>& results)
{
    std::vector<RewardItem> items;
    items.reserve(results.size());
    for (const auto& result : results)
        items.push_back(ToItem(result));
    return items;
}

std::vector<RewardItem> BuildMerged(const std::vector<RandomBoxOpenResult>& results, std::int32_t sourceBoxId)
{
    std::vector<RewardItem> merged;
    for (auto& item : Build(results))
    {
        auto same = std::find_if(merged.begin(), merged.end(), [&item](const RewardItem& other) {
            return other.Type == item.Type && other.SkinId == item.SkinId;
        });
        if (same != merged.end())
        {
            // Draws of 5 and 3 become one item of 8; a sum too large for the type stays at its
            // limit.
            same->Amount = Engine::SaturatingAdd(same->Amount, item.Amount);
            continue;
        }
        item.SourceBoxId = sourceBoxId;
        merged.push_back(std::move(item));
    }
    return merged;
}

void RemoveBoxItems(std::optional<std::vector<RewardItem>>& target, std::int32_t randomBoxId)
{
    if (!target)
        return;
    std::erase_if(*target, [randomBoxId](const RewardItem& item) {
        // With box ids 0, 3 and 5 in the list, an argument of 3 drops the second item and 0 drops
        // the last two.
        return item.RandomBoxId > 0 && (randomBoxId < 1 || item.RandomBoxId == randomBoxId);
    });
}

void Append(std::optional<std::vector<RewardItem>>& target, const std::vector<RandomBoxOpenResult>& results)
{
    if (!target || results.empty())
        return;
    RemoveBoxItems(target, 0);
    auto drawn = Build(results);
    target->insert(target->end(), drawn.begin(), drawn.end());
}

} // namespace Quellmark::RandomBoxRewardItemBuilder
