/*
 * Implements the 3D vector operations that are not inline; Normalized and Distance go through
 * Length, and Lerp clamps t before handing over to LerpUnclamped.
 */
#include "engine/core/Vector3.h"

#include "engine/core/Numbers.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

float Vector3::Length() const
{
    return std::sqrt(SqrLength());
}

Vector3 Vector3::Normalized() const
{
    float length = Length();
    // A NaN length fails this comparison too and yields zero.
    if (!(length > NormalizeEpsilon))
        return Zero();
    return {X / length, Y / length, Z / length};
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b)
{
    // The order of the arguments sets the sign: X cross Y gives +Z, Y cross X gives -Z.
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    return (a - b).Length();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t)
{
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t};
}

std::string Vector3::ToString() const
{
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", X, Y, Z);
}

} // namespace Engine
