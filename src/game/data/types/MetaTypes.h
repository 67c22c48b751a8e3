#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// The enumerations of the meta game, quests, shop, passes and interface. Rewards, costs and currencies
// all name their kind with StageRewardType.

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

enum class DailyQuestTrackingType : std::int32_t
{
    Login = 0,
    GamePlay = 1,
    DailyShopPurchase = 2,
    SkillGacha = 3,
    SkillEnhance = 4,
    MonsterKill = 5,
    BossKill = 6,
    UnitSummon = 7,
    RelicGacha = 8,
    RelicEnhance = 9,
    AdWatch = 10,
};
ENGINE_ENUM_NAMES(DailyQuestTrackingType, Login, GamePlay, DailyShopPurchase, SkillGacha, SkillEnhance, MonsterKill,
                  BossKill, UnitSummon, RelicGacha, RelicEnhance, AdWatch)

// The daily kinds keep their numbers; the newbie-only kinds follow.
enum class NewbieQuestTrackingType : std::int32_t
{
    Login = 0,
    GamePlay = 1,
    DailyShopPurchase = 2,
    SkillGacha = 3,
    SkillEnhance = 4,
    MonsterKill = 5,
    BossKill = 6,
    UnitSummon = 7,
    RelicGacha = 8,
    RelicEnhance = 9,
    AdWatch = 10,
    LoginDays = 11,
    StageReach = 12,
    SkillElementUpgrade = 13,
    UnitUpgrade = 14,
    SkillCraft = 15,
    SummonProbabilityUpgrade = 16,
    UnitEnhance = 17,
    StageWaveClear = 18,
};
ENGINE_ENUM_NAMES(NewbieQuestTrackingType, Login, GamePlay, DailyShopPurchase, SkillGacha, SkillEnhance, MonsterKill,
                  BossKill, UnitSummon, RelicGacha, RelicEnhance, AdWatch, LoginDays, StageReach, SkillElementUpgrade,
                  UnitUpgrade, SkillCraft, SummonProbabilityUpgrade, UnitEnhance, StageWaveClear)

enum class PassProgressType : std::int32_t
{
    WaveSum = 0,
    MissionPoint = 1,
    WaveRunPoint = 2,
    KillPoint = 3,
    ArkStageProgress = 4,
    EntryPoint = 5,
};
ENGINE_ENUM_NAMES(PassProgressType, WaveSum, MissionPoint, WaveRunPoint, KillPoint, ArkStageProgress, EntryPoint)

enum class PassResetType : std::int32_t
{
    Permanent = 0,
    Season = 1,
};
ENGINE_ENUM_NAMES(PassResetType, Permanent, Season)

enum class PassUnlockMethod : std::int32_t
{
    Free = 0,
    Gem = 1,
    Iap = 2,
};
ENGINE_ENUM_NAMES(PassUnlockMethod, Free, Gem, Iap)

// There is no 0.
enum class MembershipTier : std::int32_t
{
    Vip = 1,
    Vvip = 2,
};
ENGINE_ENUM_NAMES(MembershipTier, Vip, Vvip)

enum class ShopSectionKind : std::int32_t
{
    Reinforcement = 0,
    Gold = 1,
    Gem = 2,
};
ENGINE_ENUM_NAMES(ShopSectionKind, Reinforcement, Gold, Gem)

// The ranking board being shown and requested.
enum class RankType : std::int32_t
{
    Season = 0,
    Total = 1,
    Best = 2,
};
ENGINE_ENUM_NAMES(RankType, Season, Total, Best)

// How a red-dot badge displays.
enum class RedDotType : std::int32_t
{
    Default = 0,
    Number = 1,
    New = 2,
};
ENGINE_ENUM_NAMES(RedDotType, Default, Number, New)

// 3 is not used.
enum class TutorialStepType : std::int32_t
{
    Dialogue = 0,
    Highlight = 1,
    Pointer = 2,
    WaitSeconds = 4,
    WaitSignal = 5,
    CompleteFlag = 6,
    HideOverlays = 7,
    SetActionBarSlot = 8,
    ForceGachaResults = 9,
    ForceMergeResult = 10,
    PauseWaveAt = 11,
    ResumeWave = 12,
    LockWaveAdvance = 13,
    UnlockWaveAdvance = 14,
    SpawnTutorialEnemy = 15,
    GrantMineral = 16,
    GuidedAction = 17,
    GrantGas = 18,
    WaitWorldTargetVisible = 19,
    ForceSkillGachaResult = 20,
    PlayUiAnimation = 21,
};
ENGINE_ENUM_NAMES(TutorialStepType, Dialogue, Highlight, Pointer, WaitSeconds, WaitSignal, CompleteFlag, HideOverlays,
                  SetActionBarSlot, ForceGachaResults, ForceMergeResult, PauseWaveAt, ResumeWave, LockWaveAdvance,
                  UnlockWaveAdvance, SpawnTutorialEnemy, GrantMineral, GuidedAction, GrantGas, WaitWorldTargetVisible,
                  ForceSkillGachaResult, PlayUiAnimation)

enum class TutorialDialogAnchor : std::int32_t
{
    Default = 0,
    Top = 1,
};
ENGINE_ENUM_NAMES(TutorialDialogAnchor, Default, Top)

} // namespace Quellmark
