#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Error.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/SceneObject.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace Detail {

class PhysicsTree
{
public:
    b2DynamicTree Tree;
};

} // namespace Detail

namespace {

PhysicsWorld* current = nullptr;

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

b2Vec2 ToB2(Vector2 vector)
{
    return {vector.X, vector.Y};
}

bool IsFinite(Vector2 vector)
{
    return std::isfinite(vector.X) && std::isfinite(vector.Y);
}

b2AABB CircleBounds(Vector2 center, float radius)
{
    b2AABB bounds;
    bounds.lowerBound = {center.X - radius, center.Y - radius};
    bounds.upperBound = {center.X + radius, center.Y + radius};
    return bounds;
}

b2CircleShape MakeCircle(Vector2 center, float radius)
{
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    return circle;
}

} // namespace

namespace Detail {

// Walks the tree's candidates inside the query shape's bounds and keeps those that pass the filter and
// whose circle truly overlaps the shape.
class ShapeQuery
{
public:
    ShapeQuery(const b2DynamicTree& tree, const b2Shape& shape, QueryFilter filter, const CircleCollider* excluded,
               std::vector<PhysicsWorld::Found>& found)
        : _tree(tree)
        , _shape(shape)
        , _filter(filter)
        , _excluded(excluded)
        , _found(found)
    {
        _identity.SetIdentity();
    }

    void Run()
    {
        b2AABB bounds;
        _shape.ComputeAABB(&bounds, _identity, 0);
        _tree.Query(this, bounds);
    }

    bool QueryCallback(int proxy)
    {
        auto* collider = static_cast<CircleCollider*>(_tree.GetUserData(proxy));
        if (collider == _excluded || !_filter.Accepts(collider->CategoryBits(), collider->MaskBits()))
            return true;
        const auto circle = MakeCircle(collider->_placedCenter, collider->_placedRadius);
        // The tree holds doomed colliders until they are freed at the end of the frame: each is passed
        // over here, the few that a query finds, where every pass asked it of each collider it placed.
        if (b2TestOverlap(&_shape, 0, &circle, 0, _identity, _identity) && !collider->IsDoomed())
            _found.push_back({collider->_insertionId, collider});
        return true;
    }

private:
    const b2DynamicTree& _tree;
    const b2Shape& _shape;
    QueryFilter _filter;
    const CircleCollider* _excluded;
    std::vector<PhysicsWorld::Found>& _found;
    b2Transform _identity;
};

} // namespace Detail

PhysicsWorld::PhysicsWorld()
    : _tree(std::make_unique<Detail::PhysicsTree>())
    , _pool(std::make_shared<Detail::OverlapBufferPool>())
{
    if (current)
        throw InvalidOperationError("A physics world already exists.");
    current = this;
}

PhysicsWorld::~PhysicsWorld()
{
    for (auto* collider : _colliders)
    {
        collider->_world = nullptr;
        collider->_proxy = -1;
    }
    current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current()
{
    if (!current)
        throw InvalidOperationError("There is no physics world.");
    return *current;
}

PhysicsWorld* PhysicsWorld::TryCurrent()
{
    return current;
}

OverlapResults PhysicsWorld::OverlapCircle(Vector2 center, float radius, QueryFilter filter)
{
    if (!IsFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius))
        return TakeResults();
    const auto circle = MakeCircle(center, radius);
    return Query(circle, filter, nullptr);
}

OverlapResults PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float degrees, QueryFilter filter)
{
    if (!IsFinite(center) || !IsFinite(size) || !std::isfinite(degrees) || !(size.X >= 0.0f) || !(size.Y >= 0.0f))
        return TakeResults();
    b2PolygonShape box;
    box.SetAsBox(size.X * 0.5f, size.Y * 0.5f, ToB2(center), degrees * degreesToRadians);
    // Without the polygon skin the box is exactly the size asked for.
    box.m_radius = 0.0f;
    return Query(box, filter, nullptr);
}

OverlapResults PhysicsWorld::OverlapCollider(const CircleCollider& collider)
{
    const auto placed = collider.WorldCircle();
    if (!IsFinite(placed.Center) || !(placed.Radius >= 0.0f) || !std::isfinite(placed.Radius))
        return TakeResults();
    const auto circle = MakeCircle(placed.Center, placed.Radius);
    return Query(circle, {collider.CategoryBits(), collider.MaskBits()}, &collider);
}

OverlapResults PhysicsWorld::Query(const b2Shape& shape, QueryFilter filter, const CircleCollider* excluded)
{
    Synchronize();
    _found.clear();
    Detail::ShapeQuery(_tree->Tree, shape, filter, excluded, _found).Run();
    // Insertion ids are unique, so this order is the same on every run.
    std::sort(_found.begin(), _found.end(),
              [](const Found& a, const Found& b) { return a.InsertionId < b.InsertionId; });
    auto results = TakeResults();
    for (const auto& found : _found)
        results._hits.push_back({Handle<CircleCollider>(found.Collider), found.Collider->UserData()});
    return results;
}

OverlapResults PhysicsWorld::TakeResults()
{
    std::vector<OverlapHit> hits;
    if (!_pool->Spare.empty())
    {
        hits = std::move(_pool->Spare.back());
        _pool->Spare.pop_back();
    }
    return OverlapResults(_pool, std::move(hits));
}

void PhysicsWorld::Add(CircleCollider& collider)
{
    if (collider._world == this)
        return;
    if (collider._world)
        collider._world->Remove(collider);
    collider._world = this;
    collider._slot = _colliders.size();
    collider._insertionId = _nextInsertionId++;
    collider._proxy = -1;
    _colliders.push_back(&collider);
    _collidersChanged = true;
}

void PhysicsWorld::Remove(CircleCollider& collider)
{
    if (collider._world != this)
        return;
    if (collider._proxy >= 0)
        _tree->Tree.DestroyProxy(collider._proxy);
    auto* last = _colliders.back();
    _colliders[collider._slot] = last;
    last->_slot = collider._slot;
    _colliders.pop_back();
    collider._world = nullptr;
    collider._proxy = -1;
    _collidersChanged = true;
}

void PhysicsWorld::Synchronize()
{
    auto& tree = _tree->Tree;
    const auto now = Transform::ChangeCount();
    // Nothing placed anew, added, removed or resized anywhere since the pass before: every collider
    // would come out as that pass left it (a query after a query, the mines' one after another). Whether
    // a collider has been doomed is asked of the few that a query finds, not of every collider here:
    // queries come many to a frame, and something is doomed between most of them.
    if (_synchronized && now == _changesAtSynchronize && !_collidersChanged)
        return;
    _synchronized = true;
    _changesAtSynchronize = now;
    _collidersChanged = false;
    for (auto* collider : _colliders)
    {
        // Placed, and neither its object nor a parent of it has been placed anew since: the circle would
        // come out the same. A collider that has taken a new parent has had its placement changed.
        if (collider->_proxy >= 0 && collider->_placedAt != 0 &&
            collider->Owner().Transform().LastChangeInHierarchy() <= collider->_placedAt)
            continue;
        // Placed even when doomed: a query passes over a doomed collider that it finds.
        const auto [center, radius] = collider->WorldCircle();
        if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f)
        {
            if (collider->_proxy >= 0)
                tree.DestroyProxy(collider->_proxy);
            collider->_proxy = -1;
            continue;
        }
        if (collider->_proxy < 0)
            collider->_proxy = tree.CreateProxy(CircleBounds(center, radius), collider);
        else if (center.X != collider->_placedCenter.X || center.Y != collider->_placedCenter.Y ||
                 radius != collider->_placedRadius)
            tree.MoveProxy(collider->_proxy, CircleBounds(center, radius), b2Vec2(0.0f, 0.0f));
        collider->_placedCenter = center;
        collider->_placedRadius = radius;
        collider->_placedAt = now;
    }
}

} // namespace Engine
