#pragma once

#include "game/data/records/SkinRecords.h"
#include "game/data/types/RewardItem.h"

namespace Quellmark::RewardRarityExtensions {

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
