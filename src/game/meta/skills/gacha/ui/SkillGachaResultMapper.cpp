/*
 * Converts skill gacha entries into the popup's reward items, choosing by the kind of each entry.
 * ToRewardItems passes the entries one at a time through ToRewardItem, which hands skills to
 * MapSkill and the currency-like kinds to MapCurrency with a fixed rarity. Nothing is kept between
 * calls, so the result depends only on the entry and the configs.
 */
#include "game/meta/skills/gacha/ui/SkillGachaResultMapper.h"

#include "framework/data/IConfigsProvider.h"
#include "game/data/configs/SkillConfigs.h"

namespace Quellmark::Ui {

std::vector<RewardItem>
SkillGachaResultMapper::ToRewardItems(const std::vector<Contracts::SkillGachaResultEntry>& entries,
                                      const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    std::vector<RewardItem> items;
    items.reserve(entries.size());
    for (const auto& entry : entries)
        items.push_back(ToRewardItem(entry, configs));
    return items;
}

RewardItem SkillGachaResultMapper::ToRewardItem(const Contracts::SkillGachaResultEntry& entry,
                                                const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    switch (entry.Kind)
    {
    case SkillGachaRewardKind::Skill: return MapSkill(entry, configs);
    case SkillGachaRewardKind::Gold: return MapCurrency(StageRewardType::Gold, entry.Amount, RewardRarity::Normal);
    case SkillGachaRewardKind::Gem: return MapCurrency(StageRewardType::Gem, entry.Amount, RewardRarity::Rare);
    case SkillGachaRewardKind::ReinforcementStone:
        return MapCurrency(StageRewardType::ReinforcementStone, entry.Amount, RewardRarity::Normal);
    case SkillGachaRewardKind::UnidentifiedSkill:
        return MapCurrency(StageRewardType::UnidentifiedSkill, entry.Amount, RewardRarity::Rare);
    // An unlisted kind still yields a default item, so the result keeps one item per entry and the
    // indexes of both lists match.
    default: return {};
    }
}

// The last two digits of RewardId must hold the grade, counted from 1: an id ending in 03 gives 3
// - 1 = 2, the third rarity. Type stays None, and SkillConfigId carries which skill it is.
RewardItem SkillGachaResultMapper::MapSkill(const Contracts::SkillGachaResultEntry& entry,
                                            const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    RewardItem item;
    item.Type = StageRewardType::None;
    item.Amount = entry.Amount;
    // Grade 1 is Normal, grade 6 Mythic.
    item.Rarity = static_cast<RewardRarity>(entry.RewardId % 100 - 1);
    item.SkillConfigId = entry.RewardId;
    item.IsNew = entry.IsNewSkill;
    if (configs)
        if (const auto row = configs->TryGetConfig<SkillConfig>(entry.RewardId))
            item.CustomIconAddressable = row->IconAddressable;
    return item;
}

RewardItem SkillGachaResultMapper::MapCurrency(StageRewardType type, std::int32_t amount, RewardRarity rarity)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    item.Rarity = rarity;
    return item;
}

} // namespace Quellmark::Ui
