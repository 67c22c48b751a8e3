#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

struct ConeArea;

// The spinning shurikens of the assassin: they fly straight, bounce off the arena's rim and the screen's
// edges, and hit each enemy every time it enters them.
class ISpinningShurikenService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISpinningShurikenService> Declared{"Quellmark.Battle",
                                                                                          "ISpinningShurikenService"};

    virtual ~ISpinningShurikenService() = default;

    virtual std::int32_t ActiveCount() const = 0;
    // Nothing without speed or life, or without the shuriken's pool. `initialDirection` is a unit vector.
    virtual void Spawn(Engine::Vector2 spawnPosition, Engine::Vector2 initialDirection, float speed, float lifetime,
                       std::int32_t damage, std::int32_t sourceUnitConfigId, bool canSeeStealth, bool canAttackAir) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
    // Removes the shurikens inside the cone; how many.
    virtual int PurgeInCone(const ConeArea& area) = 0;
};

} // namespace Quellmark
