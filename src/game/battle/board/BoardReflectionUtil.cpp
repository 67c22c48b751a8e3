/*
 * Keeps a moving body inside a circle or a rectangle: a position past the edge is put back on it,
 * and the velocity that leads outward is mirrored. Both functions work on copies and return the
 * new position, the new velocity and whether the edge was crossed.
 */
#include "game/battle/board/BoardReflectionUtil.h"

#include <cmath>

namespace Quellmark {

BoardReflectionUtil::Result BoardReflectionUtil::ReflectAtCircularBoundary(Engine::Vector2 position,
                                                                           Engine::Vector2 velocity,
                                                                           Engine::Vector2 center, float radius)
{
    const Engine::Vector2 offset = position - center;
    // A radius of 0 or less means no boundary. Past this test the offset is longer than a positive
    // radius, so the division by its length below cannot be by zero.
    if (radius <= 0.0f || offset.SqrLength() <= radius * radius)
        return {position, velocity, false};
    const Engine::Vector2 normal = offset * (1.0f / offset.Length());
    const float outward = Engine::Vector2::Dot(velocity, normal);
    // A body already heading inward keeps its velocity, though it is still moved to the rim and
    // reported as reflected. With normal (1, 0), a velocity of (3, 1) has outward 3 and becomes
    // (-3, 1).
    if (outward > 0.0f)
        velocity = velocity - normal * (2.0f * outward);
    return {center + normal * radius, velocity, true};
}

BoardReflectionUtil::Result BoardReflectionUtil::ReflectAtRectBoundary(Engine::Vector2 position,
                                                                       Engine::Vector2 velocity,
                                                                       const Engine::Rect& bounds)
{
    bool reflected = false;
    if (position.X < bounds.X)
    {
        position.X = bounds.X;
        // Sets the sign instead of flipping it: -4 becomes 4, while a body already returning at 4
        // is not sent out again.
        velocity.X = std::fabs(velocity.X);
        reflected = true;
    }
    else if (position.X > bounds.XMax())
    {
        position.X = bounds.XMax();
        velocity.X = -std::fabs(velocity.X);
        reflected = true;
    }
    // Tested apart from X, so a body past a corner is turned on both axes in one call.
    if (position.Y < bounds.Y)
    {
        position.Y = bounds.Y;
        velocity.Y = std::fabs(velocity.Y);
        reflected = true;
    }
    else if (position.Y > bounds.YMax())
    {
        position.Y = bounds.YMax();
        velocity.Y = -std::fabs(velocity.Y);
        reflected = true;
    }
    return {position, velocity, reflected};
}

} // namespace Quellmark
