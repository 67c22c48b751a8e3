#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Error.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/CircleMath.h"
#include "engine/scene/SceneObject.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace Engine {
namespace Detail {

// What the world keeps of each collider for bringing it up to date: what its circle was last worked
// out from, and the box that the tree holds for it. The pass reads these in a row, and the collider
// itself only for the few whose circle has changed.
struct Placement
{
    CircleCollider* Collider;
    const SceneObject* Owner;
    // The collider's own offset and radius, copied when they change.
    Vector2 Offset{};
    float Radius = 0.0f;
    // Where the circle was placed, which the queries test, and its proxy in the tree (-1 for none).
    Vector2 Center{};
    float PlacedRadius = 0.0f;
    int Proxy = -1;
    // The version of its parent's world matrix (0 for none), and the object's own local place, turn and
    // scale: while all of them stay the same, so does the circle. No two parents, and no two matrices of
    // one parent, share a version.
    std::uint64_t ParentVersion = 0;
    std::uint32_t Local[5] = {};
    // The turn and scale of the world matrix the radius came from.
    std::uint32_t Linear[4] = {};
    b2AABB Box{};
    // Placed since it joined, or since its size or offset last changed.
    bool Placed = false;
};

// The world matrix of a parent that colliders sit under, worked out once a pass. Its version changes
// whenever the matrix differs, to the bit, from the one the pass before found.
struct ParentMatrix
{
    const Transform* Parent;
    Affine2D ToWorld;
    std::uint64_t Version;
    std::uint64_t Pass;
};

class PhysicsTree
{
public:
    const ParentMatrix& MatrixOf(const Transform& parent);

    b2DynamicTree Tree;
    std::vector<Placement> Placements;
    std::vector<ParentMatrix> Parents;
    std::uint64_t Pass = 0;

private:
    std::size_t _lastParent = 0;
    std::uint64_t _versions = 0;
    ParentMatrix _unkept{};
};

} // namespace Detail

namespace {

PhysicsWorld* current = nullptr;

// How many parents' world matrices the world keeps from one pass to the next; the colliders under any
// more are worked out again at every pass.
constexpr std::size_t keptParents = 16;
// How far a circle may move, or grow, inside the box that the tree holds for it before the tree takes
// it out and puts it back, beside the tenth of a unit that the tree adds itself: a crowd pressed at a
// ring jitters by a few hundredths a frame, and leaves a box this much wider about a ninth as often.
constexpr float treeMargin = 0.4f;
// How many slots ahead the pass starts reading an object.
constexpr std::size_t prefetchAhead = 8;

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

b2Vec2 ToB2(Vector2 vector)
{
    return {vector.X, vector.Y};
}

bool IsFinite(Vector2 vector)
{
    return std::isfinite(vector.X) && std::isfinite(vector.Y);
}

std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

bool SameBits(const std::uint32_t* kept, std::initializer_list<float> values)
{
    for (const float value : values)
        if (*kept++ != Bits(value))
            return false;
    return true;
}

void KeepBits(std::uint32_t* kept, std::initializer_list<float> values)
{
    for (const float value : values)
        *kept++ = Bits(value);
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
    ShapeQuery(const PhysicsTree& tree, const b2Shape& shape, QueryFilter filter, const CircleCollider* excluded,
               std::vector<PhysicsWorld::Found>& found)
        : _tree(tree.Tree)
        , _placements(tree.Placements)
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
        const auto& placement = _placements[collider->_slot];
        const auto circle = MakeCircle(placement.Center, placement.PlacedRadius);
        // The tree holds doomed colliders until they are freed at the end of the frame: each is passed
        // over here, the few that a query finds, where every pass asked it of each collider it placed.
        if (b2TestOverlap(&_shape, 0, &circle, 0, _identity, _identity) && !collider->IsDoomed())
            _found.push_back({collider->_insertionId, collider});
        return true;
    }

private:
    const b2DynamicTree& _tree;
    const std::vector<Placement>& _placements;
    const b2Shape& _shape;
    QueryFilter _filter;
    const CircleCollider* _excluded;
    std::vector<PhysicsWorld::Found>& _found;
    b2Transform _identity;
};

const ParentMatrix& PhysicsTree::MatrixOf(const Transform& parent)
{
    auto found = _lastParent < Parents.size() && Parents[_lastParent].Parent == &parent
                     ? Parents.begin() + static_cast<std::ptrdiff_t>(_lastParent)
                     : std::find_if(
                           Parents.begin(), Parents.end(),
                           [&parent](const ParentMatrix& kept) { return kept.Parent == &parent; });
    if (found == Parents.end())
    {
        // A parent not met in the pass before has nothing of its children to keep.
        found = std::find_if(Parents.begin(), Parents.end(),
                             [this](const ParentMatrix& kept) { return kept.Pass + 1 < Pass; });
        if (found == Parents.end() && Parents.size() == keptParents)
        {
            _unkept = {&parent, parent.LocalToWorld(), ++_versions, Pass};
            return _unkept;
        }
        const ParentMatrix met{&parent, parent.LocalToWorld(), ++_versions, Pass};
        if (found == Parents.end())
            found = Parents.insert(Parents.end(), met);
        else
            *found = met;
    }
    else if (found->Pass != Pass)
    {
        // The parent's matrix is the product its children's own would take, the same to the bit; a new
        // object at a freed parent's address is told apart by its matrix, which is all that its
        // children's circles are worked out from.
        const auto matrix = parent.LocalToWorld();
        const auto& kept = found->ToWorld;
        if (Bits(kept.A) != Bits(matrix.A) || Bits(kept.B) != Bits(matrix.B) || Bits(kept.C) != Bits(matrix.C) ||
            Bits(kept.D) != Bits(matrix.D) || Bits(kept.Tx) != Bits(matrix.Tx) || Bits(kept.Ty) != Bits(matrix.Ty))
        {
            found->ToWorld = matrix;
            found->Version = ++_versions;
        }
        found->Pass = Pass;
    }
    _lastParent = static_cast<std::size_t>(found - Parents.begin());
    return *found;
}

} // namespace Detail

PhysicsWorld::PhysicsWorld()
    : _tree(std::make_unique<Detail::PhysicsTree>())
    , _pool(std::make_shared<Detail::OverlapBufferPool>())
{
    _tree->Parents.reserve(keptParents);
    if (current)
        throw InvalidOperationError("A physics world already exists.");
    current = this;
}

PhysicsWorld::~PhysicsWorld()
{
    for (const auto& placement : _tree->Placements)
        placement.Collider->_world = nullptr;
    current = nullptr;
}

std::size_t PhysicsWorld::ColliderCount() const
{
    return _tree->Placements.size();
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
    Detail::ShapeQuery(*_tree, shape, filter, excluded, _found).Run();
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
    collider._slot = _tree->Placements.size();
    collider._insertionId = _nextInsertionId++;
    _tree->Placements.push_back({&collider, &collider.Owner(), collider._offset, collider._radius});
    _collidersChanged = true;
}

void PhysicsWorld::Remove(CircleCollider& collider)
{
    if (collider._world != this)
        return;
    auto& placements = _tree->Placements;
    if (placements[collider._slot].Proxy >= 0)
        _tree->Tree.DestroyProxy(placements[collider._slot].Proxy);
    placements[collider._slot] = placements.back();
    placements[collider._slot].Collider->_slot = collider._slot;
    placements.pop_back();
    collider._world = nullptr;
    _collidersChanged = true;
}

void PhysicsWorld::Unplace(CircleCollider& collider)
{
    auto& placement = _tree->Placements[collider._slot];
    placement.Offset = collider._offset;
    placement.Radius = collider._radius;
    placement.Placed = false;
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
    ++_tree->Pass;
    // A circle is what its object's world matrix makes of its offset and radius, and that matrix is the
    // parent's world matrix times the object's own local one: while the parent's matrix and the object's
    // local place, turn and scale are all the same to the bit, so is the circle. Each parent's matrix is
    // worked out once a pass, the same product that each child's own would take.
    auto& placements = _tree->Placements;
    for (std::size_t index = 0; index < placements.size(); ++index)
    {
        // The objects lie wherever they were made, and the pass reads each one's parent and local
        // placement: the reads a few slots on are started early, so that they wait together.
        if (index + prefetchAhead < placements.size())
        {
            const auto* ahead = reinterpret_cast<const char*>(&placements[index + prefetchAhead].Owner->Transform());
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(Transform));
        }
        auto& placement = placements[index];
        // Placed even when doomed: a query passes over a doomed collider that it finds.
        const auto* parentObject = placement.Owner->ParentObject();
        const auto* parent = parentObject ? &parentObject->Transform() : nullptr;
        const auto* parentMatrix = parent ? &_tree->MatrixOf(*parent) : nullptr;
        const auto& transform = placement.Owner->Transform();
        const auto position = transform.LocalPosition();
        const auto rotation = transform.LocalRotation();
        const auto scale = transform.LocalScale();
        const auto version = parentMatrix ? parentMatrix->Version : 0;
        if (placement.Placed && placement.ParentVersion == version &&
            SameBits(placement.Local, {position.X, position.Y, rotation, scale.X, scale.Y}))
            continue;

        const auto local = transform.LocalMatrix();
        const auto matrix = parentMatrix ? parentMatrix->ToWorld * local : local;
        const auto center = Detail::CircleCenter(matrix, placement.Offset);
        // The square roots of the scale only for a matrix that turns or scales otherwise than the one
        // the radius came from.
        const bool sameLinear =
            placement.Placed && SameBits(placement.Linear, {matrix.A, matrix.B, matrix.C, matrix.D});
        const float radius = sameLinear ? placement.PlacedRadius : Detail::CircleRadius(matrix, placement.Radius);
        if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f)
        {
            if (placement.Proxy >= 0)
                tree.DestroyProxy(placement.Proxy);
            placement.Proxy = -1;
            placement.Placed = false;
            continue;
        }
        const auto bounds = CircleBounds(center, radius);
        if (placement.Proxy < 0 || !placement.Placed || !placement.Box.Contains(bounds))
        {
            // Out of the box that the tree holds for it, or placed anew: the tree takes a box with room
            // to move in. Every query tests each candidate's own circle, so the boxes change what a
            // query looks at, never what it finds.
            const auto box = CircleBounds(center, radius + treeMargin);
            if (placement.Proxy < 0)
                placement.Proxy = tree.CreateProxy(box, placement.Collider);
            else
                tree.MoveProxy(placement.Proxy, box, b2Vec2(0.0f, 0.0f));
            placement.Box = tree.GetFatAABB(placement.Proxy);
        }
        placement.Center = center;
        placement.PlacedRadius = radius;
        placement.ParentVersion = version;
        KeepBits(placement.Local, {position.X, position.Y, rotation, scale.X, scale.Y});
        KeepBits(placement.Linear, {matrix.A, matrix.B, matrix.C, matrix.D});
        placement.Placed = true;
    }
}

} // namespace Engine
