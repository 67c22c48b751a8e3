#pragma once

#include "engine/scene/Component.h"
#include "framework/services/Pooling/PoolEntityHooks.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace Tavrik::Services::Pooling {

// A pool as the registry sees it, whatever it holds.
template <>
class IObjectPool<void>
{
public:
    virtual ~IObjectPool() = default;
    // Sends every spawned entity back, the last spawned first.
    virtual void DespawnAll() = 0;
    // Forgets every entity, and the sample too when `disposeSampleEntity` is set.
    virtual void Dispose(bool disposeSampleEntity) = 0;
    virtual void Dispose() = 0;
};

// Hands a spawn record of a type known only to the caller to the hook that hears that type.
template <typename T>
class SpawnDataDelivery
{
public:
    virtual ~SpawnDataDelivery() = default;
    // Each calls OnSpawn(data) when its target implements the hook for the record's type; false when not.
    virtual bool ToEntity(T& entity) const = 0;
    virtual bool ToComponent(Engine::Component& component) const = 0;
};

template <typename T, typename TData>
class SpawnDataOf final : public SpawnDataDelivery<T>
{
public:
    explicit SpawnDataOf(const TData& data)
        : _data(data)
    {}

    bool ToEntity(T& entity) const override
    {
        if constexpr (std::is_polymorphic_v<T>)
        {
            if (auto* hook = dynamic_cast<IPoolEntitySpawn<TData>*>(&entity))
            {
                hook->OnSpawn(_data);
                return true;
            }
        }
        return false;
    }
    bool ToComponent(Engine::Component& component) const override
    {
        if (auto* hook = dynamic_cast<IPoolEntitySpawn<TData>*>(&component))
        {
            hook->OnSpawn(_data);
            return true;
        }
        return false;
    }

private:
    const TData& _data;
};

// A pool of entities of one type: free entities wait on a stack, spawned ones stand in a list in spawn
// order. Entities are held by reference (PoolRef) and never copied.
template <typename T>
class IObjectPool : public IObjectPool<void>
{
public:
    using Ref = PoolRef<T>;
    using Predicate = std::function<bool(const Ref&)>;

    virtual const Ref& SampleEntity() const = 0;
    // The spawned list itself, not a copy: it shows later spawns and despawns.
    virtual const std::vector<Ref>& SpawnedReadOnly() const = 0;
    virtual bool IsSpawned(const Predicate& conditionCheck) const = 0;
    // Forgets every entity, takes `sampleEntity` as the new sample and makes `initSize` free entities.
    virtual void Reset(std::uint32_t initSize, Ref sampleEntity) = 0;
    virtual Ref Spawn() = 0;
    // Spawns and hands `data` to the entity's hook for TData (after OnSpawn() when it has that hook too).
    template <typename TData>
    Ref Spawn(const TData& data)
    {
        return SpawnWith(SpawnDataOf<T, TData>(data));
    }
    // Despawns the spawned entities that `entityGetter` picks, or the first of them; true when one went back.
    virtual bool Despawn(bool onlyFirst, const Predicate& entityGetter) = 0;
    // False for an entity that is not spawned here, and for one destroyed meanwhile, which is forgotten.
    virtual bool Despawn(const Ref& entity) = 0;
    // Forgets every entity without a hook: the spawned ones in order, then the free ones, next first.
    virtual std::vector<Ref> Clear() = 0;

    using IObjectPool<void>::Dispose;

protected:
    virtual Ref SpawnWith(const SpawnDataDelivery<T>& data) = 0;
};

} // namespace Tavrik::Services::Pooling
