#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

class EnemyFacade;

// The nuke whale boss, with its missiles and freezing pulse.
class INukeWhaleBossService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<INukeWhaleBossService> Declared{"Quellmark.Battle",
                                                                                       "INukeWhaleBossService"};

    virtual ~INukeWhaleBossService() = default;

    // True when it moved and acted for the boss this frame.
    virtual bool Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime, Engine::Vector2 playerPosition) = 0;
    // Forgets whatever it kept for the enemy.
    virtual void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
};

} // namespace Quellmark
