/*
 * Turns local placement into world placement and back. Only local values are stored; world values
 * are worked out on each request by walking up the parents, so a moved parent needs no update of
 * its children. X and Y go through 2D affine matrices, while Z is simply added up along the chain.
 * The setters invert the matching getters through the parent, so the two sides must be changed
 * together.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Brings an angle into the range from 0 up to but not including 360: 450 gives 90, and -90 stays
// -90 after fmod and becomes 270.
float Wrap(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which would fall outside the
    // range.
    return wrapped == 360.0f ? 0.0f : wrapped;
}

// A negative determinant means that the matrix mirrors, which reverses the sense of turning.
float MirrorSign(const Affine2D& matrix)
{
    return matrix.Determinant() < 0.0f ? -1.0f : 1.0f;
}

} // namespace

// Scales first, then turns, then moves. With 90 degrees and a scale of (2, 1), the point (1, 0)
// lands at (0, 2) plus the translation.
Affine2D Affine2D::Compose(Vector2 translation, float degrees, Vector2 scale)
{
    const float radians = degrees * degreesToRadians;
    // Most objects are not turned, and every transform on the way to the world composes its own
    // matrix each time it is asked; the cosine of zero is 1 and its sine is the zero itself, sign and
    // all, exactly as the library gives them.
    const float cosine = radians == 0.0f ? 1.0f : std::cos(radians);
    const float sine = radians == 0.0f ? radians : std::sin(radians);
    return {cosine * scale.X, sine * scale.X, -sine * scale.Y, cosine * scale.Y, translation.X, translation.Y};
}

Affine2D Affine2D::Inverse() const
{
    const float determinant = Determinant();
    // A scale of zero on an axis cannot be undone, so a default matrix is returned instead of
    // dividing by zero.
    if (determinant == 0.0f)
        return {};
    const float a = D / determinant;
    const float b = -B / determinant;
    const float c = -C / determinant;
    const float d = A / determinant;
    // The offset is the inverse applied to the negated translation: for scale 2 and offset 10 it
    // is -5, so 14 maps back to 7 - 5 = 2.
    return {a, b, c, d, -(a * Tx + c * Ty), -(b * Tx + d * Ty)};
}

// The inner matrix acts first, so a parent's matrix belongs on the left.
Affine2D operator*(const Affine2D& outer, const Affine2D& inner)
{
    return {outer.A * inner.A + outer.C * inner.B,
            outer.B * inner.A + outer.D * inner.B,
            outer.A * inner.C + outer.C * inner.D,
            outer.B * inner.C + outer.D * inner.D,
            outer.A * inner.Tx + outer.C * inner.Ty + outer.Tx,
            outer.B * inner.Tx + outer.D * inner.Ty + outer.Ty};
}

const Transform* Transform::ParentTransform() const
{
    const auto* parent = _object->ParentObject();
    return parent ? &parent->Transform() : nullptr;
}

// A parent's change moves this object without touching its own stamp, so the latest one in the
// chain counts: own 5, parent 9, grandparent 7 gives 9.
std::uint64_t Transform::LastChangeInHierarchy() const
{
    std::uint64_t latest = _changedAt;
    for (const auto* parent = ParentTransform(); parent; parent = parent->ParentTransform())
        latest = std::max(latest, parent->_changedAt);
    return latest;
}

Affine2D Transform::LocalToWorld() const
{
    const auto* parent = ParentTransform();
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const
{
    const auto* parent = ParentTransform();
    if (!parent)
        return _localPosition;
    return parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 position)
{
    const auto* parent = ParentTransform();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    MarkChanged();
}

float Transform::Rotation() const
{
    const auto* parent = ParentTransform();
    if (!parent)
        return Wrap(_localRotation);
    // Under a mirroring parent the local angle counts backwards: parent 30 and local 20 give 10.
    // SetRotation undoes it as (10 - 30) * -1 = 20.
    return Wrap(parent->Rotation() + MirrorSign(parent->LocalToWorld()) * _localRotation);
}

void Transform::SetRotation(float degrees)
{
    const auto* parent = ParentTransform();
    _localRotation = parent ? Wrap((degrees - parent->Rotation()) * MirrorSign(parent->LocalToWorld())) : degrees;
    MarkChanged();
}

// Multiplies axis by axis and ignores rotation, so for a turned child under an uneven scale it is
// not the true size along the world axes.
Vector2 Transform::LossyScale() const
{
    const auto* parent = ParentTransform();
    return parent ? Vector2::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    const auto matrix = LocalToWorld();
    const auto* parent = ParentTransform();
    // Depth is neither scaled nor turned: parent at 5, own 2 and local 1 give 8.
    const float z = (parent ? parent->Position().Z : 0.0f) + _localPosition.Z + local.Z;
    return {matrix.TransformPoint(local.XY()), z};
}

ParentFrame Transform::ReadParentFrame() const
{
    // The same sums and matrices as Position and SetPosition under the parent.
    const auto* parent = ParentTransform();
    if (!parent)
        return {};
    ParentFrame frame;
    frame.Parented = true;
    frame.ToWorld = parent->LocalToWorld();
    frame.ToLocal = parent->WorldToLocal();
    const auto* grandparent = parent->ParentTransform();
    // Adds in the same order as TransformPoint, so that rounding agrees with Position; ZOrigin is
    // likewise the value that InverseTransformPoint subtracts.
    frame.ZBase = (grandparent ? grandparent->Position().Z : 0.0f) + parent->_localPosition.Z;
    frame.ZOrigin = parent->Position().Z;
    return frame;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const auto matrix = WorldToLocal();
    return {matrix.TransformPoint(world.XY()), world.Z - Position().Z};
}

Vector2 Transform::TransformDirection(Vector2 local) const
{
    // Through the matrix, so that a mirrored parent mirrors the direction too; the length is kept.
    return LocalToWorld().TransformVector(local).Normalized() * local.Length();
}

// The owning object is not copied, so the same local values can give another world placement under
// another parent.
void Transform::CopyLocalFrom(const Transform& other)
{
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    MarkChanged();
}

void Transform::SetWorldPlacement(Vector3 position, float rotation, Vector2 scale)
{
    SetPosition(position);
    SetRotation(rotation);
    MarkChanged();
    const auto* parent = ParentTransform();
    if (!parent)
    {
        _localScale = scale;
        return;
    }
    const auto parentScale = parent->LossyScale();
    // World scale 3 under a parent scale of 2 is stored as 1.5. Where the parent's scale is zero
    // no local value can reach the target, so the wanted scale is stored as it is.
    _localScale = {parentScale.X != 0.0f ? scale.X / parentScale.X : scale.X,
                   parentScale.Y != 0.0f ? scale.Y / parentScale.Y : scale.Y};
}

} // namespace Engine
