/*
 * Steers a point in to a circle and then round it. No state is kept: each call tells the phase
 * from the distance to the center.
 */
#include "game/battle/bosses/CarrierOrbitBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {

namespace {
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
}

Engine::Vector2 CarrierOrbitBehavior::ComputeNextPosition(Engine::Vector2 currentPosition, Engine::Vector2 center,
                                                          float radius, float moveSpeed, float deltaTime)
{
    const auto offset = currentPosition - center;
    const float distance = offset.Length();
    if (distance > radius + OrbitBandTolerance)
    {
        if (distance < Epsilon)
            return currentPosition;
        // Capped at the gap to the circle: at distance 5, radius 3 and a step of 4, it moves 2.
        const float step = std::min(moveSpeed * deltaTime, distance - radius);
        return currentPosition - offset / distance * step;
    }
    // The center itself has no angle, so the point at angle 0 is taken.
    if (distance < Epsilon)
        return center + Engine::Vector2{radius, 0.0f};
    float angle = std::atan2(offset.Y, offset.X);
    // Speed 2 on radius 4 turns 0.5 radians a second.
    if (radius > Epsilon)
        angle -= moveSpeed / radius * deltaTime;
    return center + Engine::Vector2{std::cos(angle), std::sin(angle)} * radius;
}

bool CarrierOrbitBehavior::HasReachedOrbit(Engine::Vector2 position, Engine::Vector2 center, float radius)
{
    return (position - center).SqrLength() <= radius * radius;
}

} // namespace Quellmark
