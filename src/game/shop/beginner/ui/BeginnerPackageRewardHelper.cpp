/*
 * Turns the rewards of several beginner package days into one list of popup items. The configured
 * lines of each day are read from the package service and sorted into three maps, for currencies,
 * skills and random boxes, so that repeats add up. The maps are then written out one after
 * another, with rarity and icons looked up in the configs. Nothing is claimed or changed here.
 */
#include "game/shop/beginner/ui/BeginnerPackageRewardHelper.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>
#include <tsl/ordered_map.h>

namespace Quellmark::Ui {

std::vector<RewardItem>
BeginnerPackageRewardHelper::BuildClaimRewardItems(const Contracts::IBeginnerPackageService& service,
                                                   const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                   std::int32_t packageId, const std::vector<std::int32_t>& days)
{
    // An ordered map iterates in insertion order, so the popup lists kinds as the days first name
    // them.
    tsl::ordered_map<StageRewardType, std::int32_t> currencies;
    tsl::ordered_map<std::int32_t, std::int32_t> skills;
    tsl::ordered_map<std::int32_t, std::int32_t> boxes;
    for (const std::int32_t day : days)
        for (const auto& line : service.GetDayRewards(packageId, day))
        {
            // The box test comes before the amount test: a box line with amount 0 still counts as
            // one box, while a skill or currency line with amount 0 is skipped. Two lines of one
            // box with amounts 0 and 2 give 3.
            if (line.RandomBoxId > 0)
                boxes[line.RandomBoxId] += std::max(line.RewardAmount, 1);
            else if (line.RewardAmount <= 0)
                continue;
            else if (line.SkillConfigId > 0)
                skills[line.SkillConfigId] += line.RewardAmount;
            else if (line.RewardType != StageRewardType::None)
                currencies[line.RewardType] += line.RewardAmount;
        }

    std::vector<RewardItem> items;
    for (const auto& [type, amount] : currencies)
    {
        RewardItem item;
        item.Type = type;
        item.Amount = amount;
        item.Rarity = ShopRewardHelper::ResolveCurrencyRarity(configs, type);
        items.push_back(std::move(item));
    }
    for (const auto& [skillConfigId, amount] : skills)
    {
        RewardItem item;
        item.Amount = amount;
        // A skill without a config still gets its item, only without a custom icon.
        if (const auto skill = configs.TryGetConfig<SkillConfig>(skillConfigId))
            item.CustomIconAddressable = skill->IconAddressable;
        item.SkillConfigId = skillConfigId;
        items.push_back(std::move(item));
    }
    for (const auto& [randomBoxId, count] : boxes)
    {
        RewardItem item;
        item.Amount = count;
        item.RandomBoxId = randomBoxId;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace Quellmark::Ui
