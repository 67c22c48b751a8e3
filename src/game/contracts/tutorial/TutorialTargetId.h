/*
 * Lists the screen elements a tutorial can point at as one enum with fixed numbers, and hands the
 * same list to ENGINE_ENUM_NAMES. The values sit in blocks by screen with gaps between them, so a
 * new member can take a free number in its block without shifting the others.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The fixed tutorial target ids; a target registered through one is known by the member's name.
enum class TutorialTargetId : std::int32_t
{
    None = 0,
    // These five follow ActionBarSlot in order, each 100 above the slot's own value: Craft is 4
    // there and 104 here.
    ActionBar_GachaCreate = 100,
    ActionBar_Unit = 101,
    ActionBar_Upgrade = 102,
    ActionBar_Bounty = 103,
    ActionBar_Craft = 104,
    Hud_ResourcePanel = 200,
    Hud_GoldArea = 201,
    Skill_FirstA1 = 300,
    Skill_FirstB1 = 301,
    Skill_FirstC2 = 302,
    Upgrade_Thunder = 400,
    Upgrade_Fire = 401,
    Upgrade_Ice = 402,
    Bounty_FirstSlot = 500,
    Bounty_FirstMonster = 501,
    Unit_DozIre_Slot = 600,
    Beast_FirstSlot = 601,
    Carrier_Boss = 700,
    LobbyTab_Unit = 800,
    LobbyTab_Main = 801,
    MainTab_SkillGachaButton = 810,
    MainTab_BattleButton = 811,
    SkillGachaPopup_SinglePullButton = 820,
    SkillGachaPopup_CloseButton = 821,
    UnitDetailPopup_CloseButton = 830,
    ArkLobby_StartButton = 900,
    ArkLobby_UnitButton = 901,
    ArkLobby_AttackPowerButton = 902,
    ArkLobby_PatrolButton = 903,
    ArkLobby_RankingButton = 904,
    ArkLobby_RewardProgressBar = 905,
    ArkLobby_SubRewardProgressBar = 906,
    ArkGachaResult_SlotArea = 910,
};
// The members are repeated here by hand, so one added to the enum has to be added here too. Since
// a target is known by its member's name and ids are compared case-sensitively, renaming a member
// changes its id.
ENGINE_ENUM_NAMES(TutorialTargetId, None, ActionBar_GachaCreate, ActionBar_Unit, ActionBar_Upgrade, ActionBar_Bounty,
                  ActionBar_Craft, Hud_ResourcePanel, Hud_GoldArea, Skill_FirstA1, Skill_FirstB1, Skill_FirstC2,
                  Upgrade_Thunder, Upgrade_Fire, Upgrade_Ice, Bounty_FirstSlot, Bounty_FirstMonster, Unit_DozIre_Slot,
                  Beast_FirstSlot, Carrier_Boss, LobbyTab_Unit, LobbyTab_Main, MainTab_SkillGachaButton,
                  MainTab_BattleButton, SkillGachaPopup_SinglePullButton, SkillGachaPopup_CloseButton,
                  UnitDetailPopup_CloseButton, ArkLobby_StartButton, ArkLobby_UnitButton, ArkLobby_AttackPowerButton,
                  ArkLobby_PatrolButton, ArkLobby_RankingButton, ArkLobby_RewardProgressBar,
                  ArkLobby_SubRewardProgressBar, ArkGachaResult_SlotArea)

} // namespace Quellmark::Contracts
