/*
 * Defines the rows of an Ark battle, from stages and the bunker to cards and modules, plus the
 * rows whose numbers replace those of a unit or sub-skill. Each row names itself through TypeName
 * and hands its fields by reference to a visitor in Describe. The fields declared here start as
 * zero, false or empty text and stay so until something writes to them. The ApplyTo functions
 * merge an Ark row and a base row into a new one and leave both inputs unchanged. They do not
 * compare ids, so the caller has to pair rows that belong together.
 */
#pragma once

#include "game/data/configs/UnitConfigs.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/EnemyTypes.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/UnitTypes.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// The kind of an Ark card (no 0).
enum class ArkCardType : std::int32_t
{
    // Counting starts at 1, so a card row whose type was never filled in holds 0, which matches
    // none of these three.
    Common = 1,
    Promotion = 2,
    Chain = 3,
};
// The enumerators are listed here a second time by hand, so one added or renamed above has to be
// changed here as well.
ENGINE_ENUM_NAMES(ArkCardType, Common, Promotion, Chain)

// What one effect of an Ark card does, on the bunker (target 0) or on a unit. Grants of unit sub-skills
// are 50 to 59; sub-skill overrides are 200 to 1299 with the last two digits below 50, the rest of a
// unit's hundred acts on the unit itself.
enum class ArkCardEffectType : std::int32_t
{
    // Zero is a real effect and not an empty value: a zero-initialized variable of this type reads
    // as a damage increase. The numbers are written out, so a new entry can take a gap such as 25
    // or 107 without moving the others.
    CommonIncreaseDamage = 0,
    CommonDecreaseDamage = 1,
    CommonIncreaseAttackSpeed = 2,
    CommonDecreaseCooltime = 3,
    CommonIncreaseCooltime = 4,
    CommonAddKnockback = 5,
    CommonIncreaseKnockback = 6,
    UnitIncreaseMoveSpeed = 20,
    UnitIncreaseSkillRange = 21,
    UnitDecreaseManaAmount = 22,
    UnitIncreaseManaAmount = 23,
    UnitIncreaseStunDuration = 24,
    UnitAddCriticalChance = 26,
    UnitIncreaseAttackSpeed = 27,
    UnitGrantSubSkill = 50,
    BunkerIncreaseProjectileCount = 100,
    BunkerDecreaseProjectileCount = 101,
    BunkerAddAuxiliaryProjectile = 102,
    BunkerIncreasePenetration = 103,
    BunkerIncreaseSteampackDuration = 104,
    BunkerDecreaseSteampackTrigger = 105,
    BunkerEnableSteampack = 106,
    BunkerIncreaseProjectileCountOnly = 108,
    BunkerIncreasePenetrationBasic = 109,
    BunkerAddAuxiliaryOnHit = 111,
    BunkerAddProjectileReflection = 113,
    // The last two digits are 50, but the split at 50 does not apply here, because that rule
    // starts at 200; 150 still belongs to the bunker.
    BunkerIncreaseProjectileSpeed = 150,
    TorchAddSteampackProbability = 200,
    AssassinAddTripleThrowProbability = 300,
    // An example of the split within one hundred: 350 % 100 is 50, so this acts on the unit
    // itself, while 300 leaves 0 and overrides a sub-skill.
    AssassinScaleProjectileSize = 350,
    MedicAddBunkerHealPercent = 500,
    MedicAddBunkerHealProbability = 501,
    MedicScaleManaRestoreAmount = 502,
    MedicAddManaRestoreProbability = 503,
    MindControlAddMindDominateAttackSpeed = 601,
    MindControlScaleVoidlingDamage = 650,
    MindControlScaleVoidlingSpeed = 651,
    MindControlScaleVoidlingHp = 652,
    MindControlScaleVoidlingRange = 653,
    BerserkerAddVitalStrikePercent = 700,
    BerserkerScaleBerserkBoost = 701,
    BerserkerAddBerserkProbability = 702,
    GuardianAddShieldGrantProbability = 800,
    GuardianScalePatrolRange = 850,
    VoltmanAddElectrocuteProbability = 900,
    VoltmanDecreaseStormTickInterval = 950,
    SnowbeeAddIcicleBurstDamageMultiplier = 1000,
    // With four digits the hundred is the first two: 1050 / 100 is 10 and the rest is 50, so this
    // shares a hundred with 1000 but falls on the side of the unit itself.
    SnowbeeAddSlowRatio = 1050,
    SnowbeeAddSnowballCount = 1051,
    RocketmanAddScorchMultiplier = 1100,
    RocketmanScaleExplosionRadius = 1150,
    RocketmanAddSplitCount = 1151,
    // This is the last hundred of the range; an entry of 1300 or more would lie outside the limits
    // given above.
    KeycatScaleClawDamage = 1200,
};
// The names follow the order of the enum but not its numbers, so jumps such as 27 to 50 or 350 to
// 500 do not show here. Compare by name when adding one.
ENGINE_ENUM_NAMES(ArkCardEffectType, CommonIncreaseDamage, CommonDecreaseDamage, CommonIncreaseAttackSpeed,
                  CommonDecreaseCooltime, CommonIncreaseCooltime, CommonAddKnockback, CommonIncreaseKnockback,
                  UnitIncreaseMoveSpeed, UnitIncreaseSkillRange, UnitDecreaseManaAmount, UnitIncreaseManaAmount,
                  UnitIncreaseStunDuration, UnitAddCriticalChance, UnitIncreaseAttackSpeed, UnitGrantSubSkill,
                  BunkerIncreaseProjectileCount, BunkerDecreaseProjectileCount, BunkerAddAuxiliaryProjectile,
                  BunkerIncreasePenetration, BunkerIncreaseSteampackDuration, BunkerDecreaseSteampackTrigger,
                  BunkerEnableSteampack, BunkerIncreaseProjectileCountOnly, BunkerIncreasePenetrationBasic,
                  BunkerAddAuxiliaryOnHit, BunkerAddProjectileReflection, BunkerIncreaseProjectileSpeed,
                  TorchAddSteampackProbability, AssassinAddTripleThrowProbability, AssassinScaleProjectileSize,
                  MedicAddBunkerHealPercent, MedicAddBunkerHealProbability, MedicScaleManaRestoreAmount,
                  MedicAddManaRestoreProbability, MindControlAddMindDominateAttackSpeed, MindControlScaleVoidlingDamage,
                  MindControlScaleVoidlingSpeed, MindControlScaleVoidlingHp, MindControlScaleVoidlingRange,
                  BerserkerAddVitalStrikePercent, BerserkerScaleBerserkBoost, BerserkerAddBerserkProbability,
                  GuardianAddShieldGrantProbability, GuardianScalePatrolRange, VoltmanAddElectrocuteProbability,
                  VoltmanDecreaseStormTickInterval, SnowbeeAddIcicleBurstDamageMultiplier, SnowbeeAddSlowRatio,
                  SnowbeeAddSnowballCount, RocketmanAddScorchMultiplier, RocketmanScaleExplosionRadius,
                  RocketmanAddSplitCount, KeycatScaleClawDamage)

// What an Ark module does.
enum class ArkModuleEffectType : std::int32_t
{
    // A zero-initialized module row therefore has no effect, unlike ArkCardEffectType, where 0
    // already is one.
    None = 0,
    IceElementDamageBonus = 1,
    AttackToHealthBonus = 2,
    TimeBasedDamageBonus = 3,
    SuicideEnemyDamageReduction = 4,
    StageStartCardSelection = 5,
    ArkGemRewardBonus = 6,
    CardCountAttackBonus = 7,
    LowHealthCardSelection = 8,
    HealthThresholdManaRestore = 9,
    SpecialGachaCostCap = 10,
    GachaGoldBonus = 11,
    StatUpgradeGoldCostCap = 12,
    EliteHealthReduction = 13,
    EliteEnemyDamageReduction = 14,
    PeriodicEnemyDamage = 15,
    TimedRandomUnitManaBonus = 16,
    HealOnKillChance = 17,
    NormalGachaExtraCardChance = 18,
    NormalEnemyCountReduction = 19,
    StartBattleMaxHealthBonus = 20,
    EnemyShieldDamageBonus = 21,
    FireElementDamageBonus = 22,
    LowHealthDamageBonus = 23,
    VoidElementDamageBonus = 24,
    ModuleCountDamageBonus = 25,
    PhysicalElementDamageBonus = 26,
    ThunderElementDamageBonus = 27,
    PeriodicHealthRegen = 28,
    TimedImmunityBonus = 29,
    BunkerDamageReduction = 30,
    TimedRandomUnitsDamageBonus = 31,
    ArkGoldRewardBonus = 32,
    PeriodicEnemySlowdown = 33,
    PeriodicCardSelection = 34,
    GachaExtraSlot = 35,
    SupportUnitPerformanceBonus = 36,
    ModuleGainGemBonus = 37,
    NormalGachaCostReduction = 38,
    // The values run from 0 to 39 without a gap, so the next free number is 40.
    PatrolBonus = 39,
};
ENGINE_ENUM_NAMES(ArkModuleEffectType, None, IceElementDamageBonus, AttackToHealthBonus, TimeBasedDamageBonus,
                  SuicideEnemyDamageReduction, StageStartCardSelection, ArkGemRewardBonus, CardCountAttackBonus,
                  LowHealthCardSelection, HealthThresholdManaRestore, SpecialGachaCostCap, GachaGoldBonus,
                  StatUpgradeGoldCostCap, EliteHealthReduction, EliteEnemyDamageReduction, PeriodicEnemyDamage,
                  TimedRandomUnitManaBonus, HealOnKillChance, NormalGachaExtraCardChance, NormalEnemyCountReduction,
                  StartBattleMaxHealthBonus, EnemyShieldDamageBonus, FireElementDamageBonus, LowHealthDamageBonus,
                  VoidElementDamageBonus, ModuleCountDamageBonus, PhysicalElementDamageBonus, ThunderElementDamageBonus,
                  PeriodicHealthRegen, TimedImmunityBonus, BunkerDamageReduction, TimedRandomUnitsDamageBonus,
                  ArkGoldRewardBonus, PeriodicEnemySlowdown, PeriodicCardSelection, GachaExtraSlot,
                  SupportUnitPerformanceBonus, ModuleGainGemBonus, NormalGachaCostReduction, PatrolBonus)

// One Ark stage.
struct ArkStageConfig
{
    // This belongs to the type and not to a row: it takes no room in an object, and Describe does
    // not pass it to the visitor.
    static constexpr std::string_view TypeName = "ArkStageConfig";
    std::int32_t Id = 0;
    // Both coefficients default to 0 and not to a neutral 1, so used as factors they would turn an
    // unfilled row's results into zero instead of leaving them unscaled.
    float HpCoefficient = 0;
    float AttackCoefficient = 0;
    // These three texts are passed on whole. The struct neither splits them nor compares their
    // number of entries, so both are left to the code that reads the row.
    std::string EnemyIds;
    std::string EnemyCounts;
    std::string SpawnIntervals;
    std::string EliteEnemyIds;
    std::string EliteEnemyCounts;
    std::string EliteSpawnTimes;
    float TimeLimit = 0;
    // Rewards come as two fixed slots of a type and an amount, so a third one needs new members
    // and new lines in Describe. The braces set the type to numeric 0, whatever the enum calls
    // that value.
    StageRewardType RewardType1 = {};
    std::int32_t RewardAmount1 = 0;
    StageRewardType RewardType2 = {};
    std::int32_t RewardAmount2 = 0;
    float CameraOrthographicSize = 0;
    float CameraPositionY = 0;
    float SpawnRadiusOverride = 0;
    SpawnPatternType SpawnPattern = {};

    // Calls the visitor once per field with a name and a reference to the member, so the same list
    // serves to read a row or to fill it. The method is not const and cannot be called on a const
    // row. A member left out here would keep its default when a visitor fills the row.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        // The text is the key the visitor sees, and it is not tied to the member: renaming the
        // member alone keeps the key, while changing the text alters what a visitor has to match.
        v("Id", Id);
        v("HpCoefficient", HpCoefficient);
        v("AttackCoefficient", AttackCoefficient);
        v("EnemyIds", EnemyIds);
        v("EnemyCounts", EnemyCounts);
        v("SpawnIntervals", SpawnIntervals);
        v("EliteEnemyIds", EliteEnemyIds);
        v("EliteEnemyCounts", EliteEnemyCounts);
        v("EliteSpawnTimes", EliteSpawnTimes);
        v("TimeLimit", TimeLimit);
        v("RewardType1", RewardType1);
        v("RewardAmount1", RewardAmount1);
        v("RewardType2", RewardType2);
        v("RewardAmount2", RewardAmount2);
        v("CameraOrthographicSize", CameraOrthographicSize);
        v("CameraPositionY", CameraPositionY);
        v("SpawnRadiusOverride", SpawnRadiusOverride);
        v("SpawnPattern", SpawnPattern);
    }
};

// A spawn preset of an Ark stage. Its asset type exists, but no config key names its table, so the
// game never loads it.
struct ArkStagePresetConfig
{
    static constexpr std::string_view TypeName = "ArkStagePresetConfig";
    std::int32_t Id = 0;
    // These repeat three fields of ArkStageConfig without a common base, so a change there does
    // not reach this struct. A stage row has no field that refers to a preset.
    std::string EnemyIds;
    std::string EnemyCounts;
    std::string SpawnIntervals;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("EnemyIds", EnemyIds);
        v("EnemyCounts", EnemyCounts);
        v("SpawnIntervals", SpawnIntervals);
    }
};

// The bunker's attack and hit points per upgrade level.
struct ArkAtkConfig
{
    static constexpr std::string_view TypeName = "ArkAtkConfig";
    std::int32_t Id = 0;
    // Attack and hit points share one Id, so within this table they cannot be given separate
    // levels.
    std::int32_t TechPower = 0;
    std::int32_t BunkerHp = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("TechPower", TechPower);
        v("BunkerHp", BunkerHp);
    }
};

// The bunker weapon of an Ark battle.
struct ArkBunkerAttackConfig
{
    static constexpr std::string_view TypeName = "ArkBunkerAttackConfig";
    std::int32_t Id = 0;
    // An unfilled row has an interval of 0, so code that divides by it depends on the row having
    // been filled first.
    float AttackInterval = 0;
    float Range = 0;
    float ProjectileSpeed = 0;
    std::int32_t ProjectileCount = 0;
    float FanAngle = 0;
    std::int32_t PierceCount = 0;
    // The flag and the two area numbers are independent. Describe passes the radius and ratio even
    // when the flag is false, so a nonzero radius alone does not show that area damage is on.
    bool IsAreaDamage = false;
    float AreaRadius = 0;
    float AreaDamageRatio = 0;
    // The member has the same name as its type. The qualified name keeps the two apart, since
    // inside this struct a plain AimMode means the member.
    Quellmark::AimMode AimMode = {};
    std::string ProjectilePrefabAddressable;
    std::string ImpactEffectAddressable;
    std::string MuzzleEffectAddressable;
    std::string CasingEffectAddressable;
    std::string PenetrationEffectAddressable;
    float KnockbackPower = 0;
    std::string SfxId;
    std::int32_t SteampackTriggerShots = 0;
    std::int32_t SteampackDurationShots = 0;
    // The steampack has its own muzzle, projectile and sound texts, plus a loop effect without a
    // normal counterpart. It has none for impact, casing or penetration.
    std::string SteampackLoopEffectAddressable;
    std::string SteampackMuzzleEffectAddressable;
    std::string SteampackProjectilePrefabAddressable;
    std::string SteampackSfxId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("AttackInterval", AttackInterval);
        v("Range", Range);
        v("ProjectileSpeed", ProjectileSpeed);
        v("ProjectileCount", ProjectileCount);
        v("FanAngle", FanAngle);
        v("PierceCount", PierceCount);
        v("IsAreaDamage", IsAreaDamage);
        v("AreaRadius", AreaRadius);
        v("AreaDamageRatio", AreaDamageRatio);
        v("AimMode", AimMode);
        v("ProjectilePrefabAddressable", ProjectilePrefabAddressable);
        v("ImpactEffectAddressable", ImpactEffectAddressable);
        v("MuzzleEffectAddressable", MuzzleEffectAddressable);
        v("CasingEffectAddressable", CasingEffectAddressable);
        v("PenetrationEffectAddressable", PenetrationEffectAddressable);
        v("KnockbackPower", KnockbackPower);
        v("SfxId", SfxId);
        v("SteampackTriggerShots", SteampackTriggerShots);
        v("SteampackDurationShots", SteampackDurationShots);
        v("SteampackLoopEffectAddressable", SteampackLoopEffectAddressable);
        v("SteampackMuzzleEffectAddressable", SteampackMuzzleEffectAddressable);
        v("SteampackProjectilePrefabAddressable", SteampackProjectilePrefabAddressable);
        v("SteampackSfxId", SteampackSfxId);
    }
};

// One card.
struct ArkCardConfig
{
    static constexpr std::string_view TypeName = "ArkCardConfig";
    std::int32_t Id = 0;
    std::string NameKey;
    std::string DescriptionKey;
    ArkCardType CardType = {};
    // The default is not neutral: target 0 is the bunker, so a card without a unit id aims there.
    std::int32_t TargetUnitId = 0;
    // A card can carry several effects, so this is text and not an ArkCardEffectType. The visitor
    // receives a plain string, and a wrong entry goes unnoticed until the text is converted.
    std::string EffectTypes;
    std::string EffectValues;
    std::int32_t Weight = 0;
    std::int32_t MaxCount = 0;
    std::int32_t CardRank = 0;
    // The link runs from a card to its parents; finding the cards that follow from one means
    // searching the other rows for its id.
    std::string ParentCardIds;
    std::string IconAddressable;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("NameKey", NameKey);
        v("DescriptionKey", DescriptionKey);
        v("CardType", CardType);
        v("TargetUnitId", TargetUnitId);
        v("EffectTypes", EffectTypes);
        v("EffectValues", EffectValues);
        v("Weight", Weight);
        v("MaxCount", MaxCount);
        v("CardRank", CardRank);
        v("ParentCardIds", ParentCardIds);
        v("IconAddressable", IconAddressable);
    }
};

// One module, a passive effect of the season.
struct ArkModuleConfig
{
    static constexpr std::string_view TypeName = "ArkModuleConfig";
    std::int32_t Id = 0;
    std::string NameKey;
    std::string DescriptionKey;
    // A module has exactly one effect, typed as the enum, where a card holds a text of several. A
    // second effect would need another member.
    ArkModuleEffectType EffectType = {};
    // Still text although the effect is single, which leaves room for more than one number per
    // effect.
    std::string EffectValues;
    std::int32_t Weight = 0;
    std::string IconAddressable;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("NameKey", NameKey);
        v("DescriptionKey", DescriptionKey);
        v("EffectType", EffectType);
        v("EffectValues", EffectValues);
        v("Weight", Weight);
        v("IconAddressable", IconAddressable);
    }
};

// Ark values of a unit: the numbers of its skill and upgrade, by the unit's id.
struct ArkUnitConfig : UnitSkillValues
{
    // The numbers sit in the base class so that ApplyTo can assign them in one step. A field added
    // to UnitSkillValues reaches the merged row without a change to ApplyTo.
    static constexpr std::string_view TypeName = "ArkUnitConfig";
    // Declared outside the base, so the assignment in ApplyTo does not carry it into the merged
    // row.
    std::int32_t Id = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        // The inherited fields reach the visitor after Id, through the base class's own list, so a
        // new base field has to be listed there and not here.
        DescribeSkillValues(v);
    }
};

// Ark values of a unit sub-skill, by the sub-skill's id.
struct ArkUnitSubSkillConfig : UnitSubSkillValues
{
    static constexpr std::string_view TypeName = "ArkUnitSubSkillConfig";
    // The split is the same as in ArkUnitConfig, but no field falls back to the base row: where
    // the sub-skill has 12 and this row has 0, the merged row has 0.
    std::int32_t Id = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        DescribeSubSkillValues(v);
    }
};

// The unit's row as an Ark battle uses it: the numbers of the skill and its upgrade come from the Ark
// row, even when they are 0, and the targeting mode when the Ark row names one; texts, requirements,
// addresses, costs, elements, the deploy type and the flags stay the unit's.
UnitConfig ApplyTo(const ArkUnitConfig& ark, const UnitConfig& unit);
// The sub-skill's row with every number from the Ark row; the id, name, description and icon stay.
UnitSubSkillConfig ApplyTo(const ArkUnitSubSkillConfig& ark, const UnitSubSkillConfig& subSkill);

} // namespace Quellmark
