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

    // Whether a boss in range may stand and fight here: not above the top of the board that no HUD
    // covers, where the bar across the top would hide it. A board without area, or one whose top lies
    // below the bunker, bounds nothing. Until then the battle core circles it round the bunker,
    // down towards the open board.
    static bool StandsInOpenBoard(const Engine::Rect& board, Engine::Vector2 position, Engine::Vector2 bunker);
};

} // namespace Quellmark
