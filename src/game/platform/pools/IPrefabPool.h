#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/Pooling/IObjectPool.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quellmark {

// Pools of instances of object templates, one pool per template key, for one kind of pooled
// component. Instances go back without their caller knowing their template. Spawn data reaches the
// instance's IPoolEntitySpawn<TData> hook, on whichever component of its object carries it.
template <typename T>
class IPrefabPool
{
public:
    // One name for every kind; each kind's pool is still a type of its own to the locator.
    static constexpr Tavrik::Services::TypeDeclaration<IPrefabPool> Declared{"Quellmark", "IPrefabPool"};

    // Spawns from the pool it is given; the data stays with the caller.
    using PoolSpawn = std::function<Engine::Handle<T>(Tavrik::Services::Pooling::IObjectPool<T>&)>;

    virtual ~IPrefabPool() = default;

    // The first registration of a key wins, even with another template or size.
    virtual void RegisterPool(std::string prefabKey, Engine::Handle<T> prefabComponent, std::uint32_t initialSize) = 0;

    // An instance from the key's pool, its spawn hooks given `data`; throws ArgumentError for a key
    // without a pool.
    template <typename TData>
    Engine::Handle<T> Spawn(std::string_view prefabKey, const TData& data)
    {
        return SpawnFromPool(prefabKey, SpawnWith(data), true);
    }
    // As Spawn, but false and an empty `instance` for a key without a pool.
    template <typename TData>
    bool TrySpawn(std::string_view prefabKey, const TData& data, Engine::Handle<T>& instance)
    {
        instance = SpawnFromPool(prefabKey, SpawnWith(data), false);
        return static_cast<bool>(instance);
    }

    // Whether the instance went back to its pool; false for one that did not come from here or is
    // already back.
    virtual bool Despawn(const Engine::Handle<T>& instance) = 0;
    virtual void DespawnAll() = 0;
    // Destroys every instance of every pool and forgets the pools.
    virtual void Dispose() = 0;

protected:
    // The key's pool spawns through `spawn`; without a pool, throws when `required`, else none.
    virtual Engine::Handle<T> SpawnFromPool(std::string_view prefabKey, const PoolSpawn& spawn, bool required) = 0;

private:
    template <typename TData>
    static PoolSpawn SpawnWith(const TData& data)
    {
        return [&data](Tavrik::Services::Pooling::IObjectPool<T>& pool) { return pool.Spawn(data); };
    }
};

} // namespace Quellmark
