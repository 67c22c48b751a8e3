#pragma once

#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <memory>

#include <tsl/ordered_set.h>

namespace Quellmark {

struct UnitConfig;
struct UnitCommonModifiers;

// The stats a unit fights with in one battle, resolved from its row, its levels, research and traits,
// and rescaled by the Ark, Horde and matched-weapon rules. A value copied by value; only the set of
// unlocked sub-skills is shared, and nobody changes it once resolved.
struct EffectiveUnitStats
{
    // One entry per id, walked in the order the ids were added: a unit's sub-skills roll and act in that order.
    using SubSkillSet = tsl::ordered_set<std::int32_t>;

    // The floor of the mode mana scaling.
    static constexpr float MinScaledManaAmount = 1.0f;
    static const std::shared_ptr<const SubSkillSet>& EmptySet();

    float BaseDamage = 0;
    float DamagePercent = 0;
    float ManaAmount = 0;
    float ManaRecoveryRate = 0;
    float ManaLockDuration = 0;
    float EffectDuration = 0;
    float StunDuration = 0;
    float SkillRange = 0;
    float HealPercent = 0;
    std::int32_t EffectIntParam = 0;
    float EffectValue = 0;
    std::int32_t ValueMin = 0;
    std::int32_t ValueMax = 0;
    float ChancePercent = 0;
    float DetectRange = 0;
    float MoveSpeed = 0;
    Quellmark::DeployType DeployType = DeployType::None;
    bool CanDetectStealth = false;
    bool CanAttackAir = false;
    float BoundDamageTakenMultiplier = 1;
    float BindDurationOnKillBonus = 0;
    float BossDamageMultiplier = 1;
    float DistanceBonusMultiplier = 1;
    float ExplosionRadiusBonus = 0;
    float MindControlAttackSpeedMultiplier = 1;
    std::int32_t SpinningShurikenCount = 1;
    float ProjectileScale = 1;
    float SlowRatioBonus = 0;
    std::int32_t SnowballCountBonus = 0;
    float ExplosionRadiusMultiplier = 1;
    std::int32_t RocketSplitCountBonus = 0;
    float VoidlingDamageMultiplier = 1;
    float VoidlingSpeedMultiplier = 1;
    float VoidlingAttackSpeedMultiplier = 1;
    float AttackTickIntervalMul = 1;
    float VoidlingHpMultiplier = 1;
    float VoidlingRangeMultiplier = 1;
    float AttackActionSpeedMul = 1;
    std::shared_ptr<const SubSkillSet> UnlockedSubSkills = EmptySet();

    // The record with the floors of its multipliers and counts applied: a shuriken count below 1 is 1,
    // a scale or multiplier of 0 or less is 1, a bonus count or slow ratio below 0 is 0, and no set is
    // the empty one. Every record handed out has been through it.
    EffectiveUnitStats Normalized() const;

    // Every number 0, every flag false, no deploy type and no sub-skill: what an id without a row gets.
    static EffectiveUnitStats Zero();

    bool HasSubSkill(std::int32_t subSkillId) const;

    // Straight from the row: no level, upgrade, research or trait.
    static EffectiveUnitStats FromConfigDefaults(const UnitConfig& config,
                                                 std::shared_ptr<const SubSkillSet> unlockedSubSkills);

    // The mode transforms leave this record as it is and return a new one.
    EffectiveUnitStats WithArkScaling(const UnitCommonModifiers& modifiers,
                                      std::shared_ptr<const SubSkillSet> unlockedSubSkillsOverride) const;
    EffectiveUnitStats ScaleManaAmount(const UnitCommonModifiers& modifiers) const;
    EffectiveUnitStats WithMatchedWeaponBonus(float damageMultiplier, float detectRangeBonus) const;
    EffectiveUnitStats WithHordeScaling(float damageMultiplier, float miningValueMultiplier,
                                        float healPercentMultiplier, float moveSpeedMultiplier,
                                        float manaRecoveryMultiplier, float voidlingDamageMultiplier,
                                        float voidlingSpeedMultiplier, float voidlingAttackSpeedMultiplier,
                                        float attackTickIntervalMul) const;
};

} // namespace Quellmark
