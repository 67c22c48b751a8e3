/*
 * Gives the game's unit, trait and upgrade data a set of fixed numbers and a name for each. Every
 * enum is scoped and has std::int32_t beneath it, so any 32-bit number can be cast to it,
 * including one that matches no enumerator. Code that reads such a number has to allow for that.
 * An ENGINE_ENUM_NAMES list follows each enum and repeats its enumerators, so a new value goes
 * into both places. Since rows and messages hold the numbers, renumbering or reusing one changes
 * the meaning of data already stored.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// The enumerations of units, traits and upgrades, stored by number in config rows and messages.

namespace Quellmark {

// The values run from 0 to 15 without a gap. A new skill takes 16, whatever it resembles: slipping
// one in after BunkerHeal, say, would turn a stored 11 into something other than
// PassiveDoubleSpawnCoinBoost.
enum class UnitSkillType : std::int32_t
{
    None = 0,
    BurnDamageAndReapply = 1,
    PercentCurrentHpAoE = 2,
    OrbitStun = 3,
    DamageAuraWithManaGain = 4,
    ChainLightningOrbs = 5,
    CoinMining = 6,
    SkillConsumeExplosion = 7,
    MindControl = 8,
    BunkerShield = 9,
    BunkerHeal = 10,
    PassiveDoubleSpawnCoinBoost = 11,
    PercentCurrentHpHighestHp = 12,
    SnowballRollingProjectile = 13,
    HighestHpRocketStrike = 14,
    SixthTierSkillCopy = 15,
};
ENGINE_ENUM_NAMES(UnitSkillType, None, BurnDamageAndReapply, PercentCurrentHpAoE, OrbitStun, DamageAuraWithManaGain,
                  ChainLightningOrbs, CoinMining, SkillConsumeExplosion, MindControl, BunkerShield, BunkerHeal,
                  PassiveDoubleSpawnCoinBoost, PercentCurrentHpHighestHp, SnowballRollingProjectile,
                  HighestHpRocketStrike, SixthTierSkillCopy)

enum class UnitStatModifier : std::int32_t
{
    None = 0,
    CooldownReduction = 1,
    DamageIncrease = 2,
    EffectDurationIncrease = 3,
    StunDurationIncrease = 4,
    SkillRangeIncrease = 5,
    ManaRecoveryIncrease = 6,
    HealAmountIncrease = 7,
    BindDurationOnKill = 8,
    BoundDamageTakenIncrease = 9,
    MoveSpeedIncrease = 10,
    SnowballDistanceBonusMultiplier = 11,
    ExplosionRadiusIncrease = 12,
    MindControlAttackSpeedMultiplier = 13,
    SpinningShurikenCountIncrease = 14,
    // A separate value from DamageIncrease (2), so a row has to name the one it means; the two
    // numbers are not interchangeable.
    DamagePercentIncrease = 15,
};
ENGINE_ENUM_NAMES(UnitStatModifier, None, CooldownReduction, DamageIncrease, EffectDurationIncrease,
                  StunDurationIncrease, SkillRangeIncrease, ManaRecoveryIncrease, HealAmountIncrease,
                  BindDurationOnKill, BoundDamageTakenIncrease, MoveSpeedIncrease, SnowballDistanceBonusMultiplier,
                  ExplosionRadiusIncrease, MindControlAttackSpeedMultiplier, SpinningShurikenCountIncrease,
                  DamagePercentIncrease)

enum class UnitTargetingMode : std::int32_t
{
    None = 0,
    BunkerNearest = 1,
    Densest = 2,
    HighestMaxHp = 3,
    // Distinct from Densest (2): a row holding 2 and a row holding 4 ask for different modes.
    DensestCenter = 4,
};
ENGINE_ENUM_NAMES(UnitTargetingMode, None, BunkerNearest, Densest, HighestMaxHp, DensestCenter)

enum class UnitLevelEffectType : std::int32_t
{
    None = 0,
    StatModifier = 1,
    SubSkillUnlock = 2,
};
ENGINE_ENUM_NAMES(UnitLevelEffectType, None, StatModifier, SubSkillUnlock)

enum class StatApplyKind : std::int32_t
{
    None = 0,
    Add = 1,
    MulPercent = 2,
    // IngameUpgradeOp has no counterpart to this. Its numbers end at Mul = 2, so a 3 is valid here
    // and names nothing there.
    Set = 3,
};
ENGINE_ENUM_NAMES(StatApplyKind, None, Add, MulPercent, Set)

enum class DeployType : std::int32_t
{
    None = 0,
    Stationed = 1,
    Assault = 2,
};
ENGINE_ENUM_NAMES(DeployType, None, Stationed, Assault)

enum class UpgradeFormulaType : std::int32_t
{
    None = 0,
    MulScale = 1,
    LinearAdd = 2,
    Proportional = 3,
    CustomPercent = 4,
    FloorLinear = 5,
};
ENGINE_ENUM_NAMES(UpgradeFormulaType, None, MulScale, LinearAdd, Proportional, CustomPercent, FloorLinear)

enum class IngameUpgradeOp : std::int32_t
{
    None = 0,
    Add = 1,
    Mul = 2,
};
ENGINE_ENUM_NAMES(IngameUpgradeOp, None, Add, Mul)

enum class InGameUpgradeKind : std::int32_t
{
    // Zero is a real kind here, not an absent one. A value-initialised InGameUpgradeKind therefore
    // reads as ElementType, and a field left unset cannot be told from one set on purpose.
    ElementType = 0,
    Unit = 1,
    SummonProbability = 2,
};
ENGINE_ENUM_NAMES(InGameUpgradeKind, ElementType, Unit, SummonProbability)

enum class UpgradeCurrencyType : std::int32_t
{
    // Zero is a real currency as well: UpgradeCurrencyType{} is Gas, so a forgotten field charges
    // no error but names Gas.
    Gas = 0,
    Mineral = 1,
};
ENGINE_ENUM_NAMES(UpgradeCurrencyType, Gas, Mineral)

enum class SubSkillIngameScaleParam : std::int32_t
{
    None = 0,
    Duration = 1,
    Period = 2,
    Radius = 3,
    Probability = 4,
    DamageMultiplier = 5,
    FloatParam1 = 6,
    FloatParam2 = 7,
    IntParam1 = 8,
};
ENGINE_ENUM_NAMES(SubSkillIngameScaleParam, None, Duration, Period, Radius, Probability, DamageMultiplier, FloatParam1,
                  FloatParam2, IntParam1)

// There is no 0.
enum class HordeUpgradeType : std::int32_t
{
    // Numbering starts at 1, so HordeUpgradeType{} holds 0 and equals no enumerator. A switch over
    // this type needs a way out for that value.
    Unit = 1,
    Speed = 2,
    ManaRecovery = 3,
    Critical = 4,
    MineralDrop = 5,
    GasDrop = 6,
};
ENGINE_ENUM_NAMES(HordeUpgradeType, Unit, Speed, ManaRecovery, Critical, MineralDrop, GasDrop)

// The effects that every unit shares, then from 101 those of one unit each.
enum class TraitEffectType : std::int32_t
{
    None = 0,
    UnitDamagePercent = 1,
    UnitMoveSpeedPercent = 2,
    ManaRecoveryPercent = 3,
    CriticalRatePercent = 4,
    CriticalDamagePercent = 5,
    FireDamagePercent = 6,
    IceDamagePercent = 7,
    ThunderDamagePercent = 8,
    BunkerMaxHpPercent = 9,
    DamageTakenReductionPercent = 10,
    WaveMineralBonus = 11,
    BossDamagePercent = 12,
    DebuffedEnemyFinalDamagePercent = 13,
    WaveBunkerHeal = 14,
    // The numbers jump from 14 to 101, and 15 to 100 name nothing. The enum has 26 enumerators but
    // a highest value of 111, so its count cannot serve as an array size indexed by value.
    TorchFireZoneAttached = 101,
    ZidavaDashStrike = 102,
    ScvExtraSummon = 103,
    SnowbeeManaCostReduce = 104,
    MedicOverheal = 105,
    DarkPriestDoubleCast = 106,
    BerserkerNormalDamage = 107,
    GuardianPermanentBattleForm = 108,
    TwilightPriestFreeSummon = 109,
    RocketmanSplitCountUp = 110,
    KeycatGiantCopyChanceUp = 111,
};
ENGINE_ENUM_NAMES(TraitEffectType, None, UnitDamagePercent, UnitMoveSpeedPercent, ManaRecoveryPercent,
                  CriticalRatePercent, CriticalDamagePercent, FireDamagePercent, IceDamagePercent, ThunderDamagePercent,
                  BunkerMaxHpPercent, DamageTakenReductionPercent, WaveMineralBonus, BossDamagePercent,
                  DebuffedEnemyFinalDamagePercent, WaveBunkerHeal, TorchFireZoneAttached, ZidavaDashStrike,
                  ScvExtraSummon, SnowbeeManaCostReduce, MedicOverheal, DarkPriestDoubleCast, BerserkerNormalDamage,
                  GuardianPermanentBattleForm, TwilightPriestFreeSummon, RocketmanSplitCountUp, KeycatGiantCopyChanceUp)

enum class TraitGrade : std::int32_t
{
    // The numbers rise from C to SS, so comparing two grades with < follows that order:
    // TraitGrade::B < TraitGrade::S is 1 < 3. A grade put between two others would need
    // renumbering.
    C = 0,
    B = 1,
    A = 2,
    S = 3,
    SS = 4,
};
ENGINE_ENUM_NAMES(TraitGrade, C, B, A, S, SS)

} // namespace Quellmark
