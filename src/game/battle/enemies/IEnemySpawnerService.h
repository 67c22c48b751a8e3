#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

struct ScaledEnemyData;

class EnemyFacade;

// Every enemy on the board: spawns them from the enemy pool with run-wide instance ids, advances them
// once a frame (debuffs, wind-ups, bosses, knockback, infighting, attacks, walking, separation) and
// sends the dead back through a dissolve or a death effect.
class IEnemySpawnerService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEnemySpawnerService> Declared{"Quellmark.Battle",
                                                                                      "IEnemySpawnerService"};

    virtual ~IEnemySpawnerService() = default;

    virtual Engine::Handle<EnemyFacade> SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2 position,
                                                   bool playSpawnVfx) = 0;
    // Removes one enemy at once, without a death effect.
    virtual void DespawnEnemy(const Engine::Handle<EnemyFacade>& enemy) = 0;
    // Clears everything: at once, or right after the running update.
    virtual void DespawnAll() = 0;
    // In spawn order. An enemy killed during the frame stays listed until the next update: test
    // IsAlive, and read the size again after anything that can hit, spawn or end the run.
    virtual const std::vector<Engine::Handle<EnemyFacade>>& ActiveEnemies() const = 0;
    // Where each listed enemy stands now, in the order of ActiveEnemies(): the very floats that its place
    // reads, and not a number for one whose object is gone. Null while that is not known without
    // reading each enemy.
    virtual const std::vector<Engine::Vector2>* KeptPlaces() const { return nullptr; }
    // Empty when no active enemy has the id (dissolving enemies are no longer found).
    virtual Engine::Handle<EnemyFacade> TryGetEnemy(std::int32_t instanceId) const = 0;
    virtual void Update(float deltaTime) = 0;
    // A point of the spawn circle.
    virtual Engine::Vector2 GetRandomSpawnPosition() = 0;
};

} // namespace Quellmark
