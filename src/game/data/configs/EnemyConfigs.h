/*
 * Declares the rows of the enemy, enemy skill, boss skill and bounty tables, and the conversion
 * from an enemy row to its spawn record. Each row is plain data with zero defaults, and its
 * Describe hands every field to a visitor together with the field's name in the table. Rows refer
 * to each other by id only, and nothing here checks that an id exists. A new field therefore needs
 * a declaration and a Describe line, and an enemy field needed in battle also needs a line in
 * ToScaledData.
 */
#pragma once

#include "game/data/types/CombatTypes.h"
#include "game/data/types/EnemyTypes.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// The in-battle currency that a wave or a bounty pays.
enum class WaveRewardType : std::int32_t
{
    // The value a row holds when its reward type is left out, since fields start from zero. The
    // numbers are written out, so moving a member does not change its value.
    None = 0,
    Mineral = 1,
    Gas = 2,
};
// Repeats the members by hand, so a new one has to be added here as well.
ENGINE_ENUM_NAMES(WaveRewardType, None, Mineral, Gas)

// An enemy kind: its stats and attack, how it moves, what it is immune to, how it looks, what it
// splits into and which skills it has. EnemySkillIds lists EnemySkillConfig ids separated by "|". The
// last 42 fields place the 14 debuff and field effects on it: an offset from its centre and a scale.
struct EnemyConfig
{
    // The table name comes from this text plus an "s", here "EnemyConfigs", and the asset name
    // from this text plus "Asset". Changing it changes the name the table is found under.
    static constexpr std::string_view TypeName = "EnemyConfig";
    // The key in the config store, so it must be unique within the table; it becomes ConfigId in
    // the spawn record.
    std::int32_t Id = 0;
    // Name, NameKey and DescKey stay in the row and are not part of the spawn record.
    std::string Name;
    std::string NameKey;
    std::string DescKey;
    // The value before stage and wave multipliers; it is copied to Hp as it is.
    std::int32_t BaseHp = 0;
    float MoveSpeed = 0;
    std::int32_t AttackDamage = 0;
    float AttackInterval = 0;
    std::int32_t MineralReward = 0;
    float AttackRange = 0;
    std::string PrefabAddressable;
    std::string IconAddressable;
    bool IsBoss = false;
    // The empty braces give the enum member with value 0, which is what a row without this column
    // gets.
    EnemyAttackType AttackType = {};
    ElementType Element = {};
    EnemyMovementPattern MovementPattern = {};
    float Weight = 0;
    std::int32_t SkillId = 0;
    // For example "3|7" for the skills 3 and 7. The spawn record carries the same text, so
    // splitting it is left to whoever reads it there.
    std::string EnemySkillIds;
    bool BurnImmune = false;
    bool SlowImmune = false;
    bool FreezeImmune = false;
    bool StunImmune = false;
    bool ElectrocuteImmune = false;
    bool MindControlImmune = false;
    std::int32_t RangedAttackDamage = 0;
    float SelfDestructRadius = 0;
    // 0 means not set: ToScaledData turns 0 or less into 1.
    float VisualScale = 0;
    // The two lobby values are not copied to the spawn record, and the fallback to 1 is not
    // applied to this scale there.
    float LobbyVisualScale = 0;
    float LobbyVisualYOffset = 0;
    SpawnAnchor SpawnAnchor = {};
    bool KnockbackImmune = false;
    std::string DeathVfxAddressable;
    std::string RangedAttackVfxAddressable;
    std::string ProjectilePrefabAddressable;
    float ProjectileSpeed = 0;
    float ProjectileMaxLifetime = 0;
    bool DisableBodyHitDetect = false;
    bool IgnorePlayerCollision = false;
    // Has no fallback, so a row that leaves it out spawns with a shadow scale of 0.
    float ShadowScale = 0;
    float ShadowYOffset = 0;
    float HpBarYOffset = 0;
    EnemyFacing DefaultFacing = {};
    // The three split fields are read from the row itself, as the spawn record does not hold them.
    std::int32_t SplitEnemyId = 0;
    std::int32_t SplitCount = 0;
    float SplitRadius = 0;
    float AttackWindupDelay = 0;
    bool HardShell = false;
    bool CanStealth = false;
    bool IsAir = false;
    // First of the 14 groups of X offset, Y offset and scale. ToScaledData packs each group into
    // one placement and takes a scale of 0 or less as 1: offsets 0 and 0.5 with scale 0 become the
    // point (0, 0.5) at scale 1. A group left out of the table therefore shows its effect at the
    // centre in normal size.
    float SlowVfxOffsetX = 0;
    float SlowVfxOffsetY = 0;
    float SlowVfxScale = 0;
    float StunVfxOffsetX = 0;
    float StunVfxOffsetY = 0;
    float StunVfxScale = 0;
    float BurnVfxOffsetX = 0;
    float BurnVfxOffsetY = 0;
    float BurnVfxScale = 0;
    float FreezeVfxOffsetX = 0;
    float FreezeVfxOffsetY = 0;
    float FreezeVfxScale = 0;
    float FrostbiteVfxOffsetX = 0;
    float FrostbiteVfxOffsetY = 0;
    float FrostbiteVfxScale = 0;
    float BlindVfxOffsetX = 0;
    float BlindVfxOffsetY = 0;
    float BlindVfxScale = 0;
    float ElectrocuteVfxOffsetX = 0;
    float ElectrocuteVfxOffsetY = 0;
    float ElectrocuteVfxScale = 0;
    float ShieldVfxOffsetX = 0;
    float ShieldVfxOffsetY = 0;
    float ShieldVfxScale = 0;
    float ProjectileDestroyVfxOffsetX = 0;
    float ProjectileDestroyVfxOffsetY = 0;
    float ProjectileDestroyVfxScale = 0;
    float SpeedFieldVfxOffsetX = 0;
    float SpeedFieldVfxOffsetY = 0;
    float SpeedFieldVfxScale = 0;
    float EvasionFieldVfxOffsetX = 0;
    float EvasionFieldVfxOffsetY = 0;
    float EvasionFieldVfxScale = 0;
    float AllyHealVfxOffsetX = 0;
    float AllyHealVfxOffsetY = 0;
    float AllyHealVfxScale = 0;
    float StealthFieldVfxOffsetX = 0;
    float StealthFieldVfxOffsetY = 0;
    float StealthFieldVfxScale = 0;
    float ExhaustionFieldVfxOffsetX = 0;
    float ExhaustionFieldVfxOffsetY = 0;
    float ExhaustionFieldVfxScale = 0;

    // Calls the visitor once for each field. The fields are passed as non-const members, so a
    // visitor can fill them as well as read them. The text is the name used outside the code: when
    // a C++ field is renamed, the text has to stay for existing tables to be read. A field without
    // a line here is invisible to visitors and keeps its default.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        // The lines follow the order of the declarations, which makes a forgotten field easier to
        // find.
        v("Id", Id);
        v("Name", Name);
        v("NameKey", NameKey);
        v("DescKey", DescKey);
        v("BaseHp", BaseHp);
        v("MoveSpeed", MoveSpeed);
        v("AttackDamage", AttackDamage);
        v("AttackInterval", AttackInterval);
        v("MineralReward", MineralReward);
        v("AttackRange", AttackRange);
        v("PrefabAddressable", PrefabAddressable);
        v("IconAddressable", IconAddressable);
        v("IsBoss", IsBoss);
        v("AttackType", AttackType);
        v("Element", Element);
        v("MovementPattern", MovementPattern);
        v("Weight", Weight);
        v("SkillId", SkillId);
        v("EnemySkillIds", EnemySkillIds);
        v("BurnImmune", BurnImmune);
        v("SlowImmune", SlowImmune);
        v("FreezeImmune", FreezeImmune);
        v("StunImmune", StunImmune);
        v("ElectrocuteImmune", ElectrocuteImmune);
        v("MindControlImmune", MindControlImmune);
        v("RangedAttackDamage", RangedAttackDamage);
        v("SelfDestructRadius", SelfDestructRadius);
        v("VisualScale", VisualScale);
        v("LobbyVisualScale", LobbyVisualScale);
        v("LobbyVisualYOffset", LobbyVisualYOffset);
        v("SpawnAnchor", SpawnAnchor);
        v("KnockbackImmune", KnockbackImmune);
        v("DeathVfxAddressable", DeathVfxAddressable);
        v("RangedAttackVfxAddressable", RangedAttackVfxAddressable);
        v("ProjectilePrefabAddressable", ProjectilePrefabAddressable);
        v("ProjectileSpeed", ProjectileSpeed);
        v("ProjectileMaxLifetime", ProjectileMaxLifetime);
        v("DisableBodyHitDetect", DisableBodyHitDetect);
        v("IgnorePlayerCollision", IgnorePlayerCollision);
        v("ShadowScale", ShadowScale);
        v("ShadowYOffset", ShadowYOffset);
        v("HpBarYOffset", HpBarYOffset);
        v("DefaultFacing", DefaultFacing);
        v("SplitEnemyId", SplitEnemyId);
        v("SplitCount", SplitCount);
        v("SplitRadius", SplitRadius);
        v("AttackWindupDelay", AttackWindupDelay);
        v("HardShell", HardShell);
        v("CanStealth", CanStealth);
        v("IsAir", IsAir);
        // From here on all fields are floats with similar names, so a name paired with the wrong
        // field still compiles; check each pair when adding or moving one.
        v("SlowVfxOffsetX", SlowVfxOffsetX);
        v("SlowVfxOffsetY", SlowVfxOffsetY);
        v("SlowVfxScale", SlowVfxScale);
        v("StunVfxOffsetX", StunVfxOffsetX);
        v("StunVfxOffsetY", StunVfxOffsetY);
        v("StunVfxScale", StunVfxScale);
        v("BurnVfxOffsetX", BurnVfxOffsetX);
        v("BurnVfxOffsetY", BurnVfxOffsetY);
        v("BurnVfxScale", BurnVfxScale);
        v("FreezeVfxOffsetX", FreezeVfxOffsetX);
        v("FreezeVfxOffsetY", FreezeVfxOffsetY);
        v("FreezeVfxScale", FreezeVfxScale);
        v("FrostbiteVfxOffsetX", FrostbiteVfxOffsetX);
        v("FrostbiteVfxOffsetY", FrostbiteVfxOffsetY);
        v("FrostbiteVfxScale", FrostbiteVfxScale);
        v("BlindVfxOffsetX", BlindVfxOffsetX);
        v("BlindVfxOffsetY", BlindVfxOffsetY);
        v("BlindVfxScale", BlindVfxScale);
        v("ElectrocuteVfxOffsetX", ElectrocuteVfxOffsetX);
        v("ElectrocuteVfxOffsetY", ElectrocuteVfxOffsetY);
        v("ElectrocuteVfxScale", ElectrocuteVfxScale);
        v("ShieldVfxOffsetX", ShieldVfxOffsetX);
        v("ShieldVfxOffsetY", ShieldVfxOffsetY);
        v("ShieldVfxScale", ShieldVfxScale);
        v("ProjectileDestroyVfxOffsetX", ProjectileDestroyVfxOffsetX);
        v("ProjectileDestroyVfxOffsetY", ProjectileDestroyVfxOffsetY);
        v("ProjectileDestroyVfxScale", ProjectileDestroyVfxScale);
        v("SpeedFieldVfxOffsetX", SpeedFieldVfxOffsetX);
        v("SpeedFieldVfxOffsetY", SpeedFieldVfxOffsetY);
        v("SpeedFieldVfxScale", SpeedFieldVfxScale);
        v("EvasionFieldVfxOffsetX", EvasionFieldVfxOffsetX);
        v("EvasionFieldVfxOffsetY", EvasionFieldVfxOffsetY);
        v("EvasionFieldVfxScale", EvasionFieldVfxScale);
        v("AllyHealVfxOffsetX", AllyHealVfxOffsetX);
        v("AllyHealVfxOffsetY", AllyHealVfxOffsetY);
        v("AllyHealVfxScale", AllyHealVfxScale);
        v("StealthFieldVfxOffsetX", StealthFieldVfxOffsetX);
        v("StealthFieldVfxOffsetY", StealthFieldVfxOffsetY);
        v("StealthFieldVfxScale", StealthFieldVfxScale);
        v("ExhaustionFieldVfxOffsetX", ExhaustionFieldVfxOffsetX);
        v("ExhaustionFieldVfxOffsetY", ExhaustionFieldVfxOffsetY);
        v("ExhaustionFieldVfxScale", ExhaustionFieldVfxScale);
    }
};

// A timed enemy skill; what Param1 to Param3 mean depends on SkillType, and Param4 is not used.
struct EnemySkillConfig
{
    static constexpr std::string_view TypeName = "EnemySkillConfig";
    // The number that EnemySkillIds in an enemy row refers to.
    std::int32_t Id = 0;
    // Has to be read before the parameters, because the same Param1 means different things for
    // different types.
    EnemySkillType SkillType = {};
    float Interval = 0;
    float Duration = 0;
    float Param1 = 0;
    float Param2 = 0;
    float Param3 = 0;
    // Still passed to the visitor below, so a value in the table is carried along with the row
    // even though no skill uses it.
    float Param4 = 0;
    std::string VfxAddressable;

    // Enum fields are handed over as their enum type and not as a number, so a visitor has to
    // accept enums besides numbers and strings.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("SkillType", SkillType);
        v("Interval", Interval);
        v("Duration", Duration);
        v("Param1", Param1);
        v("Param2", Param2);
        v("Param3", Param3);
        v("Param4", Param4);
        v("VfxAddressable", VfxAddressable);
    }
};

// The parameters of a boss behaviour; each Type reads its own subset of them.
struct BossSkillConfig
{
    // Gives the table name "BossSkillConfigs".
    static constexpr std::string_view TypeName = "BossSkillConfig";
    std::int32_t Id = 0;
    // Decides which of the fields below count. The others can stay at zero, and nothing here
    // reports a field that the type needs but the table leaves out.
    BossSkillType Type = {};
    // All behaviours share this one flat row. A parameter added for one of them becomes a field of
    // every boss skill, and existing rows read it as its default.
    float ChargeDuration = 0;
    std::int32_t ChargeDamage = 0;
    float HpThresholdPercent1 = 0;
    float HpThresholdPercent2 = 0;
    std::string ChargeVfxAddressable;
    std::string ChargeFireVfxAddressable;
    std::int32_t SpawnEnemyId = 0;
    // The initial and the periodic spawns have separate counts and intervals, so changing one pair
    // leaves the other as it was.
    std::int32_t InitialSpawnCount = 0;
    float InitialSpawnInterval = 0;
    std::int32_t PeriodicSpawnCount = 0;
    float PeriodicSpawnInterval = 0;
    float SpawnHpRatio = 0;
    bool ShowCooldownBar = false;
    bool InitialBurstOnArrival = false;
    float RollSpeed = 0;
    float RollDuration = 0;
    std::string TrailVfxAddressable;
    float TrailHasteValue = 0;
    float TrailBuffDuration = 0;
    float TrailRadius = 0;
    // Three separate fields and not a list, so a fourth cooldown would need a new field and a new
    // Describe line.
    float Cooldown1 = 0;
    float Cooldown2 = 0;
    float Cooldown3 = 0;
    float HealBanDuration = 0;
    std::string HitVfxAddressable;
    std::int32_t HatchEnemyId = 0;
    std::int32_t HatchCount = 0;
    float HatchDuration = 0;
    float HatchScatterRadius = 0;
    float EggMinSpacing = 0;
    float EggSearchRadius = 0;
    std::string EggHatchVfxAddressable;
    float PathRadius = 0;
    float PathTopSpeed = 0;
    float PathBottomSpeed = 0;
    std::int32_t LapCount = 0;
    float MissileApproachSpeed = 0;
    float MissileLaunchDistance = 0;
    float PatrolRange = 0;
    float PatrolSpeed = 0;
    float EmpFreezeDuration = 0;

    // Has a line for every field whatever the Type, so values that the type does not read are
    // still passed to the visitor.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Type", Type);
        v("ChargeDuration", ChargeDuration);
        v("ChargeDamage", ChargeDamage);
        v("HpThresholdPercent1", HpThresholdPercent1);
        v("HpThresholdPercent2", HpThresholdPercent2);
        v("ChargeVfxAddressable", ChargeVfxAddressable);
        v("ChargeFireVfxAddressable", ChargeFireVfxAddressable);
        v("SpawnEnemyId", SpawnEnemyId);
        v("InitialSpawnCount", InitialSpawnCount);
        v("InitialSpawnInterval", InitialSpawnInterval);
        v("PeriodicSpawnCount", PeriodicSpawnCount);
        v("PeriodicSpawnInterval", PeriodicSpawnInterval);
        v("SpawnHpRatio", SpawnHpRatio);
        v("ShowCooldownBar", ShowCooldownBar);
        v("InitialBurstOnArrival", InitialBurstOnArrival);
        v("RollSpeed", RollSpeed);
        v("RollDuration", RollDuration);
        v("TrailVfxAddressable", TrailVfxAddressable);
        v("TrailHasteValue", TrailHasteValue);
        v("TrailBuffDuration", TrailBuffDuration);
        v("TrailRadius", TrailRadius);
        v("Cooldown1", Cooldown1);
        v("Cooldown2", Cooldown2);
        v("Cooldown3", Cooldown3);
        v("HealBanDuration", HealBanDuration);
        v("HitVfxAddressable", HitVfxAddressable);
        v("HatchEnemyId", HatchEnemyId);
        v("HatchCount", HatchCount);
        v("HatchDuration", HatchDuration);
        v("HatchScatterRadius", HatchScatterRadius);
        v("EggMinSpacing", EggMinSpacing);
        v("EggSearchRadius", EggSearchRadius);
        v("EggHatchVfxAddressable", EggHatchVfxAddressable);
        v("PathRadius", PathRadius);
        v("PathTopSpeed", PathTopSpeed);
        v("PathBottomSpeed", PathBottomSpeed);
        v("LapCount", LapCount);
        v("MissileApproachSpeed", MissileApproachSpeed);
        v("MissileLaunchDistance", MissileLaunchDistance);
        v("PatrolRange", PatrolRange);
        v("PatrolSpeed", PatrolSpeed);
        v("EmpFreezeDuration", EmpFreezeDuration);
    }
};

// An enemy that the player can summon for a reward. The lowest SortIndex is unlocked from the
// start; killing a bounty unlocks the next.
struct BountyConfig
{
    static constexpr std::string_view TypeName = "BountyConfig";
    // The key in the store is this id and not EnemyConfigId, so finding the bounty of a given
    // enemy means searching the rows.
    std::int32_t Id = 0;
    // The Id of the EnemyConfig row that supplies the stats; the bounty row has none of its own.
    std::int32_t EnemyConfigId = 0;
    // The currency in which RewardAmount is counted; a row that leaves it out gets None.
    WaveRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    // Sets the unlock order, independent of Id and of the place in the table. With 1, 2 and 3,
    // bounty 1 is open at the start and killing it opens 2. Values should differ, or the order is
    // not clear.
    std::int32_t SortIndex = 0;
    std::string IconAddressable;
    // Separate from the field of the same name in EnemyConfig, which is the one ToScaledData
    // copies.
    float HpBarYOffset = 0;
    float IndicatorYOffset = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("EnemyConfigId", EnemyConfigId);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("SortIndex", SortIndex);
        v("IconAddressable", IconAddressable);
        v("HpBarYOffset", HpBarYOffset);
        v("IndicatorYOffset", IndicatorYOffset);
    }
};

// A declaration is enough for the function below to name its return type; code that calls it needs
// the full definition of the record.
struct ScaledEnemyData;

namespace EnemyConfigExtensions {
// The spawn record of an enemy kind, before stage and wave multipliers. A scale of 0 or less counts
// as 1; the bounty flags and the parent are left for the caller.
ScaledEnemyData ToScaledData(const EnemyConfig& row);
} // namespace EnemyConfigExtensions

} // namespace Quellmark
