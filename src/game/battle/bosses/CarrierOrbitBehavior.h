#pragma once

#include "engine/core/Vector2.h"

namespace Quellmark {

// The orbit of a boss or enemy that circles the bunker at its attack range.
class CarrierOrbitBehavior final
{
public:
    static constexpr float OrbitBandTolerance = 0.05f;

    CarrierOrbitBehavior() = delete;

    // Straight in until the circle of `radius`, then clockwise along it at the linear speed.
    static Engine::Vector2 ComputeNextPosition(Engine::Vector2 currentPosition, Engine::Vector2 center, float radius,
                                               float moveSpeed, float deltaTime);
    static bool HasReachedOrbit(Engine::Vector2 position, Engine::Vector2 center, float radius);
};

} // namespace Quellmark
