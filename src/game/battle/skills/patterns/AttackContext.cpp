/*
 * Derives what patterns need from one firing: the damage payload, a list that can be iterated
 * without a null check, and positions that belong to that list.
 */
#include "game/battle/skills/patterns/AttackContext.h"

#include "game/battle/enemies/IEnemySpawnerService.h"

namespace Quellmark {

DamagePayload AttackContext::ToDamagePayload(float coefficientScale) const
{
    DamagePayload payload;
    payload.SkillId = SkillId;
    payload.BaseDamage = BaseDamageValue;
    // The scale touches the coefficient alone: 0.5 with a coefficient of 2 gives 1, other factors
    // unchanged.
    payload.SkillDamageCoefficient = SkillDamageCoefficient * coefficientScale;
    payload.RelicMultiplier = RelicMultiplier;
    payload.UnitMultiplier = UnitMultiplier;
    payload.UWMultiplier = UWMultiplier;
    payload.IngameUpgradeModifier = IngameUpgradeModifier;
    payload.EquippedMultiplier = EquippedMultiplierValue;
    payload.BonusVsDebuff = Config.BonusVsDebuff;
    payload.BonusDebuffTarget = Config.BonusDebuffTarget;
    payload.BonusDamageRatio = Config.BonusDamageRatio;
    payload.SourceUnitConfigId = SourceUnitConfigId;
    payload.CanSeeStealth = CanSeeStealth;
    payload.CanAttackAir = CanAttackAir;
    return payload;
}

const AttackContext::EnemyList& AttackContext::EnemyViews() const
{
    static const EnemyList none;
    return Enemies ? *Enemies : none;
}

const std::vector<Engine::Vector2>* AttackContext::KeptPlaces() const
{
    // Compares addresses, not contents: kept positions match the spawner's own list by index, so
    // another list, even an equal copy, gets null.
    if (!Enemies || !EnemySpawnerService || Enemies != &EnemySpawnerService->ActiveEnemies())
        return nullptr;
    return EnemySpawnerService->KeptPlaces();
}

} // namespace Quellmark
