#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace Engine {

class SceneObject;

// A 2D affine map: x' = A x + C y + Tx, y' = B x + D y + Ty. The world is a plane; z rides along.
struct Affine2D
{
    float A = 1.0f;
    float B = 0.0f;
    float C = 0.0f;
    float D = 1.0f;
    float Tx = 0.0f;
    float Ty = 0.0f;

    static Affine2D Compose(Vector2 translation, float degrees, Vector2 scale);

    Vector2 TransformPoint(Vector2 point) const
    {
        return {A * point.X + C * point.Y + Tx, B * point.X + D * point.Y + Ty};
    }
    Vector2 TransformVector(Vector2 vector) const { return {A * vector.X + C * vector.Y, B * vector.X + D * vector.Y}; }
    float Determinant() const { return A * D - B * C; }
    // The inverse; a map that collapses the plane (a zero scale) inverts to the identity.
    Affine2D Inverse() const;

    friend Affine2D operator*(const Affine2D& outer, const Affine2D& inner);
    friend bool operator==(const Affine2D&, const Affine2D&) = default;
};

// The parent's side of Transform::SetPosition and Transform::Position, read once for many moves of one
// object while its parents stay put: a place set and read back through it comes out to the bit as it
// would through the transform.
struct ParentFrame
{
    bool Parented = false;
    Affine2D ToWorld;
    Affine2D ToLocal;
    // What a world z gains from the parents, and what a set world z loses to them.
    float ZBase = 0.0f;
    float ZOrigin = 0.0f;

    // The local position that setting this world position leaves.
    Vector3 ToLocalPosition(Vector3 world) const
    {
        return Parented ? Vector3{ToLocal.TransformPoint(world.XY()), world.Z - ZOrigin} : world;
    }
    // The world position read from this local position.
    Vector3 ToWorldPosition(Vector3 local) const
    {
        return Parented ? Vector3{ToWorld.TransformPoint(local.XY()), ZBase + local.Z} : local;
    }
};

// Where a scene object sits: its local position (x and y in the plane, z carried for ordering), its
// rotation in degrees counter-clockwise and its scale, relative to its parent. A negative x scale
// mirrors the object and everything under it. World values are worked out from the parents on demand.
// Every change of a placement, local values or parent, is counted, so that whoever keeps a world value
// can tell whether it still holds without working it out again.
class Transform final
{
public:
    explicit Transform(SceneObject& object)
        : _object(&object)
    {}

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position)
    {
        _localPosition = position;
        MarkChanged();
    }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees)
    {
        _localRotation = degrees;
        MarkChanged();
    }
    Vector2 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector2 scale)
    {
        _localScale = scale;
        MarkChanged();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    // World rotation in degrees, from 0 up to 360.
    float Rotation() const;
    void SetRotation(float degrees);
    // World scale as far as a scale can say it; with a rotated, unevenly scaled parent it is approximate.
    Vector2 LossyScale() const;

    Affine2D LocalMatrix() const { return Affine2D::Compose(_localPosition.XY(), _localRotation, _localScale); }
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }

    Vector3 TransformPoint(Vector3 local) const;
    // The frame of this object's parent, for moving the object many times without the transform.
    ParentFrame ReadParentFrame() const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // A direction turned and mirrored into the world, keeping its length.
    Vector2 TransformDirection(Vector2 local) const;

    // Copies the local placement only; used by cloning.
    void CopyLocalFrom(const Transform& other);

    // The count of placement changes so far, over every transform; it starts at 1.
    static std::uint64_t ChangeCount() { return _changeCount; }
    // The count at the latest change of this transform or of one of its parents, 0 if none changed:
    // a world value read when ChangeCount() was at least this is still current.
    std::uint64_t LastChangeInHierarchy() const;
    // Counts a change that the setters do not see: the object was given another parent.
    void MarkChanged() { _changedAt = ++_changeCount; }

private:
    friend class SceneObject;
    const Transform* ParentTransform() const;
    // Sets the local values so that the world placement stays as given under the current parent.
    void SetWorldPlacement(Vector3 position, float rotation, Vector2 scale);

    static inline std::uint64_t _changeCount = 1;

    SceneObject* _object;
    std::uint64_t _changedAt = 0;
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    Vector2 _localScale = Vector2::One();
};

} // namespace Engine
