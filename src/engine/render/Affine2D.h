#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// A 2D affine transform: x' = A x + C y + Tx, y' = B x + D y + Ty. Places sprite corners in world or
// canvas space, and maps a pass's space to clip space.
struct Affine2D
{
    float A = 1;
    float B = 0;
    float C = 0;
    float D = 1;
    float Tx = 0;
    float Ty = 0;

    static Affine2D Translation(Vector2 offset);
    static Affine2D Scale(Vector2 scale);
    // Degrees counter-clockwise from +x.
    static Affine2D Rotation(float degrees);
    // Scale, then rotate, then move: how a transform places its children.
    static Affine2D FromTrs(Vector2 position, float degrees, Vector2 scale);

    Vector2 Apply(Vector2 point) const { return {A * point.X + C * point.Y + Tx, B * point.X + D * point.Y + Ty}; }
    Vector2 ApplyVector(Vector2 vector) const { return {A * vector.X + C * vector.Y, B * vector.X + D * vector.Y}; }
    // The transform that undoes this one; the identity when this one is singular.
    Affine2D Inverse() const;

    // (a * b) applies b first, then a.
    friend Affine2D operator*(const Affine2D& a, const Affine2D& b);
};

} // namespace Engine
