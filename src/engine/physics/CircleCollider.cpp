/*
 * Keeps a circle's membership of the physics world in step with its component: enabling adds it,
 * disabling or destruction removes it, and a new radius or offset has it placed again at the next
 * query.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/CircleMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

// The world pointer, slot and insertion id keep their defaults, so a copy is outside the world
// until its own OnEnable.
CircleCollider::CircleCollider(const CircleCollider& other)
    : Component(other)
    , _radius(other._radius)
    , _offset(other._offset)
    , _categoryBits(other._categoryBits)
    , _maskBits(other._maskBits)
    , _userData(other._userData)
{}

CircleCollider::~CircleCollider()
{
    // Null after Remove or once the world itself is destroyed, so either may go first.
    if (_world)
        _world->Remove(*this);
}

void CircleCollider::SetRadius(float radius)
{
    _radius = radius;
    MarkUnplaced();
}

void CircleCollider::SetOffset(Vector2 offset)
{
    _offset = offset;
    MarkUnplaced();
}

void CircleCollider::MarkUnplaced()
{
    if (_world)
        _world->Unplace(*this);
}

Vector2 CircleCollider::WorldCenter() const
{
    return WorldCircle().Center;
}

float CircleCollider::WorldRadius() const
{
    return WorldCircle().Radius;
}

CircleCollider::Circle CircleCollider::WorldCircle() const
{
    const auto matrix = Owner().Transform().LocalToWorld();
    return {Detail::CircleCenter(matrix, _offset), Detail::CircleRadius(matrix, _radius)};
}

void CircleCollider::OnEnable()
{
    PhysicsWorld::Current().Add(*this);
}

void CircleCollider::OnDisable()
{
    if (_world)
        _world->Remove(*this);
}

void CircleCollider::RemapReferences(const CloneMap& map)
{
    _userData = map.Remap(_userData);
}

} // namespace Engine
