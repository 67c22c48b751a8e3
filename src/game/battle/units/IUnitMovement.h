#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Quellmark {

class EnemyFacade;

// How a unit's view moves on the board: circling the bunker, holding its post, or chasing enemies.
// One sits on every unit view; the unit service feeds it every frame.
class IUnitMovement
{
public:
    virtual ~IUnitMovement() = default;

    // Places the unit on its post and forgets any pursuit.
    virtual void ResetTo(Engine::Vector3 home) = 0;
    // One frame: the enemies are the unit's target candidates, the speed is already multiplied by its
    // buffs, and a locked unit (an attack or effect playing) does not move.
    virtual void Tick(float deltaTime, const std::vector<Engine::Handle<EnemyFacade>>& enemies, float detectRange,
                      float skillRange, float moveSpeed, bool movementLocked) = 0;
};

} // namespace Quellmark
