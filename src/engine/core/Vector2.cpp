/*
 * Implements the 2D vector operations that need a square root, trigonometry or text formatting.
 * Angles come in and go out in degrees and are radians only inside a function. Normalized,
 * Distance and MoveTowards build on Length, while Angle and SignedAngle get their result from
 * atan2.
 */
#include "engine/core/Vector2.h"

#include "engine/core/Numbers.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float RadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

} // namespace

Vector2 Vector2::FromAngle(float degrees)
{
    float radians = degrees * DegreesToRadians;
    return {std::cos(radians), std::sin(radians)};
}

float Vector2::Length() const
{
    return std::sqrt(SqrLength());
}

Vector2 Vector2::Normalized() const
{
    float length = Length();
    // Written as a negation so that a NaN length also ends here: every comparison with NaN is
    // false.
    if (!(length > NormalizeEpsilon))
        return Zero();
    return {X / length, Y / length};
}

float Vector2::Angle() const
{
    if (X == 0.0f && Y == 0.0f)
        return 0.0f;
    return std::atan2(Y, X) * RadiansToDegrees;
}

Vector2 Vector2::Rotated(float degrees) const
{
    float radians = degrees * DegreesToRadians;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    return {X * cosine - Y * sine, X * sine + Y * cosine};
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).Length();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t)
{
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

float Vector2::AngleBetween(Vector2 from, Vector2 to)
{
    return std::fabs(SignedAngle(from, to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to)
{
    // Normalizing only tests for vectors too short to have a direction. The angle uses the raw
    // ones, since atan2 needs just the ratio: from (1, 0) to (0, 2) gives cross 2 and dot 0, so
    // 90.
    if (from.Normalized() == Zero() || to.Normalized() == Zero())
        return 0.0f;
    return std::atan2(Cross(from, to), Dot(from, to)) * RadiansToDegrees;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance)
{
    Vector2 offset = target - current;
    float distance = offset.Length();
    // The zero test matters for a negative maxDistance, where it prevents a division by zero.
    if (distance <= maxDistance || distance == 0.0f)
        return target;
    return current + offset / distance * maxDistance;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b)
{
    return {std::fmin(a.X, b.X), std::fmin(a.Y, b.Y)};
}

Vector2 Vector2::Max(Vector2 a, Vector2 b)
{
    return {std::fmax(a.X, b.X), std::fmax(a.Y, b.Y)};
}

std::string Vector2::ToString() const
{
    return fmt::format("({:.2f}, {:.2f})", X, Y);
}

} // namespace Engine
