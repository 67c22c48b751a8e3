/*
 * Looks pools up by a linear search over their type keys: Find gives null for an unknown key, Get
 * turns that null into an error, and Add relies on it to refuse a second pool for a key.
 */
#include "framework/services/Pooling/PoolService.h"

#include "engine/core/Error.h"

#include <algorithm>

namespace Tavrik::Services {

PoolService::PoolService() = default;
PoolService::~PoolService() = default;

std::shared_ptr<Pooling::IObjectPool<>> PoolService::Find(const TypeKey& type) const
{
    auto at = std::find_if(_pools.begin(), _pools.end(), [&](const Entry& entry) { return entry.Type == type; });
    return at == _pools.end() ? nullptr : at->Pool;
}

std::shared_ptr<Pooling::IObjectPool<>> PoolService::Get(const TypeKey& type) const
{
    auto pool = Find(type);
    if (!pool)
        throw Engine::ArgumentError("The pool was not initialized for the type " + std::string(type.FullName()));
    return pool;
}

void PoolService::Add(const TypeKey& type, std::shared_ptr<Pooling::IObjectPool<>> pool)
{
    if (Find(type))
        throw Engine::DuplicateKeyError("An item with the same key has already been added. Key: " +
                                        std::string(type.FullName()));
    _pools.push_back({type, std::move(pool)});
}

void PoolService::Remove(const TypeKey& type)
{
    std::erase_if(_pools, [&](const Entry& entry) { return entry.Type == type; });
}

// Hands the entries over without disposing them; the caller now holds these references and the
// registry is empty.
std::vector<PoolService::Entry> PoolService::Clear()
{
    return std::exchange(_pools, {});
}

void PoolService::Dispose()
{
    // A pool that fails to dispose stops the walk and leaves the registry as it is.
    for (std::size_t i = 0; i < _pools.size(); ++i)
    {
        // The copied pointer keeps the pool alive through its Dispose, even if that call takes its
        // entry out of the list.
        auto pool = _pools[i].Pool;
        pool->Dispose();
    }
    _pools.clear();
}

} // namespace Tavrik::Services
