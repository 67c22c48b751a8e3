#pragma once

#include "game/data/records/SkinRecords.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>

namespace Quellmark::RewardRarityExtensions {

// The frame rarity of a skill grade: grades 1 to 6 are Normal to Mythic, lower ones Normal and higher
// ones Mythic.
inline RewardRarity FromSkillGrade(std::int32_t grade)
{
    if (grade < 1)
        return RewardRarity::Normal;
    if (grade > 6)
        return RewardRarity::Mythic;
    return static_cast<RewardRarity>(grade - 1);
}

// The frame rarity of a skin: its three rarities are the reward rarities of the same names.
inline RewardRarity FromSkinRarity(Data::Skins::SkinRarity rarity)
{
    switch (rarity)
    {
    case Data::Skins::SkinRarity::Legendary: return RewardRarity::Legendary;
    case Data::Skins::SkinRarity::Mythic: return RewardRarity::Mythic;
    case Data::Skins::SkinRarity::Transcend: return RewardRarity::Transcendence;
    default: return RewardRarity::Normal;
    }
}

} // namespace Quellmark::RewardRarityExtensions
