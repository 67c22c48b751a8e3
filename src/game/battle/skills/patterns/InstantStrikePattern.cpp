/*
 * Resolves a whole firing within one call: it picks the nearest enemy, applies the damage, then
 * shows the number and the impact effect and tries the debuff. No projectile is spawned and
 * nothing is kept between firings.
 */
#include "game/battle/skills/patterns/InstantStrikePattern.h"

#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/BonusDamageHelper.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/contracts/battle/IVfxService.h"

namespace Quellmark {

bool InstantStrikePattern::Execute(const AttackContext& context)
{
    const auto target =
        TargetSelector::SelectNearestEnemy(context.PlayerPosition, context.EnemyViews(), context.FinalRange, {}, false,
                                           context.CanAttackAir, context.KeptPlaces());
    if (!target)
        return false;
    // Bonus, position and model are read before the damage, since the hit may kill the enemy; the
    // steps after it use these values and no longer go through the handle.
    const bool bonus = BonusDamageHelper::IsBonusActive(context.Config, target);
    const auto position = target->Position();
    const auto model = target->Model();
    const auto dealt = context.CombatService->ApplyDirectDamage(model, context.ToDamagePayload(1));
    // A hit that dealt nothing shows no number, yet the effect and the debuff attempt still follow
    // and the firing counts as done.
    if (dealt > 0)
        DamageTextStyleResolver::ShowDamage(context.DamageTextService, dealt, position, context.SkillId.Element, bonus,
                                            std::nullopt);
    if (!context.Config.ImpactEffectAddressable.empty() && context.VfxService)
        context.VfxService->SpawnEffect(position, context.Config.ImpactEffectAddressable);
    AoEDamageHelper::TryApplyDebuff(*model, position, context.Config, context.PlayerPosition, context.DebuffService,
                                    context.RngService);
    return true;
}

} // namespace Quellmark
