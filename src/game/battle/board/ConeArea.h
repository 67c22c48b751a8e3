#pragma once

#include "engine/core/Vector2.h"

namespace Quellmark {

// A fan-shaped area: the points within a radius of the origin whose direction lies within half the
// cone's angle of its forward direction. Points on the rim and on the edge rays are inside; without a
// usable direction it is a full circle.
struct ConeArea
{
    static constexpr float MinDistanceSqr = 0.000001f;

    Engine::Vector2 Origin;
    // A unit vector, or zero.
    Engine::Vector2 Forward;
    float Radius = 0;
    float CosHalfAngle = -1;
    bool IsFullCircle = true;

    ConeArea() = default;
    ConeArea(Engine::Vector2 origin, Engine::Vector2 forward, float radius, float fullAngleDegrees);

    bool Contains(Engine::Vector2 point) const;
};

} // namespace Quellmark
