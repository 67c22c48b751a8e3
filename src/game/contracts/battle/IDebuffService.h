#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark {
class EnemyModel;
}

namespace Quellmark::Contracts {

// The timed status effects on enemies: applied by every hit that carries one, advanced once a frame
// for each living enemy.
class IDebuffService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDebuffService> Declared{"Quellmark.Contracts",
                                                                                "IDebuffService"};

    virtual ~IDebuffService() = default;

    virtual void ApplyDebuff(EnemyModel& target, DebuffType type, float duration, float value,
                             Engine::Vector2 enemyPosition) = 0;
    virtual void ApplyKnockback(EnemyModel& target, Engine::Vector2 direction, float force, float duration) = 0;
    // Whether the effect was applied or refreshed.
    virtual bool ApplyMindControl(EnemyModel& target, float duration, float attackSpeedMultiplier,
                                  std::int32_t attackDamage, Engine::Vector2 enemyPosition,
                                  std::int32_t casterUnitConfigId) = 0;
    virtual void RemoveAllDebuffs(EnemyModel& target) = 0;
    virtual void TickDebuffs(EnemyModel& model, Engine::Vector2 position, float deltaTime) = 0;
    // The blinded attack's word at a world position.
    virtual void ShowMissText(Engine::Vector2 position) = 0;
};

} // namespace Quellmark::Contracts
