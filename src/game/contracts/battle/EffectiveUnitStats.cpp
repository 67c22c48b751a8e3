/*
 * Turns a unit's config row into battle stats and derives rescaled copies of them for the game
 * modes. FromConfigDefaults or Zero makes a starting record; each transform copies the record it
 * is called on, applies its factors and passes the result through Normalized, which repairs
 * out-of-range multipliers and counts and a null sub-skill set. Factors therefore compound when
 * transforms are chained or one is called twice. Copies share one const sub-skill set by pointer.
 */
#include "game/contracts/battle/EffectiveUnitStats.h"

#include "engine/core/Numbers.h"
#include "game/contracts/UnitCommonModifiers.h"
#include "game/data/configs/UnitConfigs.h"

#include <algorithm>

namespace Quellmark {
namespace {

// A product that ends at 0 or below falls back to neutral instead of switching the stat off: 0 and
// -2 give 1, while 0.2 stays 0.2. NaN fails the comparison and passes through.
float OneWhenNotPositive(float value)
{
    return value <= 0 ? 1.0f : value;
}

// Rounds to a whole number and cuts negatives to 0: 10 at 1.5 gives 15, 10 at -0.5 gives 0. The
// value goes through float, so integers beyond 16,777,216 can lose precision.
std::int32_t ScaledMiningValue(std::int32_t value, float multiplier)
{
    return std::max(0, Engine::RoundToInt(static_cast<float>(value) * multiplier));
}

} // namespace

const std::shared_ptr<const EffectiveUnitStats::SubSkillSet>& EffectiveUnitStats::EmptySet()
{
    // Built once on first use, so default-constructed records share a single empty set instead of
    // allocating their own.
    static const auto empty = std::make_shared<const SubSkillSet>();
    return empty;
}

// Works on a copy, and running it again changes nothing more. Fields not listed here, such as
// BaseDamage, DetectRange or BossDamageMultiplier, keep whatever value they have, even negative.
EffectiveUnitStats EffectiveUnitStats::Normalized() const
{
    EffectiveUnitStats stats = *this;
    stats.SpinningShurikenCount = std::max(1, stats.SpinningShurikenCount);
    stats.ProjectileScale = OneWhenNotPositive(stats.ProjectileScale);
    stats.SlowRatioBonus = std::max(0.0f, stats.SlowRatioBonus);
    stats.SnowballCountBonus = std::max(0, stats.SnowballCountBonus);
    stats.ExplosionRadiusMultiplier = OneWhenNotPositive(stats.ExplosionRadiusMultiplier);
    stats.RocketSplitCountBonus = std::max(0, stats.RocketSplitCountBonus);
    stats.VoidlingDamageMultiplier = OneWhenNotPositive(stats.VoidlingDamageMultiplier);
    stats.VoidlingSpeedMultiplier = OneWhenNotPositive(stats.VoidlingSpeedMultiplier);
    stats.VoidlingAttackSpeedMultiplier = OneWhenNotPositive(stats.VoidlingAttackSpeedMultiplier);
    stats.AttackTickIntervalMul = OneWhenNotPositive(stats.AttackTickIntervalMul);
    stats.VoidlingHpMultiplier = OneWhenNotPositive(stats.VoidlingHpMultiplier);
    stats.VoidlingRangeMultiplier = OneWhenNotPositive(stats.VoidlingRangeMultiplier);
    stats.AttackActionSpeedMul = OneWhenNotPositive(stats.AttackActionSpeedMul);
    if (!stats.UnlockedSubSkills)
        stats.UnlockedSubSkills = EmptySet();
    return stats;
}

// The final Normalized call lifts the shuriken count and the multipliers it covers back to 1; the
// bound, boss, distance and mind-control multipliers are outside its floors and stay 0.
EffectiveUnitStats EffectiveUnitStats::Zero()
{
    EffectiveUnitStats stats;
    stats.BoundDamageTakenMultiplier = 0;
    stats.BossDamageMultiplier = 0;
    stats.DistanceBonusMultiplier = 0;
    stats.MindControlAttackSpeedMultiplier = 0;
    stats.SpinningShurikenCount = 0;
    stats.ProjectileScale = 0;
    stats.ExplosionRadiusMultiplier = 0;
    stats.VoidlingDamageMultiplier = 0;
    stats.VoidlingSpeedMultiplier = 0;
    stats.VoidlingAttackSpeedMultiplier = 0;
    stats.AttackTickIntervalMul = 0;
    stats.VoidlingHpMultiplier = 0;
    stats.VoidlingRangeMultiplier = 0;
    stats.AttackActionSpeedMul = 0;
    return stats.Normalized();
}

bool EffectiveUnitStats::HasSubSkill(std::int32_t subSkillId) const
{
    // The null check matters because the field is public and can be empty until Normalized has
    // run.
    return UnlockedSubSkills && UnlockedSubSkills->contains(subSkillId);
}

EffectiveUnitStats EffectiveUnitStats::FromConfigDefaults(const UnitConfig& config,
                                                          std::shared_ptr<const SubSkillSet> unlockedSubSkills)
{
    EffectiveUnitStats stats;
    stats.BaseDamage = config.BaseDamage;
    stats.DamagePercent = config.DamagePercent;
    stats.ManaAmount = config.ManaAmount;
    stats.ManaRecoveryRate = config.ManaRecoveryRate;
    stats.ManaLockDuration = config.ManaLockDuration;
    stats.EffectDuration = config.EffectDuration;
    stats.StunDuration = config.StunDuration;
    stats.SkillRange = config.SkillRange;
    // Computed once from the row: an EffectValue of 10 with 2 per level gives 12, while
    // EffectValue itself stays 10. Later changes to EffectValue do not reach HealPercent.
    stats.HealPercent = config.EffectValue + config.EffectPerLevel;
    stats.EffectIntParam = config.EffectIntParam;
    stats.EffectValue = config.EffectValue;
    stats.ValueMin = config.ValueMin;
    stats.ValueMax = config.ValueMax;
    stats.ChancePercent = config.ChancePercent;
    stats.DetectRange = config.DetectRange;
    stats.MoveSpeed = config.MoveSpeed;
    stats.DeployType = config.DeployType;
    stats.CanDetectStealth = config.CanDetectStealth;
    stats.CanAttackAir = config.CanAttackAir;
    // A null set is accepted here; the Normalized call below replaces it with the shared empty
    // one.
    stats.UnlockedSubSkills = std::move(unlockedSubSkills);
    return stats.Normalized();
}

EffectiveUnitStats
EffectiveUnitStats::WithArkScaling(const UnitCommonModifiers& modifiers,
                                   std::shared_ptr<const SubSkillSet> unlockedSubSkillsOverride) const
{
    // Mana goes first, and the record comes back already normalized, so the factors below act on
    // repaired values: a ProjectileScale of 0 becomes 1 before a factor of 1.5 makes it 1.5.
    EffectiveUnitStats stats = ScaleManaAmount(modifiers);
    stats.BaseDamage *= modifiers.DamageMultiplier;
    // The attack speed factor acts through mana recovery; the separate action speed factor goes to
    // AttackActionSpeedMul.
    stats.ManaRecoveryRate *= modifiers.AttackSpeedMultiplier;
    stats.StunDuration *= modifiers.StunDurationMultiplier;
    stats.SkillRange *= modifiers.SkillRangeMultiplier;
    stats.EffectValue *= modifiers.EffectValueMultiplier;
    stats.DetectRange *= modifiers.DetectRangeMultiplier;
    stats.MoveSpeed *= modifiers.MoveSpeedMultiplier;
    stats.ProjectileScale *= modifiers.ProjectileScaleMultiplier;
    stats.SlowRatioBonus += modifiers.SlowRatioAdd;
    stats.SnowballCountBonus += modifiers.SnowballCountAdd;
    stats.VoidlingDamageMultiplier *= modifiers.VoidlingDamageMultiplier;
    stats.VoidlingSpeedMultiplier *= modifiers.VoidlingSpeedMultiplier;
    // Voidlings attack faster by the same factor that makes them walk faster.
    stats.VoidlingAttackSpeedMultiplier *= modifiers.VoidlingSpeedMultiplier;
    stats.VoidlingHpMultiplier *= modifiers.VoidlingHpMultiplier;
    stats.VoidlingRangeMultiplier *= modifiers.VoidlingRangeMultiplier;
    stats.ExplosionRadiusMultiplier *= modifiers.ExplosionRadiusMultiplier;
    stats.RocketSplitCountBonus += modifiers.RocketSplitCountAdd;
    stats.AttackActionSpeedMul *= modifiers.AttackActionSpeedMultiplier;
    // Null keeps the current set, whereas a set that is present but empty replaces it and leaves
    // no sub-skills.
    if (unlockedSubSkillsOverride)
        stats.UnlockedSubSkills = std::move(unlockedSubSkillsOverride);
    return stats.Normalized();
}

EffectiveUnitStats EffectiveUnitStats::ScaleManaAmount(const UnitCommonModifiers& modifiers) const
{
    EffectiveUnitStats stats = *this;
    // An amount of 0 is skipped, so a positive delta cannot give a mana cost to a unit that has
    // none.
    if (stats.ManaAmount > 0)
    {
        // Never below 1, nor below an amount that is already under 1.
        const float floor = std::min(stats.ManaAmount, MinScaledManaAmount);
        // The factor applies before the delta: 10 at 0.5 with -2 gives 3, and with -6 the result
        // -1 is raised to 1. An amount of 0.5 has 0.5 as its floor, so scaling never lifts it to
        // 1.
        stats.ManaAmount = std::max(floor, stats.ManaAmount * modifiers.CooldownMultiplier + modifiers.ManaAmountDelta);
    }
    return stats.Normalized();
}

// Neutral at a multiplier of 1 and a bonus of 0. Neither result is floored, so a multiplier of 0
// does leave BaseDamage at 0.
EffectiveUnitStats EffectiveUnitStats::WithMatchedWeaponBonus(float damageMultiplier, float detectRangeBonus) const
{
    EffectiveUnitStats stats = *this;
    stats.BaseDamage *= damageMultiplier;
    stats.DetectRange += detectRangeBonus;
    return stats.Normalized();
}

// The nine factors are all plain floats, so the compiler cannot catch swapped arguments. A factor
// of 0 zeroes damage, mining, healing, movement and mana recovery, but the voidling and tick
// interval multipliers return to 1 in Normalized.
EffectiveUnitStats EffectiveUnitStats::WithHordeScaling(float damageMultiplier, float miningValueMultiplier,
                                                        float healPercentMultiplier, float moveSpeedMultiplier,
                                                        float manaRecoveryMultiplier, float voidlingDamageMultiplier,
                                                        float voidlingSpeedMultiplier,
                                                        float voidlingAttackSpeedMultiplier,
                                                        float attackTickIntervalMul) const
{
    EffectiveUnitStats stats = *this;
    stats.BaseDamage *= damageMultiplier;
    // Both ends of the range take the same factor and are rounded separately.
    stats.ValueMin = ScaledMiningValue(stats.ValueMin, miningValueMultiplier);
    stats.ValueMax = ScaledMiningValue(stats.ValueMax, miningValueMultiplier);
    stats.HealPercent *= healPercentMultiplier;
    stats.MoveSpeed *= moveSpeedMultiplier;
    stats.ManaRecoveryRate *= manaRecoveryMultiplier;
    stats.VoidlingDamageMultiplier *= voidlingDamageMultiplier;
    stats.VoidlingSpeedMultiplier *= voidlingSpeedMultiplier;
    stats.VoidlingAttackSpeedMultiplier *= voidlingAttackSpeedMultiplier;
    stats.AttackTickIntervalMul *= attackTickIntervalMul;
    return stats.Normalized();
}

} // namespace Quellmark
