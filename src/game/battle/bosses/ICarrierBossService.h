#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

class EnemyFacade;

// The carrier boss: it orbits the bunker and launches interceptors.
class ICarrierBossService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICarrierBossService> Declared{"Quellmark.Battle",
                                                                                     "ICarrierBossService"};

    virtual ~ICarrierBossService() = default;

    virtual void OnCarrierSpawned(const Engine::Handle<EnemyFacade>& carrier) = 0;
    // 2.5 while the tutorial carrier's entry boost lasts, else 1.
    virtual float ConsumeSpawnSpeedMultiplier(const Engine::Handle<EnemyFacade>& carrier, float deltaTime) = 0;
    virtual void TickSkill(const Engine::Handle<EnemyFacade>& carrier, float deltaTime, bool hasReachedOrbit) = 0;
    // Forgets whatever it kept for the enemy.
    virtual void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
};

} // namespace Quellmark
