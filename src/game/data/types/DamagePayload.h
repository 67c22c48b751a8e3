#pragma once

#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillId.h"

#include <cstdint>

namespace Quellmark {

// One hit for the damage pipeline: what struck, how hard, with which multipliers and what it may hit.
struct DamagePayload
{
    // Unit attacks use grade 1 of their element.
    Quellmark::SkillId SkillId;
    float BaseDamage = 0;
    float SkillDamageCoefficient = 0;
    // The additive terms of the formula's sum: 1 plus relic bonuses, the unit bonus and the per-skill
    // weapon bonus.
    float RelicMultiplier = 0;
    float UnitMultiplier = 0;
    float UWMultiplier = 0;
    // The element upgrade factor.
    float IngameUpgradeModifier = 0;
    float EquippedMultiplier = 0;
    // A hit that bypasses the player's bonuses is still logged as skill damage and still gets the
    // module's bypass factor.
    bool ForceLog = false;
    // The hit gains BonusDamageRatio (0.5 is +50 %) against targets carrying BonusDebuffTarget.
    bool BonusVsDebuff = false;
    DebuffType BonusDebuffTarget = DebuffType::None;
    float BonusDamageRatio = 0;
    // Raw damage: no critical, no growth, trait or relic boss bonus.
    bool BypassPlayerBonuses = false;
    // 0 when the hit is not a unit's.
    std::int32_t SourceUnitConfigId = 0;
    bool CanSeeStealth = false;
    bool CanAttackAir = false;
    // Breaks the target's shield before the shield absorbs anything.
    bool BreaksShield = false;

    bool HasDamage() const { return BaseDamage > 0 && SkillDamageCoefficient > 0; }

    static DamagePayload ForUnitAttack(float unitDamage, ElementType element, float relicMultiplier,
                                       std::int32_t sourceUnitConfigId, bool canSeeStealth, bool canAttackAir,
                                       bool breaksShield);
    static DamagePayload BypassingPlayerBonuses(float rawDamage, ElementType element, bool forceLog,
                                                std::int32_t sourceUnitConfigId, bool canSeeStealth, bool canAttackAir);
};

} // namespace Quellmark
