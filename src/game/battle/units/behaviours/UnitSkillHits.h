#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark {

class ActiveUnit;
class EnemyFacade;
class ICombatService;

// The services through which a unit's cast hurts an enemy.
struct UnitHitServices
{
    ICombatService& Combat;
    Contracts::IDamageTextService* DamageTexts = nullptr;
    const Contracts::IRelicService* Relics = nullptr;
};

// The rules that every unit cast shares: how a float amount becomes damage, how a unit's hit is dealt
// and shown, and the notice of a sub-skill that triggered.
class UnitSkillHits final
{
public:
    UnitSkillHits() = delete;

    // Rounded half to even, at least 1.
    static std::int32_t ToDamage(float amount);
    static std::int32_t ToDamage(double amount);
    static float RelicMultiplier(const Contracts::IRelicService* relics, ElementType element);
    // Deals an already multiplied damage as the unit's hit of the element and shows the number when
    // anything was dealt; the dealt damage. The enemy's model and place are taken before the hit, which
    // may kill it and hand its view back to the pool.
    static std::int32_t Deal(const UnitHitServices& services, const ActiveUnit& unit,
                             const Engine::Handle<EnemyFacade>& enemy, std::int32_t damage, ElementType element,
                             bool breaksShield = false);
    // The same hit without its number, for a cast whose number comes after another step; the number is
    // then shown with ShowDealt at the place taken before the hit.
    static std::int32_t DealWithoutText(const UnitHitServices& services, const ActiveUnit& unit,
                                        const Engine::Handle<EnemyFacade>& enemy, std::int32_t damage,
                                        ElementType element, bool breaksShield = false);
    static void ShowDealt(const UnitHitServices& services, const ActiveUnit& unit, Engine::Vector2 position,
                          std::int32_t dealt, ElementType element);
    static void PublishProc(Tavrik::Services::IMessageBrokerService* broker, std::int32_t unitConfigId,
                            std::int32_t subSkillId);
};

} // namespace Quellmark
