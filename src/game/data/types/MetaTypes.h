#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// The kinds of reward, cost and currency. Every reward, price and wallet of the game names its kind with
// StageRewardType; the enumerations that one feature owns have headers of their own beside it.

namespace Quellmark {

// 9 is not used.
enum class StageRewardType : std::int32_t
{
    None = 0,
    Experience = 1,
    Gold = 2,
    Gem = 3,
    UnidentifiedSkill = 4,
    ReinforcementStone = 5,
    RelicKey = 6,
    Stamina = 7,
    ResearchReset = 8,
    ResonanceStone = 10,
    SkinRankUpStone = 11,
    SkinPassToken = 12,
    ArkGold = 13,
    ArkGem = 14,
    ArkRareKey = 15,
    ArkEpicKey = 16,
    ArkCore = 17,
    SkinRankUpStoneWeapon = 18,
    HordeTicket = 19,
    TraitReroll = 20,
    TraitRerollPremium = 21,
    LuckyMinionTicket = 22,
};
ENGINE_ENUM_NAMES(StageRewardType, None, Experience, Gold, Gem, UnidentifiedSkill, ReinforcementStone, RelicKey,
                  Stamina, ResearchReset, ResonanceStone, SkinRankUpStone, SkinPassToken, ArkGold, ArkGem, ArkRareKey,
                  ArkEpicKey, ArkCore, SkinRankUpStoneWeapon, HordeTicket, TraitReroll, TraitRerollPremium,
                  LuckyMinionTicket)

} // namespace Quellmark
