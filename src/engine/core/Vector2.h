#pragma once

#include <string>

namespace Engine {

// A point or direction in the plane. y is up and angles are degrees counter-clockwise from +x, as
// everywhere in the world and the UI. Components stay float.
struct Vector2
{
    float X = 0.0f;
    float Y = 0.0f;

    // A vector this short or shorter has no direction: it normalises to zero.
    static constexpr float NormalizeEpsilon = 1e-5f;

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // The unit vector at the given angle.
    static Vector2 FromAngle(float degrees);

    float Length() const;
    float SqrLength() const { return X * X + Y * Y; }
    Vector2 Normalized() const;

    // Angle of this vector in degrees, -180 to 180; zero for the zero vector.
    float Angle() const;
    // This vector turned counter-clockwise by the given angle.
    Vector2 Rotated(float degrees) const;
    // The vector turned a quarter counter-clockwise.
    constexpr Vector2 Perpendicular() const { return {-Y, X}; }

    static float Dot(Vector2 a, Vector2 b) { return a.X * b.X + a.Y * b.Y; }
    // The z of the 3D cross product: positive when b lies counter-clockwise of a.
    static float Cross(Vector2 a, Vector2 b) { return a.X * b.Y - a.Y * b.X; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    // Smallest angle between the two directions, 0 to 180 degrees.
    static float AngleBetween(Vector2 from, Vector2 to);
    // Angle that turns `from` onto `to`, -180 to 180 degrees, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }

    std::string ToString() const;

    constexpr Vector2 operator-() const { return {-X, -Y}; }
    constexpr Vector2& operator+=(Vector2 other)
    {
        X += other.X;
        Y += other.Y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 other)
    {
        X -= other.X;
        Y -= other.Y;
        return *this;
    }
    constexpr Vector2& operator*=(float factor)
    {
        X *= factor;
        Y *= factor;
        return *this;
    }
    constexpr Vector2& operator/=(float divisor)
    {
        X /= divisor;
        Y /= divisor;
        return *this;
    }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Vector2 operator*(Vector2 a, float f) { return {a.X * f, a.Y * f}; }
    friend constexpr Vector2 operator*(float f, Vector2 a) { return {a.X * f, a.Y * f}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.X / d, a.Y / d}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

} // namespace Engine
