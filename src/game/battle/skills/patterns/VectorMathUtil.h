#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>

namespace Quellmark {

// Turning directions and spreading shots in a fan, counter-clockwise for positive angles.
class VectorMathUtil final
{
public:
    VectorMathUtil() = delete;

    static Engine::Vector2 RotateDirection(Engine::Vector2 direction, float angleDeg);
    static Engine::Vector2 RotateDirectionRad(Engine::Vector2 direction, float angleRad);
    // Index 0 is the most clockwise shot of `count` spread symmetrically over `spreadDeg`; fewer than
    // two shots leave the centre as it is.
    static Engine::Vector2 GetFanDirection(Engine::Vector2 center, std::int32_t index, std::int32_t count,
                                           float spreadDeg);
    // The angle a template that points up takes to face the direction.
    static float FacingRotation(Engine::Vector2 direction);
};

} // namespace Quellmark
