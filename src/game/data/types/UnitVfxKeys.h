/*
 * Holds the addresses of unit effects as compile-time text, and gathers 24 of the 30 into
 * EffectList for filling pools. The views point at string literals, which live as long as the
 * program, so a view can be copied and kept freely. A new constant does not enter EffectList by
 * itself. The array's size is written out: a 25th entry fails to compile until the 24 is raised,
 * while a size larger than the entries would leave empty addresses at the end.
 */
#pragma once

#include <array>
#include <string_view>

// The asset addresses of the unit effects.
namespace Quellmark::UnitVfxKeys {

inline constexpr std::string_view UnitSpawn = "Prefabs/VFX/VFX_Unit_Spawn";
// The address is what names the asset, and the constant's name is free to differ from it. Renaming
// a constant touches code alone; editing its string points it at another asset.
inline constexpr std::string_view DozIreFire = "Prefabs/VFX/VFX_DozIre_Fire";
inline constexpr std::string_view ScvMineralHit = "Prefabs/VFX/VFX_SCV_Mineral_Hit";
inline constexpr std::string_view ScvMineralGet = "Prefabs/VFX/VFX_SCV_Mineral_Get";
inline constexpr std::string_view SnowmanExplo = "Prefabs/VFX/VFX_Snowman_Explo";
inline constexpr std::string_view MedicHeal = "Prefabs/VFX/VFX_Medic_Heal";
// The string ends in a double l, unlike the constant. It has to stay equal to the asset's own
// address, so it does not follow the constant's spelling.
inline constexpr std::string_view DarkArchanMindControl = "Prefabs/VFX/VFX_DarkArchan_MindControll";
inline constexpr std::string_view BerserkerHit = "Prefabs/VFX/VFX_Berserker_Hit";
// Not an entry of EffectList, so filling pools from that list does not cover it.
inline constexpr std::string_view ParalysisHit = "Prefabs/VFX/VFX_Paralysis_Hit";
inline constexpr std::string_view ScvGasHit = "Prefabs/VFX/VFX_SCV_Gas_Hit";
inline constexpr std::string_view ScvGasGet = "Prefabs/VFX/VFX_SCV_Gas_Get";
inline constexpr std::string_view MedicMana = "Prefabs/VFX/VFX_Medic_Mana";
inline constexpr std::string_view DarkArchanSpawn = "Prefabs/VFX/VFX_DarkArchan_Spawn";
inline constexpr std::string_view GuardianKnockBack = "Prefabs/VFX/VFX_Guardian_KnockBack";
inline constexpr std::string_view BerserkerAura = "Prefabs/VFX/VFX_Berserker_Aura";
// The address speaks of DozIre and StimPack, as DozIreFire's does of DozIre; searching the assets
// for the constant's name finds nothing here.
inline constexpr std::string_view TorchSteampack = "Prefabs/VFX/VFX_DozIre_StimPack_Loop";
// The one address outside Prefabs/VFX/. Code that built addresses from that common prefix would
// miss it.
inline constexpr std::string_view UnitExhaustion = "Prefabs/Debuff/DisruptionDebuff";
inline constexpr std::string_view GuardianShield = "Prefabs/VFX/VFX_Guardian_Shield";
// Its asset is named Evolution, not BattleForm.
inline constexpr std::string_view GuardianBattleForm = "Prefabs/VFX/VFX_Guardian_Evolution";
inline constexpr std::string_view BerserkerTapDance = "Prefabs/VFX/VFX_Berserker_TapDance";
inline constexpr std::string_view NinjaDashTrail = "Prefabs/VFX/VFX_Ninja_Dash_Trail";
// This and the next three, RocketExplo, RocketHit and RocketGiant, stay out of EffectList, so a
// pool for them has to come from elsewhere than that list.
inline constexpr std::string_view RocketNormal = "Prefabs/VFX/VFX_Minion_Rocket_Normal";
inline constexpr std::string_view RocketExplo = "Prefabs/VFX/VFX_Minion_Rocket_Explo";
inline constexpr std::string_view RocketHit = "Prefabs/VFX/VFX_Minion_Rocket_Hit";
inline constexpr std::string_view RocketGiant = "Prefabs/VFX/VFX_Minion_Rocket_Skill";
inline constexpr std::string_view KeycatClaw = "Prefabs/VFX/VFX_KeyCat_Claw";
inline constexpr std::string_view KeycatElementFire = "Prefabs/VFX/VFX_KeyCat_Fire";
inline constexpr std::string_view KeycatElementIce = "Prefabs/VFX/VFX_KeyCat_Ice";
// The asset's suffix is Elec, so the address cannot be derived from the word Thunder.
inline constexpr std::string_view KeycatElementThunder = "Prefabs/VFX/VFX_KeyCat_Elec";
// Also outside EffectList, although NinjaDashTrail is in it.
inline constexpr std::string_view NinjaThrowingStar = "Prefabs/VFX/VFX_Ninja_ThrowingStar";

// Every effect that unit casts, sub-skills and buffs spawn, in the order their pools are filled.
inline constexpr std::array<std::string_view, 24> EffectList{UnitSpawn,
                                                             DozIreFire,
                                                             ScvMineralHit,
                                                             ScvMineralGet,
                                                             SnowmanExplo,
                                                             MedicHeal,
                                                             DarkArchanMindControl,
                                                             BerserkerHit,
                                                             ScvGasHit,
                                                             ScvGasGet,
                                                             MedicMana,
                                                             DarkArchanSpawn,
                                                             GuardianKnockBack,
                                                             BerserkerAura,
                                                             BerserkerTapDance,
                                                             GuardianShield,
                                                             GuardianBattleForm,
                                                             TorchSteampack,
                                                             UnitExhaustion,
                                                             NinjaDashTrail,
                                                             KeycatClaw,
                                                             KeycatElementFire,
                                                             KeycatElementIce,
                                                             KeycatElementThunder};

} // namespace Quellmark::UnitVfxKeys
