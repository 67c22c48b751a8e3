#pragma once

#include "engine/core/EnumNames.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <string>

namespace Quellmark {

// The frame rarity of a shown reward.
enum class RewardRarity : std::int32_t
{
    Normal = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Mythic = 5,
    Transcendence = 6,
};
ENGINE_ENUM_NAMES(RewardRarity, Normal, Uncommon, Rare, Epic, Legendary, Mythic, Transcendence)

// One reward to show or grant: a currency of Type, or the one kind whose id is set (a zero id means
// "not this kind"). Reward popups, icons, mail, shop cells and gacha results all speak in these.
struct RewardItem
{
    // None for an item that is a unit, relic, skill, module, box or skin.
    StageRewardType Type = StageRewardType::None;
    std::int32_t Amount = 0;
    RewardRarity Rarity = RewardRarity::Normal;
    // An icon that replaces the default one; empty for the default.
    std::string CustomIconAddressable;
    bool IsNew = false;
    std::int32_t UnitConfigId = 0;
    std::int32_t RelicId = 0;
    std::int32_t SkillConfigId = 0;
    std::int32_t ArkModuleId = 0;
    // An unopened random box.
    std::int32_t RandomBoxId = 0;
    std::int32_t SkinId = 0;
    // The random box this item came out of.
    std::int32_t SourceBoxId = 0;

    bool operator==(const RewardItem&) const = default;
};

} // namespace Quellmark
