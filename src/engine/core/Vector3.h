/*
 * Provides a small 3D float vector that is passed by value and converts from and to the 2D one.
 * The constructors fill in a z of zero where none is given, and XY drops it again. Arithmetic
 * works component by component and is inline; operations that need a square root or formatting are
 * only declared here.
 */
#pragma once

#include "engine/core/Vector2.h"

#include <string>

namespace Engine {

// A point or direction in space; the world places things in the plane and carries z for ordering.
struct Vector3
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    // A vector this short or shorter has no direction: it normalises to zero.
    static constexpr float NormalizeEpsilon = 1e-5f;

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

    // Has to be spelled out because the constructors below suppress the implicit one; it leaves
    // the zeros of the member initialisers.
    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f)
        : X(x)
        , Y(y)
        , Z(z)
    {}
    // Not explicit on purpose of use: a Vector2 can stand where a Vector3 is expected, so adding
    // Vector2 (1, 2) to Vector3 (0, 0, 5) gives (1, 2, 5).
    constexpr Vector3(Vector2 xy, float z = 0.0f)
        : X(xy.X)
        , Y(xy.Y)
        , Z(z)
    {}

    constexpr Vector2 XY() const { return {X, Y}; }
    float Length() const;
    // Saves the square root, which is enough for comparing lengths as long as the other side is
    // squared too.
    float SqrLength() const { return X * X + Y * Y + Z * Z; }
    Vector3 Normalized() const;

    static float Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }

    std::string ToString() const;

    constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr Vector3& operator+=(Vector3 o)
    {
        X += o.X;
        Y += o.Y;
        Z += o.Z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        X -= o.X;
        Y -= o.Y;
        Z -= o.Z;
        return *this;
    }
    constexpr Vector3& operator*=(float f)
    {
        X *= f;
        Y *= f;
        Z *= f;
        return *this;
    }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr Vector3 operator*(Vector3 a, float f) { return {a.X * f, a.Y * f, a.Z * f}; }
    friend constexpr Vector3 operator*(float f, Vector3 a) { return {a.X * f, a.Y * f, a.Z * f}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.X / d, a.Y / d, a.Z / d}; }
    // Compares components exactly, with no tolerance, so results of rounding arithmetic may
    // differ, and a vector holding NaN does not equal itself.
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

} // namespace Engine
