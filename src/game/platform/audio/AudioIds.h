/*
 * Names the sounds as compile-time string views, so that callers and the sound catalogue meet on
 * the same spelling. The audio service looks up a catalogue row by this text, and an id without a
 * row plays nothing. The views point at string literals, so they may be stored or passed on
 * without any concern for lifetime.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Quellmark {

// The sounds that the code plays, each id equal to its name. Music plays with PlayBgm, the two
// rocket loops with PlaySfxLoop, the rest with PlaySfx.
namespace AudioIds {

// PlayBgm ignores an id whose row is not in the Bgm category. It takes a std::string, so a view
// must be converted explicitly.
inline constexpr std::string_view Bgm_Title = "Bgm_Title";
inline constexpr std::string_view Bgm_Lobby = "Bgm_Lobby";
inline constexpr std::string_view Bgm_InGame = "Bgm_InGame";
// The effect calls look only at the row's category, not at this prefix, and refuse a row in the
// Bgm category. Cooldowns and voice counts are kept per id.
inline constexpr std::string_view Sfx_Game_Start = "Sfx_Game_Start";
inline constexpr std::string_view Sfx_Wave_Start = "Sfx_Wave_Start";
inline constexpr std::string_view Sfx_Defeat = "Sfx_Defeat";
inline constexpr std::string_view Sfx_Enemy_Death = "Sfx_Enemy_Death";
inline constexpr std::string_view Sfx_Boss_Death = "Sfx_Boss_Death";
inline constexpr std::string_view Sfx_Projectile_Fire = "Sfx_Projectile_Fire";
inline constexpr std::string_view Sfx_Skill_Fire = "Sfx_Skill_Fire";
inline constexpr std::string_view Sfx_Skill_Ice = "Sfx_Skill_Ice";
inline constexpr std::string_view Sfx_Skill_Thunder = "Sfx_Skill_Thunder";
inline constexpr std::string_view Sfx_Unit_Summon = "Sfx_Unit_Summon";
inline constexpr std::string_view Sfx_Bounty_Summon = "Sfx_Bounty_Summon";
inline constexpr std::string_view Sfx_Player_Hit = "Sfx_Player_Hit";
inline constexpr std::string_view Sfx_Gacha_Finish = "Sfx_Gacha_Finish";
inline constexpr std::string_view Sfx_Gacha_Grade_1 = "Sfx_Gacha_Grade_1";
inline constexpr std::string_view Sfx_Gacha_Grade_2 = "Sfx_Gacha_Grade_2";
inline constexpr std::string_view Sfx_Gacha_Grade_3 = "Sfx_Gacha_Grade_3";
inline constexpr std::string_view Sfx_Gacha_Grade_4 = "Sfx_Gacha_Grade_4";
inline constexpr std::string_view Sfx_Gacha_Grade_5 = "Sfx_Gacha_Grade_5";
inline constexpr std::string_view Sfx_Gacha_Grade_6 = "Sfx_Gacha_Grade_6";
inline constexpr std::string_view Sfx_Skill_Merge = "Sfx_Skill_Merge";
inline constexpr std::string_view Sfx_LevelUp = "Sfx_LevelUp";
inline constexpr std::string_view Sfx_Reward_Claim = "Sfx_Reward_Claim";
inline constexpr std::string_view Sfx_Ark_Rocket_Launch = "Sfx_Ark_Rocket_Launch";
// PlaySfxLoop repeats the clip whatever the row's own loop flag says, and the handle it returns is
// needed to stop it.
inline constexpr std::string_view Sfx_Ark_Rocket_Loop = "Sfx_Ark_Rocket_Loop";
inline constexpr std::string_view Sfx_Ark_Card_Open = "Sfx_Ark_Card_Open";
inline constexpr std::string_view Sfx_Ark_Card_Reveal = "Sfx_Ark_Card_Reveal";
inline constexpr std::string_view Sfx_Rocket_Launch = "Sfx_Rocket_Launch";
inline constexpr std::string_view Sfx_Rocket_Loop = "Sfx_Rocket_Loop";
inline constexpr std::string_view Sfx_Unit_Keycat_Copy = "Sfx_Unit_Keycat_Copy";
inline constexpr std::string_view Sfx_AncientWeapon_Prism = "Sfx_AncientWeapon_Prism";
inline constexpr std::string_view Sfx_AncientWeapon_Collector = "Sfx_AncientWeapon_Collector";
inline constexpr std::string_view Sfx_AncientWeapon_Overdrive = "Sfx_AncientWeapon_Overdrive";
inline constexpr std::string_view Sfx_AncientWeapon_Monochrome = "Sfx_AncientWeapon_Monochrome";
inline constexpr std::string_view Sfx_AncientWeapon_Micro = "Sfx_AncientWeapon_Micro";
inline constexpr std::string_view Sfx_AncientWeapon_Omega = "Sfx_AncientWeapon_Omega";
inline constexpr std::string_view Sfx_AncientWeapon_Aegis = "Sfx_AncientWeapon_Aegis";
// It reaches the Ui mixer group only if its row has the Ui category; otherwise it plays with the
// effects.
inline constexpr std::string_view Ui_Click = "Ui_Click";

// The sound of acquiring a skill of grades 1 to 6; empty for any other grade.
constexpr std::string_view GachaGrade(std::int32_t grade)
{
    // Grade 3 gives Sfx_Gacha_Grade_3, while 0 or 7 falls to the default. PlaySfx returns at once
    // for an empty id, so a caller may pass the result on unchecked.
    switch (grade)
    {
    case 1: return Sfx_Gacha_Grade_1;
    case 2: return Sfx_Gacha_Grade_2;
    case 3: return Sfx_Gacha_Grade_3;
    case 4: return Sfx_Gacha_Grade_4;
    case 5: return Sfx_Gacha_Grade_5;
    case 6: return Sfx_Gacha_Grade_6;
    default: return {};
    }
}

} // namespace AudioIds

} // namespace Quellmark
