#pragma once

#include "engine/core/Vector2.h"
#include "engine/physics/OverlapResults.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class b2Shape;

namespace Engine {

class CircleCollider;

// Which colliders a query sees: those whose category shares a bit with Mask and whose own mask shares a
// bit with Category. The defaults see every collider.
struct QueryFilter
{
    std::uint32_t Category = 0xFFFFFFFFu;
    std::uint32_t Mask = 0xFFFFFFFFu;

    bool Accepts(std::uint32_t categoryBits, std::uint32_t maskBits) const
    {
        return (categoryBits & Mask) != 0 && (maskBits & Category) != 0;
    }
};

namespace Detail {
class PhysicsTree;
class ShapeQuery;
} // namespace Detail

// The colliders of the game and the overlap queries over them. Nothing is simulated: colliders follow
// their objects, and every query first brings the world up to date, so a move, spawn or removal made
// earlier in the frame shows at once. A shape touching a collider's edge overlaps it. One world exists
// at a time and is reachable through Current(); colliders join it when they are enabled.
class PhysicsWorld final
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();
    static PhysicsWorld* TryCurrent();

    OverlapResults OverlapCircle(Vector2 center, float radius, QueryFilter filter = {});
    // A box of the given full width and height, turned by `degrees` counter-clockwise about its centre.
    OverlapResults OverlapBox(Vector2 center, Vector2 size, float degrees, QueryFilter filter = {});
    // The other colliders that this one's circle overlaps, seen through its own category and mask.
    OverlapResults OverlapCollider(const CircleCollider& collider);

    // Colliders in the world, doomed ones included until they leave at the end of the frame.
    std::size_t ColliderCount() const;

private:
    friend class CircleCollider;
    friend class Detail::ShapeQuery;
    struct Found
    {
        std::uint64_t InsertionId;
        CircleCollider* Collider;
    };

    void Add(CircleCollider& collider);
    void Remove(CircleCollider& collider);
    // The collider's size or offset changed: it is placed anew at the next query.
    void Unplace(CircleCollider& collider);
    // Brings every collider's place in the tree up to date with its object.
    void Synchronize();
    OverlapResults Query(const b2Shape& shape, QueryFilter filter, const CircleCollider* excluded);
    OverlapResults TakeResults();

    std::unique_ptr<Detail::PhysicsTree> _tree;
    std::vector<Found> _found;
    std::shared_ptr<Detail::OverlapBufferPool> _pool;
    std::uint64_t _nextInsertionId = 1;
    // The count of transform changes at the last synchronisation, once there has been one, and whether
    // a collider has joined, left or changed its size or offset since.
    bool _synchronized = false;
    std::uint64_t _changesAtSynchronize = 0;
    bool _collidersChanged = false;
};

} // namespace Engine
