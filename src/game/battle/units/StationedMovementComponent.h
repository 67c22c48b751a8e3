#pragma once

#include "engine/scene/Component.h"
#include "game/battle/units/IUnitMovement.h"

namespace Quellmark {

// The movement of a unit that holds its post beside the bunker and never walks.
class StationedMovementComponent final : public Engine::Component, public IUnitMovement
{
public:
    void ResetTo(Engine::Vector3 home) override;
    void Tick(float deltaTime, const std::vector<Engine::Handle<EnemyFacade>>& enemies, float detectRange,
              float skillRange, float moveSpeed, bool movementLocked) override;
};

} // namespace Quellmark
