#pragma once

#include "framework/services/Pooling/IObjectPool.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <vector>

namespace Tavrik::Services::Pooling {

// A registry of pools, at most one for each entity type, that forwards spawns and despawns to them.
class IPoolService
{
public:
    static constexpr TypeDeclaration<IPoolService> Declared{"Tavrik.Services.Pooling", "IPoolService"};

    struct Entry
    {
        TypeKey Type;
        std::shared_ptr<IObjectPool<>> Pool;
    };

    virtual ~IPoolService() = default;

    // Fails with the not-initialized error when no pool is registered for T.
    template <typename T>
    std::shared_ptr<IObjectPool<T>> GetPool() const
    {
        return std::static_pointer_cast<IObjectPool<T>>(Get(TypeKey::Of<T>()));
    }
    // The pool of T, or none.
    template <typename T>
    std::shared_ptr<IObjectPool<T>> TryGetPool() const
    {
        return std::static_pointer_cast<IObjectPool<T>>(Find(TypeKey::Of<T>()));
    }
    // Fails when T has a pool already, which stays.
    template <typename T>
    void AddPool(std::shared_ptr<IObjectPool<T>> pool)
    {
        Add(TypeKey::Of<T>(), std::move(pool));
    }
    // Only forgets the pool.
    template <typename T>
    void RemovePool()
    {
        Remove(TypeKey::Of<T>());
    }
    template <typename T>
    PoolRef<T> Spawn()
    {
        return GetPool<T>()->Spawn();
    }
    template <typename T, typename TData>
        requires std::derived_from<T, IPoolEntitySpawn<TData>>
    PoolRef<T> Spawn(const TData& data)
    {
        return GetPool<T>()->Spawn(data);
    }
    template <typename T>
    bool Despawn(const PoolRef<T>& entity)
    {
        return GetPool<T>()->Despawn(entity);
    }
    template <typename T>
    void DespawnAll()
    {
        GetPool<T>()->DespawnAll();
    }
    // Disposes the pool of T and forgets it.
    template <typename T>
    void Dispose(bool disposeSampleEntity)
    {
        GetPool<T>()->Dispose(disposeSampleEntity);
        RemovePool<T>();
    }

    // Forgets every pool, which keeps its entities, and returns them in the order they were added.
    virtual std::vector<Entry> Clear() = 0;
    // Disposes every pool in the order they were added (their samples stay) and forgets them.
    virtual void Dispose() = 0;

protected:
    virtual std::shared_ptr<IObjectPool<>> Find(const TypeKey& type) const = 0;
    virtual std::shared_ptr<IObjectPool<>> Get(const TypeKey& type) const = 0;
    virtual void Add(const TypeKey& type, std::shared_ptr<IObjectPool<>> pool) = 0;
    virtual void Remove(const TypeKey& type) = 0;
};

} // namespace Tavrik::Services::Pooling
