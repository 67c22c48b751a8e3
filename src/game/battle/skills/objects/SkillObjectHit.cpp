/*
 * Deals one hit to one enemy and then rolls for its debuff. What the later steps need is read from
 * the view before the damage goes in, so they work on the model and the stored position and not on
 * a view that may already be back in its pool.
 */
#include "game/battle/skills/objects/SkillObjectHit.h"

#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/BonusDamageHelper.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/types/DamagePayload.h"

namespace Quellmark {

void SkillObjectHit::Apply(const Engine::Handle<EnemyFacade>& enemy, const DamagePayload& payload,
                           const SkillObjectDebuff& debuff, ICombatService& combat,
                           Contracts::IDamageTextService* damageTexts, Contracts::IDebuffService* debuffs,
                           std::mt19937& rng)
{
    const bool bonus = BonusDamageHelper::IsBonusActive(payload, enemy);
    // A kill hands the view back to its pool: its model and place are taken first.
    const auto position = enemy->Position();
    const auto model = enemy->Model();
    if (const auto dealt = combat.ApplyDirectDamage(model, payload); dealt > 0)
        DamageTextStyleResolver::ShowDamage(damageTexts, dealt, position, payload.SkillId.Element, bonus, std::nullopt);
    // Reached even when no damage was dealt, so a hit that dealt 0 can still leave its debuff.
    if (debuff.Type == DebuffType::None || !debuffs)
        return;
    // With a chance of 0.25 a draw of 0.2 applies the debuff and 0.3 does not. At 1 or more the
    // generator is not touched, so its sequence does not move on.
    if (debuff.Chance < 1 && std::uniform_real_distribution<float>(0, 1)(rng) > debuff.Chance)
        return;
    debuffs->ApplyDebuff(*model, debuff.Type, debuff.Duration, debuff.Value, position);
}

} // namespace Quellmark
