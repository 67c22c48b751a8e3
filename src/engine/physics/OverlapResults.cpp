#include "engine/physics/OverlapResults.h"

#include "engine/physics/CircleCollider.h"

namespace Engine {

OverlapResults::OverlapResults(std::shared_ptr<Detail::OverlapBufferPool> pool, std::vector<OverlapHit> hits)
    : _pool(std::move(pool))
    , _hits(std::move(hits))
{}

OverlapResults::OverlapResults(OverlapResults&& other) noexcept
    : _pool(std::move(other._pool))
    , _hits(std::move(other._hits))
{}

OverlapResults& OverlapResults::operator=(OverlapResults&& other) noexcept
{
    if (this != &other)
    {
        Release();
        _pool = std::move(other._pool);
        _hits = std::move(other._hits);
    }
    return *this;
}

OverlapResults::~OverlapResults()
{
    Release();
}

void OverlapResults::Release() noexcept
{
    if (!_pool)
        return;
    _hits.clear();
    // The pool's list has grown to the deepest nesting seen, so giving a buffer back does not allocate
    // once warm; should it fail, the buffer is simply freed.
    try
    {
        _pool->Spare.push_back(std::move(_hits));
    }
    catch (...)
    {}
    _pool.reset();
}

} // namespace Engine
