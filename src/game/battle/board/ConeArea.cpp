/*
 * Precomputes a unit direction and the cosine of the half angle, so that each point test needs no
 * trigonometry.
 */
#include "game/battle/board/ConeArea.h"

#include <cmath>
#include <numbers>

namespace Quellmark {

ConeArea::ConeArea(Engine::Vector2 origin, Engine::Vector2 forward, float radius, float fullAngleDegrees)
    : Origin(origin)
    , Radius(radius)
{
    const float lengthSqr = forward.SqrLength();
    // The defaults stay in place here, which makes the area a full circle.
    if (lengthSqr <= MinDistanceSqr)
        return;
    Forward = forward * (1.0f / std::sqrt(lengthSqr));
    IsFullCircle = fullAngleDegrees >= 360.0f;
    // 90 degrees stores cos 45, about 0.707.
    CosHalfAngle = IsFullCircle ? -1.0f : std::cos(fullAngleDegrees * 0.5f * (std::numbers::pi_v<float> / 180.0f));
}

bool ConeArea::Contains(Engine::Vector2 point) const
{
    const Engine::Vector2 offset = point - Origin;
    const float distanceSqr = offset.SqrLength();
    if (distanceSqr > Radius * Radius)
        return false;
    // A point at the origin has no direction to normalise.
    if (distanceSqr <= MinDistanceSqr || IsFullCircle)
        return true;
    const Engine::Vector2 direction = offset * (1.0f / std::sqrt(distanceSqr));
    return Engine::Vector2::Dot(direction, Forward) >= CosHalfAngle;
}

} // namespace Quellmark
