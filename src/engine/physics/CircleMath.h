#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine::Detail {

// A collider's circle under its object's world matrix: the offset carried through the matrix, and the
// radius grown by the larger of its two scales. The collider's own reads and the world's placing share
// these, so both come out the same to the bit.
inline Vector2 CircleCenter(const Affine2D& matrix, Vector2 offset)
{
    return matrix.TransformPoint(offset);
}

inline float CircleRadius(const Affine2D& matrix, float radius)
{
    const float scaleX = std::sqrt(matrix.A * matrix.A + matrix.B * matrix.B);
    const float scaleY = std::sqrt(matrix.C * matrix.C + matrix.D * matrix.D);
    return radius * std::max(scaleX, scaleY);
}

} // namespace Engine::Detail
