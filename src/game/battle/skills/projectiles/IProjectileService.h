#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark {

struct ProjectileSpawnData;
struct ConeArea;

// Every flying skill projectile of a battle: launched here, moved, hit and retired every frame.
class IProjectileService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IProjectileService> Declared{"Quellmark.Battle",
                                                                                    "IProjectileService"};

    virtual ~IProjectileService() = default;

    virtual void SpawnProjectile(const ProjectileSpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
    // Removes the destructible projectiles in flight inside the cone, without effect; how many.
    virtual int PurgeInCone(const ConeArea& area) = 0;
};

// Removes in one call every launched skill object inside a cone: projectiles, mines, snowballs,
// icicles, shurikens and launched orbs.
class IProjectilePurgeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IProjectilePurgeService> Declared{"Quellmark.Battle",
                                                                                         "IProjectilePurgeService"};

    virtual ~IProjectilePurgeService() = default;

    virtual int PurgeInCone(const ConeArea& area) = 0;
};

} // namespace Quellmark
