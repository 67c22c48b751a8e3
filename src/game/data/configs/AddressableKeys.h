/*
 * Holds the fixed strings under which assets are requested, so that a feature names a constant and
 * a misspelt name fails to compile instead of failing at load time. The values are views of string
 * literals, which live as long as the program, so a view can be kept and copied freely.
 * AllConfigKeys gathers the start-up tables out of the single constants, and FromAddressableKey
 * cuts an address down to the table name behind its folder. Where the ending depends on an element
 * or a grade, three builder functions complete a prefix at run time. The constants whose names end
 * in Prefix are therefore not addresses by themselves.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// The asset addresses that code names: the config tables, each "Configs/" and its table name, and
// the templates, sprites and effects that features load by a fixed address.
namespace AddressableKeys {

// The constants from here to TraitGradeWeightConfigs stand in the same order as the entries of
// AllConfigKeys, this one at index 0; keeping the two runs in step makes a missing entry easy to
// find. In this run the text after "Configs/" is the constant's own name, so
// FromAddressableKey(SkillConfigs) gives "SkillConfigs".
inline constexpr std::string_view SkillConfigs = "Configs/SkillConfigs";
inline constexpr std::string_view EnemyConfigs = "Configs/EnemyConfigs";
inline constexpr std::string_view WaveConfigs = "Configs/WaveConfigs";
// ArkStageConfigs and HordeStageConfigs are tables of their own that end in the same text. Compare
// whole names when looking for a table, as a match on the ending would find all three.
inline constexpr std::string_view StageConfigs = "Configs/StageConfigs";
inline constexpr std::string_view GachaConfigs = "Configs/GachaConfigs";
inline constexpr std::string_view PlayerConfigs = "Configs/PlayerConfigs";
inline constexpr std::string_view BoardConfigs = "Configs/BoardConfigs";
inline constexpr std::string_view UnitConfigs = "Configs/UnitConfigs";
inline constexpr std::string_view BountyConfigs = "Configs/BountyConfigs";
inline constexpr std::string_view RelicConfigs = "Configs/RelicConfigs";
inline constexpr std::string_view RelicUpgradeConfigs = "Configs/RelicUpgradeConfigs";
inline constexpr std::string_view DailyQuestConfigs = "Configs/DailyQuestConfigs";
inline constexpr std::string_view DailyQuestMilestoneConfigs = "Configs/DailyQuestMilestoneConfigs";
inline constexpr std::string_view StaminaConfigs = "Configs/StaminaConfigs";
inline constexpr std::string_view ProfileConfigs = "Configs/ProfileConfigs";
// Not the same table as CurrencyDescriptorConfigs further down: this one is at index 15 of
// AllConfigKeys and that one at index 40.
inline constexpr std::string_view CurrencyDisplayConfigs = "Configs/CurrencyDisplayConfigs";
inline constexpr std::string_view ProfileIconConfigs = "Configs/ProfileIconConfigs";
inline constexpr std::string_view ProfileFrameConfigs = "Configs/ProfileFrameConfigs";
inline constexpr std::string_view SkillLevelConfigs = "Configs/SkillLevelConfigs";
inline constexpr std::string_view SkillUpgradeCostConfigs = "Configs/SkillUpgradeCostConfigs";
inline constexpr std::string_view UnitLevelConfigs = "Configs/UnitLevelConfigs";
inline constexpr std::string_view UnitInGameUpgradeConfigs = "Configs/UnitInGameUpgradeConfigs";
inline constexpr std::string_view UnitSpawnOffsetConfigs = "Configs/UnitSpawnOffsetConfigs";
inline constexpr std::string_view SkillElementUpgradeConfigs = "Configs/SkillElementUpgradeConfigs";
inline constexpr std::string_view SummonProbabilityUpgradeConfigs = "Configs/SummonProbabilityUpgradeConfigs";
inline constexpr std::string_view UnitLevelEffectConfigs = "Configs/UnitLevelEffectConfigs";
// ArkUnitSubSkillConfigs is a second table with the same name behind an Ark prefix, so a change to
// the rows of one does not reach the other.
inline constexpr std::string_view UnitSubSkillConfigs = "Configs/UnitSubSkillConfigs";
inline constexpr std::string_view ShopGlobalConfigs = "Configs/ShopGlobalConfigs";
inline constexpr std::string_view DailyShopItemPoolConfigs = "Configs/DailyShopItemPoolConfigs";
inline constexpr std::string_view RelicGachaConfigs = "Configs/RelicGachaConfigs";
inline constexpr std::string_view SkillGachaCostConfigs = "Configs/SkillGachaCostConfigs";
inline constexpr std::string_view SkillGachaGradeCountConfigs = "Configs/SkillGachaGradeCountConfigs";
inline constexpr std::string_view SkillGachaItemConfigs = "Configs/SkillGachaItemConfigs";
inline constexpr std::string_view ReinforcementStoneShopConfigs = "Configs/ReinforcementStoneShopConfigs";
inline constexpr std::string_view GoldShopConfigs = "Configs/GoldShopConfigs";
inline constexpr std::string_view EventShopConfigs = "Configs/EventShopConfigs";
inline constexpr std::string_view StageRewardConfigs = "Configs/StageRewardConfigs";
inline constexpr std::string_view SeasonRankingRewardConfigs = "Configs/SeasonRankingRewardConfigs";
inline constexpr std::string_view StageDialogueConfigs = "Configs/StageDialogueConfigs";
inline constexpr std::string_view WaveMilestoneRewardConfigs = "Configs/WaveMilestoneRewardConfigs";
inline constexpr std::string_view CurrencyDescriptorConfigs = "Configs/CurrencyDescriptorConfigs";
inline constexpr std::string_view GlossaryConfigs = "Configs/GlossaryConfigs";
inline constexpr std::string_view EffectQualityConfigs = "Configs/EffectQualityConfigs";
inline constexpr std::string_view EffectQualitySkipConfigs = "Configs/EffectQualitySkipConfigs";
inline constexpr std::string_view AudioConfigs = "Configs/AudioConfigs";
inline constexpr std::string_view HapticConfigs = "Configs/HapticConfigs";
inline constexpr std::string_view LocalizationConfigs = "Configs/LocalizationConfigs";
inline constexpr std::string_view BossSkillConfigs = "Configs/BossSkillConfigs";
inline constexpr std::string_view TutorialSequenceConfigs = "Configs/TutorialSequenceConfigs";
inline constexpr std::string_view TutorialSpeakerConfigs = "Configs/TutorialSpeakerConfigs";
inline constexpr std::string_view InitialStateConfigs = "Configs/InitialStateConfigs";
inline constexpr std::string_view IapProductConfigs = "Configs/IapProductConfigs";
inline constexpr std::string_view StoreListingConfigs = "Configs/StoreListingConfigs";
inline constexpr std::string_view PassConfigs = "Configs/PassConfigs";
inline constexpr std::string_view PassTierConfigs = "Configs/PassTierConfigs";
inline constexpr std::string_view PassTierRewardConfigs = "Configs/PassTierRewardConfigs";
inline constexpr std::string_view PassTrackConfigs = "Configs/PassTrackConfigs";
inline constexpr std::string_view PassWavePointConfigs = "Configs/PassWavePointConfigs";
inline constexpr std::string_view NewbieTrainingQuestConfigs = "Configs/NewbieTrainingQuestConfigs";
inline constexpr std::string_view MembershipConfigs = "Configs/MembershipConfigs";
inline constexpr std::string_view MembershipDailyRewardConfigs = "Configs/MembershipDailyRewardConfigs";
inline constexpr std::string_view BeginnerPackageConfigs = "Configs/BeginnerPackageConfigs";
inline constexpr std::string_view BeginnerPackageRewardConfigs = "Configs/BeginnerPackageRewardConfigs";
inline constexpr std::string_view FirstPurchaseConfigs = "Configs/FirstPurchaseConfigs";
// The five LuckyMinion tables are neighbours, at index 64 to 68 of AllConfigKeys. Their ticket
// icon is a sprite and not a table, so it stands with the other assets below the array.
inline constexpr std::string_view LuckyMinionEventConfigs = "Configs/LuckyMinionEventConfigs";
inline constexpr std::string_view LuckyMinionSlotConfigs = "Configs/LuckyMinionSlotConfigs";
inline constexpr std::string_view LuckyMinionProgressRewardConfigs = "Configs/LuckyMinionProgressRewardConfigs";
inline constexpr std::string_view LuckyMinionQuestConfigs = "Configs/LuckyMinionQuestConfigs";
inline constexpr std::string_view LuckyMinionPackageConfigs = "Configs/LuckyMinionPackageConfigs";
// The row types that match these five AncientWeapon tables are in AncientWeaponConfigs.h. Their
// TypeName is singular, "AncientWeaponListConfig" for this one, while the table name cut from the
// address ends in "Configs", so the two strings do not compare equal.
inline constexpr std::string_view AncientWeaponListConfigs = "Configs/AncientWeaponListConfigs";
// The price does not depend on the weapon: it comes from the row with Id 1, and further rows have
// no effect on it.
inline constexpr std::string_view AncientWeaponPurchaseConfigs = "Configs/AncientWeaponPurchaseConfigs";
// Rows are found by the id WeaponId x 10 + ParamOrder, so parameter 2 of weapon 3 is row 32.
// ParamOrder has to stay between 0 and 9: order 10 of weapon 3 would be 40, the same id as order 0
// of weapon 4.
inline constexpr std::string_view AncientWeaponUpgradeParamConfigs = "Configs/AncientWeaponUpgradeParamConfigs";
// Slots count from 0 and rows from 1, so the price of slot 0 is in row 1 and that of slot 2 in row
// 3.
inline constexpr std::string_view AncientWeaponSlotUnlockConfigs = "Configs/AncientWeaponSlotUnlockConfigs";
// One weapon can have several rows here, told apart by EffectKey, so the pair of weapon and key
// has to be unique for a lookup to have one answer. The three TechScale columns match the
// scaleBase, coeff and exp parameters of EvaluateBaseDamage.
inline constexpr std::string_view AncientWeaponEffectConfigs = "Configs/AncientWeaponEffectConfigs";
inline constexpr std::string_view SpecialShopPackageConfigs = "Configs/SpecialShopPackageConfigs";
inline constexpr std::string_view SpecialShopPackageRewardConfigs = "Configs/SpecialShopPackageRewardConfigs";
inline constexpr std::string_view SpecialShopPeriodicConfigs = "Configs/SpecialShopPeriodicConfigs";
inline constexpr std::string_view SpecialShopPeriodicRewardConfigs = "Configs/SpecialShopPeriodicRewardConfigs";
inline constexpr std::string_view LaunchingEventDataConfigs = "Configs/LaunchingEventDataConfigs";
inline constexpr std::string_view SkinConfigs = "Configs/SkinConfigs";
inline constexpr std::string_view BunkerSkinSkillConfigs = "Configs/BunkerSkinSkillConfigs";
inline constexpr std::string_view SkinSelectionBoxConfigs = "Configs/SkinSelectionBoxConfigs";
inline constexpr std::string_view SkinSelectionGroupConfigs = "Configs/SkinSelectionGroupConfigs";
inline constexpr std::string_view SkillResearchNodeConfigs = "Configs/SkillResearchNodeConfigs";
inline constexpr std::string_view SkillResearchSettingsConfigs = "Configs/SkillResearchSettingsConfigs";
inline constexpr std::string_view RandomBoxConfigs = "Configs/RandomBoxConfigs";
inline constexpr std::string_view RandomBoxEntryConfigs = "Configs/RandomBoxEntryConfigs";
inline constexpr std::string_view StageBoxDropConfigs = "Configs/StageBoxDropConfigs";
inline constexpr std::string_view StageBoxSettingsConfigs = "Configs/StageBoxSettingsConfigs";
// The nineteen Ark tables from here to ArkSettingsConfigs fill index 89 to 107 of AllConfigKeys.
// Several have a namesake without the prefix, such as StageConfigs, UnitConfigs and
// StageRewardConfigs, so leaving out "Ark" still compiles and points at another table.
inline constexpr std::string_view ArkStageConfigs = "Configs/ArkStageConfigs";
inline constexpr std::string_view ArkAtkConfigs = "Configs/ArkAtkConfigs";
inline constexpr std::string_view ArkBunkerAttackConfigs = "Configs/ArkBunkerAttackConfigs";
inline constexpr std::string_view ArkCardConfigs = "Configs/ArkCardConfigs";
inline constexpr std::string_view ArkModuleConfigs = "Configs/ArkModuleConfigs";
inline constexpr std::string_view ArkModuleBanConfigs = "Configs/ArkModuleBanConfigs";
inline constexpr std::string_view ArkUnitBanConfigs = "Configs/ArkUnitBanConfigs";
inline constexpr std::string_view ArkOptionConfigs = "Configs/ArkOptionConfigs";
inline constexpr std::string_view ArkCostConfigs = "Configs/ArkCostConfigs";
inline constexpr std::string_view ArkGachaConfigs = "Configs/ArkGachaConfigs";
inline constexpr std::string_view ArkStageRewardConfigs = "Configs/ArkStageRewardConfigs";
inline constexpr std::string_view ArkRankingRewardConfigs = "Configs/ArkRankingRewardConfigs";
inline constexpr std::string_view ArkRankingGroupConfigs = "Configs/ArkRankingGroupConfigs";
inline constexpr std::string_view ArkShopConfigs = "Configs/ArkShopConfigs";
inline constexpr std::string_view ArkPatrolConfigs = "Configs/ArkPatrolConfigs";
inline constexpr std::string_view ArkPackageConfigs = "Configs/ArkPackageConfigs";
inline constexpr std::string_view ArkUnitConfigs = "Configs/ArkUnitConfigs";
inline constexpr std::string_view ArkUnitSubSkillConfigs = "Configs/ArkUnitSubSkillConfigs";
inline constexpr std::string_view ArkSettingsConfigs = "Configs/ArkSettingsConfigs";
// Stands between the Ark and the Horde runs at index 108, far from EnemyConfigs at index 1 and
// BossSkillConfigs at index 47. Related tables are not always neighbours, so pick them by constant
// and not by a range of indexes.
inline constexpr std::string_view EnemySkillConfigs = "Configs/EnemySkillConfigs";
// The ten Horde tables fill index 109 to 118. HordeSettingsConfigs and HordeCombatSettingsConfigs
// are two tables, so a setting has to be looked for in the right one.
inline constexpr std::string_view HordeSettingsConfigs = "Configs/HordeSettingsConfigs";
inline constexpr std::string_view HordeThemeConfigs = "Configs/HordeThemeConfigs";
inline constexpr std::string_view HordeWaveRewardConfigs = "Configs/HordeWaveRewardConfigs";
inline constexpr std::string_view HordeRunRewardConfigs = "Configs/HordeRunRewardConfigs";
inline constexpr std::string_view HordeTierRewardConfigs = "Configs/HordeTierRewardConfigs";
inline constexpr std::string_view HordeCombatSettingsConfigs = "Configs/HordeCombatSettingsConfigs";
inline constexpr std::string_view HordeStageConfigs = "Configs/HordeStageConfigs";
inline constexpr std::string_view HordeWaveConfigs = "Configs/HordeWaveConfigs";
inline constexpr std::string_view HordeUpgradeConfigs = "Configs/HordeUpgradeConfigs";
inline constexpr std::string_view HordeEnemyDropConfigs = "Configs/HordeEnemyDropConfigs";
inline constexpr std::string_view TraitConfigs = "Configs/TraitConfigs";
inline constexpr std::string_view TraitSlotUnlockConfigs = "Configs/TraitSlotUnlockConfigs";
inline constexpr std::string_view TraitRerollCostConfigs = "Configs/TraitRerollCostConfigs";
// The last entry of AllConfigKeys, at index 122, which gives the array its size of 123. A further
// start-up table needs a constant, an entry and a higher size. An entry too many for the size does
// not compile, but a size raised without an entry does, and leaves an empty view at the end of the
// array.
inline constexpr std::string_view TraitGradeWeightConfigs = "Configs/TraitGradeWeightConfigs";

// Outside the load list: the effect scales are loaded by the pool set-up, and the Ark stage presets
// are never loaded.
inline constexpr std::string_view VfxScaleConfigs = "Configs/VfxScaleConfigs";
// This address and VfxScaleConfigs have the same "Configs/" shape as the loaded tables, so the
// shape does not tell whether a table is in AllConfigKeys. Code that walks the array meets neither
// of them.
inline constexpr std::string_view ArkStagePresetConfigs = "Configs/ArkStagePresetConfigs";

// Every table that start-up loads, in load, catalog and registration order.
inline constexpr std::array<std::string_view, 123> AllConfigKeys{
    SkillConfigs,
    EnemyConfigs,
    WaveConfigs,
    StageConfigs,
    GachaConfigs,
    PlayerConfigs,
    BoardConfigs,
    UnitConfigs,
    BountyConfigs,
    RelicConfigs,
    RelicUpgradeConfigs,
    DailyQuestConfigs,
    DailyQuestMilestoneConfigs,
    StaminaConfigs,
    ProfileConfigs,
    CurrencyDisplayConfigs,
    ProfileIconConfigs,
    ProfileFrameConfigs,
    SkillLevelConfigs,
    SkillUpgradeCostConfigs,
    UnitLevelConfigs,
    UnitInGameUpgradeConfigs,
    UnitSpawnOffsetConfigs,
    SkillElementUpgradeConfigs,
    SummonProbabilityUpgradeConfigs,
    UnitLevelEffectConfigs,
    UnitSubSkillConfigs,
    ShopGlobalConfigs,
    DailyShopItemPoolConfigs,
    RelicGachaConfigs,
    SkillGachaCostConfigs,
    SkillGachaGradeCountConfigs,
    SkillGachaItemConfigs,
    ReinforcementStoneShopConfigs,
    GoldShopConfigs,
    EventShopConfigs,
    StageRewardConfigs,
    SeasonRankingRewardConfigs,
    StageDialogueConfigs,
    WaveMilestoneRewardConfigs,
    CurrencyDescriptorConfigs,
    GlossaryConfigs,
    EffectQualityConfigs,
    EffectQualitySkipConfigs,
    AudioConfigs,
    HapticConfigs,
    LocalizationConfigs,
    BossSkillConfigs,
    TutorialSequenceConfigs,
    TutorialSpeakerConfigs,
    InitialStateConfigs,
    IapProductConfigs,
    StoreListingConfigs,
    PassConfigs,
    PassTierConfigs,
    PassTierRewardConfigs,
    PassTrackConfigs,
    PassWavePointConfigs,
    NewbieTrainingQuestConfigs,
    MembershipConfigs,
    MembershipDailyRewardConfigs,
    BeginnerPackageConfigs,
    BeginnerPackageRewardConfigs,
    FirstPurchaseConfigs,
    LuckyMinionEventConfigs,
    LuckyMinionSlotConfigs,
    LuckyMinionProgressRewardConfigs,
    LuckyMinionQuestConfigs,
    LuckyMinionPackageConfigs,
    AncientWeaponListConfigs,
    AncientWeaponPurchaseConfigs,
    AncientWeaponUpgradeParamConfigs,
    AncientWeaponSlotUnlockConfigs,
    AncientWeaponEffectConfigs,
    SpecialShopPackageConfigs,
    SpecialShopPackageRewardConfigs,
    SpecialShopPeriodicConfigs,
    SpecialShopPeriodicRewardConfigs,
    LaunchingEventDataConfigs,
    SkinConfigs,
    BunkerSkinSkillConfigs,
    SkinSelectionBoxConfigs,
    SkinSelectionGroupConfigs,
    SkillResearchNodeConfigs,
    SkillResearchSettingsConfigs,
    RandomBoxConfigs,
    RandomBoxEntryConfigs,
    StageBoxDropConfigs,
    StageBoxSettingsConfigs,
    ArkStageConfigs,
    ArkAtkConfigs,
    ArkBunkerAttackConfigs,
    ArkCardConfigs,
    ArkModuleConfigs,
    ArkModuleBanConfigs,
    ArkUnitBanConfigs,
    ArkOptionConfigs,
    ArkCostConfigs,
    ArkGachaConfigs,
    ArkStageRewardConfigs,
    ArkRankingRewardConfigs,
    ArkRankingGroupConfigs,
    ArkShopConfigs,
    ArkPatrolConfigs,
    ArkPackageConfigs,
    ArkUnitConfigs,
    ArkUnitSubSkillConfigs,
    ArkSettingsConfigs,
    EnemySkillConfigs,
    HordeSettingsConfigs,
    HordeThemeConfigs,
    HordeWaveRewardConfigs,
    HordeRunRewardConfigs,
    HordeTierRewardConfigs,
    HordeCombatSettingsConfigs,
    HordeStageConfigs,
    HordeWaveConfigs,
    HordeUpgradeConfigs,
    HordeEnemyDropConfigs,
    TraitConfigs,
    TraitSlotUnlockConfigs,
    TraitRerollCostConfigs,
    TraitGradeWeightConfigs,
};

// From here on the values follow no common pattern: some have a folder, while others, like this
// one, are a bare name. A value cannot be worked out from the name of its constant, and has to
// match the asset's address letter for letter.
inline constexpr std::string_view LobbyTabActive = "btn_navigation_active";
inline constexpr std::string_view LobbyTabInactive = "btn_navigation_inactive";
// The underscore in the constant stands where the address has its slash. In EnemyShadow below,
// "UI_" is part of a bare name and not a folder.
inline constexpr std::string_view Ui_CurrencyTooltipPopup = "UI/CurrencyTooltipPopup";
inline constexpr std::string_view EnemyShadow = "UI_shadow";
inline constexpr std::string_view LuckyMinionTicketIcon = "Sprites/LuckyMinionTicket";
inline constexpr std::string_view PlayerPrefab = "Prefabs/Player";
// The address ends in "VFX" in capitals, while the constants write Vfx.
inline constexpr std::string_view LaserLineVfx = "Prefabs/LaserLineVFX";
inline constexpr std::string_view ArkLobbyBattleStagePrefab = "Prefabs/ArkLobbyBattleStage";
inline constexpr std::string_view ArkIntroStagePrefab = "Prefabs/ArkIntroStage";
inline constexpr std::string_view UnitCombatPreviewStagePrefab = "Prefabs/UnitCombatPreviewStage";
// The views and effects of the ancient weapons share the folder "AncientWeapon/". The view
// addresses end in "View", and the effect files start with "VFX_AW_" except for the brittle one.
inline constexpr std::string_view AncientWeaponPrismView = "AncientWeapon/PrismView";
inline constexpr std::string_view AncientWeaponCollectorView = "AncientWeapon/CollectorView";
inline constexpr std::string_view AncientWeaponSmtmDebuffVfx = "AncientWeapon/VFX_AW_SMTM_Debuff";
// The trail and the hit effect come in three variants that end in Fire, Ice and Elec, six
// constants in all. The addresses write "MonoChrome" with a capital C and the constants do not, so
// a value typed after the constant's name would be a different string.
inline constexpr std::string_view AncientWeaponMonochromeTrailFire = "AncientWeapon/VFX_AW_MonoChrome_Trail_Fire";
inline constexpr std::string_view AncientWeaponMonochromeTrailIce = "AncientWeapon/VFX_AW_MonoChrome_Trail_Ice";
inline constexpr std::string_view AncientWeaponMonochromeTrailElec = "AncientWeapon/VFX_AW_MonoChrome_Trail_Elec";
inline constexpr std::string_view AncientWeaponMonochromeHitFire = "AncientWeapon/VFX_AW_MonoChrome_Hit_Fire";
inline constexpr std::string_view AncientWeaponMonochromeHitIce = "AncientWeapon/VFX_AW_MonoChrome_Hit_Ice";
inline constexpr std::string_view AncientWeaponMonochromeHitElec = "AncientWeapon/VFX_AW_MonoChrome_Hit_Elec";
inline constexpr std::string_view AncientWeaponMicroView = "AncientWeapon/MicroView";
// Has "VFX_Debuff_" where the other effects of this folder have "VFX_AW_", and yet is not in the
// "Prefabs/Debuff/" folder of the DebuffVfx constants.
inline constexpr std::string_view AncientWeaponMicroBrittleVfx = "AncientWeapon/VFX_Debuff_Brittle";
inline constexpr std::string_view AncientWeaponOmegaView = "AncientWeapon/OmegaView";
inline constexpr std::string_view AncientWeaponOmegaHitVfx = "AncientWeapon/VFX_AW_Omega_Hit";
inline constexpr std::string_view AncientWeaponAegisShieldVfx = "AncientWeapon/VFX_AW_Aegis_Shield";
// Two folders deep. FromAddressableKey searches from the end, so it would give "AudioSource" here
// and not "Audio/AudioSource".
inline constexpr std::string_view AudioSourcePrefab = "Prefabs/Audio/AudioSource";
// The address has an underscore after "Ark", unlike those of the two Ark stage prefabs above.
inline constexpr std::string_view ArkAimIndicator = "Prefabs/Ark_AimIndicator";
// A bare name without a folder, unlike EnemySpawnVfx below, which is under "Prefabs/VFX/".
inline constexpr std::string_view PiercingLaserStartVfx = "VFX_C2_Laser";
inline constexpr std::string_view EnemySpawnVfx = "Prefabs/VFX/VFX_Enemy_Spawn";
// The Research assets down to ResearchFireFieldZonePrefab are bare names, except for the black
// hole zone. The short codes inside them, such as A3 or C4, belong to the address and cannot be
// left out.
inline constexpr std::string_view ResearchPeriodicBlastVfx = "VFX_A3_Explo";
// The same text as GroundZonePrefix followed by "IceBlackhole", so GroundZone("IceBlackhole")
// builds this address too. If the prefix changes, this constant has to change with it.
inline constexpr std::string_view ResearchBlackholeZonePrefab = "Prefabs/GroundZone_IceBlackhole";
inline constexpr std::string_view ResearchRearConeVfx = "VFX_A5_Ice_Hit";
// The head, charging and trail assets are loaded by three separate addresses that share the front
// "VFX_C4_Elec_". Changing one of them does not change the others.
inline constexpr std::string_view ResearchOrbVolleyHeadPrefab = "VFX_C4_Elec_Head";
inline constexpr std::string_view ResearchOrbVolleyChargingVfx = "VFX_C4_Elec_Charging";
inline constexpr std::string_view ResearchOrbVolleyTrailVfx = "VFX_C4_Elec_Trail";
inline constexpr std::string_view ResearchStrikePullVfx = "VFX_C5_Thunder_Gravitation";
inline constexpr std::string_view ResearchNearbyStrikeVfx = "VFX_C6_Chain_Lightning";
// Named a zone, but the address does not start with GroundZonePrefix, so GroundZone cannot build
// it from any element id.
inline constexpr std::string_view ResearchFireFieldZonePrefab = "VFX_B6_Nuclear_Area";
// The eight debuff effects share a folder, but their file names follow no rule: slow is
// "DisruptionDebuff", burn is "Ignition" and electrocute is "ParalysisDebuff". An address cannot
// be built from the name of the debuff, so a new debuff effect needs a constant of its own.
inline constexpr std::string_view DebuffVfxSlow = "Prefabs/Debuff/DisruptionDebuff";
inline constexpr std::string_view DebuffVfxStun = "Prefabs/Debuff/StunEffect";
inline constexpr std::string_view DebuffVfxBurn = "Prefabs/Debuff/Ignition";
inline constexpr std::string_view DebuffVfxFreeze = "Prefabs/Debuff/FreezeEffect";
inline constexpr std::string_view DebuffVfxFrostbite = "Prefabs/Debuff/VFX_Debuff_Frostbite";
inline constexpr std::string_view DebuffVfxBlind = "Prefabs/Debuff/VFX_Debuff_Blindness";
inline constexpr std::string_view DebuffVfxElectrocute = "Prefabs/Debuff/ParalysisDebuff";
// Scorch and burn are two effects: this one is the fire vulnerability asset, while burn uses
// "Ignition".
inline constexpr std::string_view DebuffVfxScorch = "Prefabs/Debuff/VFX_Debuff_Fire_Vulnerability";

// The underscore at the end belongs to the prefix, as GroundZone joins the id with nothing
// between: the id "Fire" gives "Prefabs/GroundZone_Fire". An empty id gives the bare prefix back
// and not an empty address.
inline constexpr std::string_view GroundZonePrefix = "Prefabs/GroundZone_";
inline constexpr std::string_view SkillCellBackgroundPrefix = "Sprites/UI/SkillCellBackground_";
// The space between "level" and "frame" is part of the address. With the first suffix, grade 1
// gives "UI_minion_level frame_common".
inline constexpr std::string_view SkillGradeFramePrefix = "UI_minion_level frame_";
// The frame suffixes of grades 1 to 6.
inline constexpr std::array<std::string_view, 6> SkillGradeFrameSuffixes{"common", "high",      "rare",
                                                                         "epic",   "legendary", "unique"};

// The ground zone template of an element, by the element's id text.
std::string GroundZone(std::string_view elementId);
// Writes the grade as a plain decimal number behind the prefix, so grade 3 gives
// "Sprites/UI/SkillCellBackground_3". There is no range test as in SkillGradeFrame, so an empty
// result cannot serve here as a sign of an unknown grade.
std::string SkillCellBackground(std::int32_t grade);
// Callers pass a grade from 1 to 6; any other grade has no frame and gives an empty address.
std::string SkillGradeFrame(std::int32_t grade);

} // namespace AddressableKeys

namespace ChartingTableNames {
// The text after the address's last "/"; an address without one is its own name.
std::string FromAddressableKey(std::string_view addressableKey);
} // namespace ChartingTableNames

} // namespace Quellmark
