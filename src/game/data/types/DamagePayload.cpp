/*
 * Builds the payloads for hits that units deal. The bypassing variant starts from the ordinary
 * unit attack and then changes two flags, so a value set in ForUnitAttack reaches both kinds of
 * hit. Fields that neither function assigns keep the defaults of the struct, such as no debuff
 * bonus.
 */
#include "game/data/types/DamagePayload.h"

namespace Quellmark {

DamagePayload DamagePayload::ForUnitAttack(float unitDamage, ElementType element, float relicMultiplier,
                                           std::int32_t sourceUnitConfigId, bool canSeeStealth, bool canAttackAir,
                                           bool breaksShield)
{
    DamagePayload payload;
    // A unit's element need not be a skill element, so the grade is set without the id's check.
    payload.SkillId = Quellmark::SkillId{element, 1};
    payload.BaseDamage = unitDamage;
    // The struct's default is 0, and HasDamage needs a coefficient above 0, so without this 1 a
    // unit hit would count as dealing nothing.
    payload.SkillDamageCoefficient = 1;
    payload.RelicMultiplier = relicMultiplier;
    payload.IngameUpgradeModifier = 1;
    payload.EquippedMultiplier = 1;
    payload.SourceUnitConfigId = sourceUnitConfigId;
    payload.CanSeeStealth = canSeeStealth;
    payload.CanAttackAir = canAttackAir;
    payload.BreaksShield = breaksShield;
    return payload;
}

DamagePayload DamagePayload::BypassingPlayerBonuses(float rawDamage, ElementType element, bool forceLog,
                                                    std::int32_t sourceUnitConfigId, bool canSeeStealth,
                                                    bool canAttackAir)
{
    DamagePayload payload =
        ForUnitAttack(rawDamage, element, 1.0f, sourceUnitConfigId, canSeeStealth, canAttackAir, false);
    payload.ForceLog = forceLog;
    payload.BypassPlayerBonuses = true;
    return payload;
}

} // namespace Quellmark
