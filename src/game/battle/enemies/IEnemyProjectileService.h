#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark {

struct EnemyProjectileSpawnData;

// Enemy projectiles flying at the bunker; each deals its damage on impact.
class IEnemyProjectileService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEnemyProjectileService> Declared{"Quellmark.Battle",
                                                                                         "IEnemyProjectileService"};

    virtual ~IEnemyProjectileService() = default;

    virtual void SpawnProjectile(const EnemyProjectileSpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    // Removes every projectile; during an update, once it returns.
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark
