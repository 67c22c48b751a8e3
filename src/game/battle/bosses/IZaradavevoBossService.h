#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

class EnemyFacade;

// The lava boss, which throws barrages at the bunker.
class IZaradavevoBossService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IZaradavevoBossService> Declared{"Quellmark.Battle",
                                                                                        "IZaradavevoBossService"};

    virtual ~IZaradavevoBossService() = default;

    // True when it moved and acted for the boss this frame.
    virtual bool Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime, Engine::Vector2 playerPosition,
                      const Engine::Rect& onScreenRect) = 0;
    // Forgets whatever it kept for the enemy.
    virtual void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
};

} // namespace Quellmark
