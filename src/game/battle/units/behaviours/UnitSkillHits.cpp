/*
 * Turns amounts into damage and carries a unit's hit to the combat service, with optional
 * feedback. Deal runs the whole path: it notes the enemy's position, hits through DealWithoutText
 * and passes the result to ShowDealt. A cast that needs a step in between calls the last two
 * itself.
 */
#include "game/battle/units/behaviours/UnitSkillHits.h"

#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/contracts/IRelicService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/types/DamagePayload.h"

#include <algorithm>

namespace Quellmark {

// 2.5 gives 2 and 3.5 gives 4, while 0.2, zero and negative amounts give 1.
std::int32_t UnitSkillHits::ToDamage(float amount)
{
    return std::max(1, Engine::RoundToInt(amount));
}

// Keeps a double amount from being narrowed to float before it is rounded.
std::int32_t UnitSkillHits::ToDamage(double amount)
{
    return std::max(1, Engine::RoundToInt(amount));
}

float UnitSkillHits::RelicMultiplier(const Contracts::IRelicService* relics, ElementType element)
{
    return relics ? relics->GetDamageMultiplier(element) : 1.0f;
}

std::int32_t UnitSkillHits::Deal(const UnitHitServices& services, const ActiveUnit& unit,
                                 const Engine::Handle<EnemyFacade>& enemy, std::int32_t damage, ElementType element,
                                 bool breaksShield)
{
    // Tested here as well as in DealWithoutText because the position is read first.
    if (!enemy || !enemy->Model())
        return 0;
    const auto position = enemy->Position();
    const auto dealt = DealWithoutText(services, unit, enemy, damage, element, breaksShield);
    ShowDealt(services, unit, position, dealt, element);
    return dealt;
}

std::int32_t UnitSkillHits::DealWithoutText(const UnitHitServices& services, const ActiveUnit& unit,
                                            const Engine::Handle<EnemyFacade>& enemy, std::int32_t damage,
                                            ElementType element, bool breaksShield)
{
    if (!enemy || !enemy->Model())
        return 0;
    const auto model = enemy->Model();
    // The relic multiplier travels in the payload and is not applied to the damage here, so
    // callers must not include it in their amount.
    const auto payload =
        DamagePayload::ForUnitAttack(static_cast<float>(damage), element, RelicMultiplier(services.Relics, element),
                                     unit.ConfigId, unit.Stats.CanDetectStealth, unit.Stats.CanAttackAir, breaksShield);
    return services.Combat.ApplyDirectDamage(model, payload);
}

void UnitSkillHits::ShowDealt(const UnitHitServices& services, const ActiveUnit& unit, Engine::Vector2 position,
                              std::int32_t dealt, ElementType element)
{
    // A hit that dealt nothing shows no number.
    if (dealt >= 1)
        DamageTextStyleResolver::ShowDamage(services.DamageTexts, dealt, position, element, false,
                                            unit.DamageTextColor);
}

void UnitSkillHits::PublishProc(Tavrik::Services::IMessageBrokerService* broker, std::int32_t unitConfigId,
                                std::int32_t subSkillId)
{
    // Without a broker the notice is dropped.
    if (broker)
        broker->Publish(UnitSubSkillProcMessage{.UnitConfigId = unitConfigId, .SubSkillId = subSkillId});
}

} // namespace Quellmark
