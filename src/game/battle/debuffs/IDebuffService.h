#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

namespace Quellmark {

class EnemyModel;

// Debuffs on enemies: applied, refreshed, ticked (periodic damage and expiry) and removed.
class IDebuffService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDebuffService> Declared{"Quellmark.Battle", "IDebuffService"};

    virtual ~IDebuffService() = default;

    // Nothing for a dead enemy; an immune one shows the immune text.
    virtual void ApplyDebuff(EnemyModel& target, DebuffType type, float duration, float value,
                             Engine::Vector2 enemyPosition) = 0;
    virtual void RemoveAllDebuffs(EnemyModel& target) = 0;
    virtual void ShowMissText(Engine::Vector2 position) = 0;
    virtual void TickDebuffs(EnemyModel& model, Engine::Vector2 position, float deltaTime) = 0;
};

} // namespace Quellmark
