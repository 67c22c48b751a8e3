/*
 * Builds, multiplies and inverts 2D transforms held as a two by two linear part and a translation.
 */
#include "engine/render/Affine2D.h"

#include <cmath>
#include <numbers>

namespace Engine {

Affine2D Affine2D::Translation(Vector2 offset)
{
    return {1, 0, 0, 1, offset.X, offset.Y};
}

Affine2D Affine2D::Scale(Vector2 scale)
{
    return {scale.X, 0, 0, scale.Y, 0, 0};
}

Affine2D Affine2D::Rotation(float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

Affine2D Affine2D::FromTrs(Vector2 position, float degrees, Vector2 scale)
{
    // The product of a rotation and a scale has no translation, so the position is written
    // straight into it and is neither turned nor scaled.
    Affine2D result = Rotation(degrees) * Scale(scale);
    result.Tx = position.X;
    result.Ty = position.Y;
    return result;
}

Affine2D Affine2D::Inverse() const
{
    const float determinant = A * D - B * C;
    if (determinant == 0.0f)
        return {};
    const float inverse = 1.0f / determinant;
    Affine2D result{D * inverse, -B * inverse, -C * inverse, A * inverse, 0, 0};
    // The linear part is already inverted here; applied to the old translation and negated, it
    // gives the new one. A scale of 2 with Tx 6 inverts to A 0.5 and Tx -3.
    result.Tx = -(result.A * Tx + result.C * Ty);
    result.Ty = -(result.B * Tx + result.D * Ty);
    return result;
}

Affine2D operator*(const Affine2D& a, const Affine2D& b)
{
    return {
        a.A * b.A + a.C * b.B, a.B * b.A + a.D * b.B,          a.A * b.C + a.C * b.D,
        a.B * b.C + a.D * b.D, a.A * b.Tx + a.C * b.Ty + a.Tx, a.B * b.Tx + a.D * b.Ty + a.Ty,
    };
}

} // namespace Engine
