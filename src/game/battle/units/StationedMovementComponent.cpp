/*
 * Puts the unit at its home on a reset and leaves its position alone on every tick.
 */
#include "game/battle/units/StationedMovementComponent.h"

#include "engine/scene/SceneObject.h"

namespace Quellmark {

void StationedMovementComponent::ResetTo(Engine::Vector3 home)
{
    Owner().Transform().SetPosition(home);
}

void StationedMovementComponent::Tick(float, const std::vector<Engine::Handle<EnemyFacade>>&, float, float, float, bool)
{}

} // namespace Quellmark
