#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

class EnemyFacade;

// The crab lord boss, which lays eggs that hatch into enemies.
class ICrabLordBossService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICrabLordBossService> Declared{"Quellmark.Battle",
                                                                                      "ICrabLordBossService"};

    virtual ~ICrabLordBossService() = default;

    virtual void TickSpawn(const Engine::Handle<EnemyFacade>& boss, float deltaTime, bool hasReachedOrbit) = 0;
    // Advances the laid eggs and hatches those that are due.
    virtual void UpdateEggs(float deltaTime) = 0;
    // Forgets whatever it kept for the enemy.
    virtual void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
};

} // namespace Quellmark
