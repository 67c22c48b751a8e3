#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/data/types/RewardItem.h"

#include <vector>

namespace Quellmark::Ui {

// Turns a skill gacha result into the reward popup's items, one per entry in its order: a skill in the
// frame of its grade with its collection icon, a currency as the popup shows that currency.
class SkillGachaResultMapper final
{
public:
    SkillGachaResultMapper() = delete;

    // The configs may be absent; a skill then has no icon of its own.
    static std::vector<RewardItem> ToRewardItems(const std::vector<Contracts::SkillGachaResultEntry>& entries,
                                                 const Tavrik::DataExtensions::IConfigsProvider* configs);
    static RewardItem ToRewardItem(const Contracts::SkillGachaResultEntry& entry,
                                   const Tavrik::DataExtensions::IConfigsProvider* configs);

private:
    static RewardItem MapSkill(const Contracts::SkillGachaResultEntry& entry,
                               const Tavrik::DataExtensions::IConfigsProvider* configs);
    static RewardItem MapCurrency(StageRewardType type, std::int32_t amount, RewardRarity rarity);
};

} // namespace Quellmark::Ui
