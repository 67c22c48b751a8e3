/*
 * Places split children on a ring and counts down attack wind-ups, both without state of their
 * own.
 */
#include "game/battle/waves/SplitSpawnLayout.h"

#include <cmath>

namespace Quellmark {

namespace {
constexpr float DegreesToRadians = 0.017453292f;
}

Engine::Vector2 SplitSpawnLayout::ComputePosition(Engine::Vector2 center, float radius, std::int32_t index,
                                                  std::int32_t count, float startAngleDeg)
{
    if (count < 1)
        return center;
    // With four children and start angle 0, index 1 lands at 90 degrees.
    const float angle =
        (360.0f / static_cast<float>(count) * static_cast<float>(index) + startAngleDeg) * DegreesToRadians;
    return {center.X + std::cos(angle) * radius, center.Y + std::sin(angle) * radius};
}

bool AttackWindupTimer::Tick(float& remaining, float deltaTime)
{
    remaining -= deltaTime;
    // Stays true on later calls until the caller refills `remaining`.
    return remaining <= 0.0f;
}

} // namespace Quellmark
