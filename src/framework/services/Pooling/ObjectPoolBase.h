#pragma once

#include "engine/core/Callback.h"
#include "framework/services/Pooling/IObjectPool.h"
#include "framework/services/Pooling/PoolGrowth.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Tavrik::Services::Pooling {

namespace Internal {

// An entity held by a shared pointer is null when empty; one held by a handle is null when the handle
// was never given an object, and reports itself null once its object is destroyed.
template <typename T>
bool IsNull(const std::shared_ptr<T>& entity)
{
    return !entity;
}
template <typename T>
bool IsNull(const Engine::Handle<T>& entity)
{
    return entity.Raw() == nullptr;
}
template <typename T>
bool ReportsNull(const std::shared_ptr<T>& entity)
{
    return !entity;
}
template <typename T>
bool ReportsNull(const Engine::Handle<T>& entity)
{
    return !entity.IsAlive();
}

// Identity, also for handles whose object is gone: two of them are one entity only when they were made
// for the same object.
template <typename T>
bool SameEntity(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b)
{
    return a == b;
}
template <typename T>
bool SameEntity(const Engine::Handle<T>& a, const Engine::Handle<T>& b)
{
    const auto& wa = a.WeakObject();
    const auto& wb = b.WeakObject();
    return a.Raw() == b.Raw() && !wa.owner_before(wb) && !wb.owner_before(wa);
}

template <typename T>
T* Target(const std::shared_ptr<T>& entity)
{
    return entity.get();
}
template <typename T>
T* Target(const Engine::Handle<T>& entity)
{
    return entity.TryGet();
}

} // namespace Internal

// The pool's machinery, with its steps open to derived pools: how an entity is taken, parked after a
// despawn, and told of its spawn and despawn. New entities come from the instantiator, which receives
// the current sample. The base never destroys an entity; clearing or disposing only forgets them.
template <typename T>
class ObjectPoolBase : public IObjectPool<T>
{
public:
    using Ref = typename IObjectPool<T>::Ref;
    using Predicate = typename IObjectPool<T>::Predicate;
    using Instantiator = Engine::Callback<Ref(const Ref&)>;
    using IObjectPool<T>::Spawn;
    using IObjectPool<T>::Despawn;

    ~ObjectPoolBase() override = default;
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    const Ref& SampleEntity() const final { return _sampleEntity; }
    const std::vector<Ref>& SpawnedReadOnly() const final { return SpawnedEntities; }

    bool IsSpawned(const Predicate& conditionCheck) const final
    {
        for (std::size_t i = 0; i < SpawnedEntities.size(); ++i)
        {
            if (conditionCheck(SpawnedEntities[i]))
                return true;
        }
        return false;
    }

    void Reset(std::uint32_t initSize, Ref sampleEntity) final
    {
        Dispose();
        _sampleEntity = std::move(sampleEntity);
        MakeFree(initSize);
    }

    Ref Spawn() final
    {
        Ref entity = SpawnEntity();
        CallOnSpawned(entity);
        return entity;
    }

    bool Despawn(bool onlyFirst, const Predicate& entityGetter) final
    {
        bool any = false;
        std::size_t i = 0;
        while (i < SpawnedEntities.size())
        {
            Ref entity = SpawnedEntities[i];
            if (!entityGetter(entity))
            {
                ++i;
                continue;
            }
            const bool despawned = Despawn(entity);
            any = any || despawned;
            if (onlyFirst)
                break;
            // An entity that left the list, also one forgotten because it was destroyed, closes it up.
            if (i < SpawnedEntities.size() && Internal::SameEntity(SpawnedEntities[i], entity))
                ++i;
        }
        return any;
    }

    bool Despawn(const Ref& entity) final
    {
        Ref held = entity;
        auto at = std::find_if(SpawnedEntities.begin(), SpawnedEntities.end(),
                               [&](const Ref& spawned) { return Internal::SameEntity(spawned, held); });
        const bool wasSpawned = at != SpawnedEntities.end();
        if (wasSpawned)
            SpawnedEntities.erase(at);
        if (Internal::IsNull(held) || !wasSpawned)
            return false;
        if (Internal::ReportsNull(held))
            return false;
        _stack.push_back(held);
        CallOnDespawned(held);
        PostDespawnEntity(held);
        return true;
    }

    std::vector<Ref> Clear() final
    {
        std::vector<Ref> all = std::move(SpawnedEntities);
        SpawnedEntities.clear();
        all.insert(all.end(), _stack.rbegin(), _stack.rend());
        _stack.clear();
        return all;
    }

    void DespawnAll() final
    {
        for (std::size_t i = SpawnedEntities.size(); i > 0; --i)
        {
            if (i <= SpawnedEntities.size())
            {
                Ref entity = SpawnedEntities[i - 1];
                Despawn(entity);
            }
        }
    }

    void Dispose(bool disposeSampleEntity) override
    {
        if (disposeSampleEntity)
            _sampleEntity = Ref();
        Dispose();
    }

    void Dispose() override { Clear(); }

protected:
    ObjectPoolBase(std::uint32_t initSize, Ref sampleEntity, Instantiator instantiator)
        : _instantiator(std::move(instantiator))
        , _sampleEntity(std::move(sampleEntity))
    {
        _stack.reserve(initSize);
        MakeFree(initSize);
    }

    // Pops a free entity, or makes one when none is free, and appends it to the spawned list.
    virtual Ref SpawnEntity()
    {
        Ref entity;
        while (Internal::IsNull(entity))
        {
            if (!_stack.empty())
            {
                entity = std::move(_stack.back());
                _stack.pop_back();
            }
            else
                entity = Grow();
        }
        SpawnedEntities.push_back(entity);
        return entity;
    }

    virtual void PostDespawnEntity(const Ref&) {}

    virtual void CallOnSpawned(const Ref& entity)
    {
        if constexpr (std::is_polymorphic_v<T>)
        {
            if (auto* hook = dynamic_cast<IPoolEntitySpawn<>*>(Internal::Target(entity)))
                hook->OnSpawn();
        }
    }

    virtual void CallOnSpawned(const Ref& entity, const SpawnDataDelivery<T>& data)
    {
        if (T* target = Internal::Target(entity))
            data.ToEntity(*target);
    }

    virtual void CallOnDespawned(const Ref& entity)
    {
        if constexpr (std::is_polymorphic_v<T>)
        {
            if (auto* hook = dynamic_cast<IPoolEntityDespawn*>(Internal::Target(entity)))
                hook->OnDespawn();
        }
    }

    // Makes an entity from the current sample and hands it its pool when it wants one.
    Ref CallInstantiator()
    {
        Ref entity = _instantiator(_sampleEntity);
        if constexpr (std::is_polymorphic_v<T>)
        {
            if (auto* owned = dynamic_cast<IPoolEntityObject<T>*>(Internal::Target(entity)))
                owned->Init(*this);
        }
        return entity;
    }

    Ref SpawnWith(const SpawnDataDelivery<T>& data) final
    {
        Ref entity = SpawnEntity();
        CallOnSpawned(entity);
        CallOnSpawned(entity, data);
        return entity;
    }

    std::vector<Ref> SpawnedEntities;

private:
    // Makes an entity when none is free, and room for it in both lists, so that a pool allocates only as
    // it grows: its despawns, and its spawns while it holds as many, find room.
    Ref Grow()
    {
        const InstantiationScope growing;
        const std::size_t held = SpawnedEntities.size() + _stack.size() + 1;
        KeepRoom(SpawnedEntities, held);
        KeepRoom(_stack, held);
        return CallInstantiator();
    }
    static void KeepRoom(std::vector<Ref>& list, std::size_t count)
    {
        if (list.capacity() < count)
            list.reserve(std::max(count, 2 * list.capacity()));
    }

    void MakeFree(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i)
            _stack.push_back(CallInstantiator());
    }

    std::vector<Ref> _stack;
    Instantiator _instantiator;
    Ref _sampleEntity;
};

} // namespace Tavrik::Services::Pooling
