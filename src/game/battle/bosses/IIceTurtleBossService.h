#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

class EnemyFacade;

// The ice turtle boss, which rolls at the bunker in its shell.
class IIceTurtleBossService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IIceTurtleBossService> Declared{"Quellmark.Battle",
                                                                                       "IIceTurtleBossService"};

    virtual ~IIceTurtleBossService() = default;

    // True when it moved and acted for the boss this frame. A roll bounces off the edges of the board
    // given, the part of the view that no HUD covers.
    virtual bool Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime, Engine::Vector2 playerPosition,
                      const Engine::Rect& onScreenRect) = 0;
    // Forgets whatever it kept for the enemy.
    virtual void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
};

} // namespace Quellmark
