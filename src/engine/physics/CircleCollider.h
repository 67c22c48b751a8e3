#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

class PhysicsWorld;

namespace Detail {
class ShapeQuery;
}

// A kinematic circle in the physics world: it sits at its object's world position (plus a local offset)
// and grows with the object's world scale. Nothing moves it; overlap queries find it while it is enabled
// on an active object that is not doomed. Its category bits say what it is, its mask what it touches,
// and its user data leads a query result back to whoever owns the body.
class CircleCollider final : public Component
{
public:
    static constexpr std::uint32_t AllBits = 0xFFFFFFFFu;

    CircleCollider() = default;
    CircleCollider(const CircleCollider& other);
    ~CircleCollider() override;

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // The circle's centre in the object's local space.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    std::uint32_t CategoryBits() const { return _categoryBits; }
    void SetCategoryBits(std::uint32_t bits) { _categoryBits = bits; }
    std::uint32_t MaskBits() const { return _maskBits; }
    void SetMaskBits(std::uint32_t bits) { _maskBits = bits; }
    const Handle<Object>& UserData() const { return _userData; }
    void SetUserData(Handle<Object> userData) { _userData = std::move(userData); }

    // Where the circle is now, worked out from the object's transform.
    Vector2 WorldCenter() const;
    // The radius times the larger of the object's world scales.
    float WorldRadius() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A clone's user data points at the clone's own copy when the original pointed inside the hierarchy.
    void RemapReferences(const CloneMap& map) override;

private:
    friend class PhysicsWorld;
    friend class Detail::ShapeQuery;
    struct Circle
    {
        Vector2 Center;
        float Radius;
    };

    // Centre and radius from one walk up the transforms.
    Circle WorldCircle() const;
    // Its size or offset changed: the world places it anew at its next query.
    void MarkUnplaced();

    float _radius = 0.5f;
    Vector2 _offset;
    std::uint32_t _categoryBits = 1;
    std::uint32_t _maskBits = AllBits;
    Handle<Object> _userData;

    // Kept by the world while the collider is in it; where it placed the circle, and the rest of what
    // it keeps, is in its own slot, which the queries read.
    PhysicsWorld* _world = nullptr;
    std::size_t _slot = 0;
    std::uint64_t _insertionId = 0;
};

} // namespace Engine
