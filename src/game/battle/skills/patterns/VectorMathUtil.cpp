/*
 * Stateless vector maths in which degree angles pass through one radian rotation that keeps a
 * vector's length.
 */
#include "game/battle/skills/patterns/VectorMathUtil.h"

#include <cmath>

namespace Quellmark {

namespace {
constexpr float DegreesToRadians = 0.017453292f;
}

Engine::Vector2 VectorMathUtil::RotateDirection(Engine::Vector2 direction, float angleDeg)
{
    return RotateDirectionRad(direction, angleDeg * DegreesToRadians);
}

Engine::Vector2 VectorMathUtil::RotateDirectionRad(Engine::Vector2 direction, float angleRad)
{
    const auto cos = std::cos(angleRad);
    const auto sin = std::sin(angleRad);
    return {direction.X * cos - direction.Y * sin, direction.X * sin + direction.Y * cos};
}

Engine::Vector2 VectorMathUtil::GetFanDirection(Engine::Vector2 center, std::int32_t index, std::int32_t count,
                                                float spreadDeg)
{
    if (count < 2)
        return center;
    // The guard above keeps the divisor above zero. Three shots over 30 degrees get -15, 0 and 15.
    const auto angle = spreadDeg / static_cast<float>(count - 1) * static_cast<float>(index) - spreadDeg * 0.5f;
    return RotateDirection(center, angle);
}

float VectorMathUtil::FacingRotation(Engine::Vector2 direction)
{
    // atan2 measures from the X axis, hence the 90 taken off: (0, 1) gives 0 and (1, 0) gives -90.
    return std::atan2(direction.Y, direction.X) / DegreesToRadians - 90.0f;
}

} // namespace Quellmark
