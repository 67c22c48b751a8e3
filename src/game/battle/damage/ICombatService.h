#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/BunkerAttackerInfo.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {

class EnemyModel;
struct AttackContext;
struct DamagePayload;

// The one place where damage is dealt in a battle: every hit on an enemy and every enemy attack on the
// bunker goes through it. A hit on an enemy answers the damage it dealt before any shield absorbed it,
// or 0 when it did not land. A hit may kill, spawn the next wave or end the run before it returns; the
// target is held for the whole call.
class ICombatService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICombatService> Declared{"Quellmark", "ICombatService"};

    virtual ~ICombatService() = default;

    // A finished damage number, without an element.
    virtual std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage) = 0;
    // A finished damage number; an element meets the target's resistance and its element debuffs.
    virtual std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage,
                                           std::optional<ElementType> attackerElement) = 0;
    // The context's hit at its full coefficient.
    virtual std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const AttackContext& context) = 0;
    virtual std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const DamagePayload& payload) = 0;
    virtual void ApplyEnemyAttack(std::int32_t damage, Engine::Vector2 attackerPosition,
                                  BunkerAttackerInfo attacker) = 0;
    // An enemy turned against another (mind control and the like); raw damage without player bonuses.
    virtual std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel> target, std::int32_t damage,
                                                 std::int32_t sourceUnitConfigId) = 0;
};

} // namespace Quellmark
