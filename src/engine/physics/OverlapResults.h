#pragma once

#include "engine/scene/Handle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class CircleCollider;
class PhysicsWorld;

// One collider that a query found, with the user data it carried at the time of the query.
struct OverlapHit
{
    Handle<CircleCollider> Collider;
    Handle<Object> UserData;
};

namespace Detail {
// The spare result buffers of a world; a snapshot takes one and gives it back, keeping its capacity.
struct OverlapBufferPool
{
    std::vector<std::vector<OverlapHit>> Spare;
};
} // namespace Detail

// What one overlap query found, ordered by when each collider joined the world. It is a snapshot: moving,
// adding or removing colliders, or running more queries while walking it, leaves it as it was, so a
// query may run inside a loop over another's results. Its buffer goes back to the world's pool when it
// is destroyed, so a warm world answers queries without allocating.
class OverlapResults final
{
public:
    OverlapResults(OverlapResults&& other) noexcept;
    OverlapResults& operator=(OverlapResults&& other) noexcept;
    ~OverlapResults();

    std::size_t Count() const { return _hits.size(); }
    bool IsEmpty() const { return _hits.empty(); }
    const OverlapHit& operator[](std::size_t index) const { return _hits[index]; }
    std::vector<OverlapHit>::const_iterator begin() const { return _hits.begin(); }
    std::vector<OverlapHit>::const_iterator end() const { return _hits.end(); }

private:
    friend class PhysicsWorld;
    OverlapResults(std::shared_ptr<Detail::OverlapBufferPool> pool, std::vector<OverlapHit> hits);
    void Release() noexcept;

    std::shared_ptr<Detail::OverlapBufferPool> _pool;
    std::vector<OverlapHit> _hits;
};

} // namespace Engine
