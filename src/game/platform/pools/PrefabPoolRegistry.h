#pragma once

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/Pooling/EngineObjectPool.h"
#include "game/platform/pools/IPrefabPool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quellmark {

namespace Detail {
[[noreturn]] void ThrowPoolNotRegistered(std::string_view prefabKey);
}

// One engine object pool per object template, keyed by the template's address, for one kind of
// pooled component. It remembers which pool each instance it handed out came from, by the instance's
// object id, and whether it is out.
template <typename T>
class PrefabPoolRegistry final : public IPrefabPool<T>
{
public:
    using Pool = Tavrik::Services::Pooling::EngineObjectPool<T>;
    using typename IPrefabPool<T>::PoolSpawn;

    PrefabPoolRegistry() = default;
    PrefabPoolRegistry(const PrefabPoolRegistry&) = delete;
    PrefabPoolRegistry& operator=(const PrefabPoolRegistry&) = delete;

    void RegisterPool(std::string prefabKey, Engine::Handle<T> prefabComponent, std::uint32_t initialSize) override
    {
        if (_pools.contains(prefabKey))
            return;
        auto pool = std::make_unique<Pool>(initialSize, std::move(prefabComponent));
        _pools.emplace(std::move(prefabKey), std::move(pool));
    }

    bool Despawn(const Engine::Handle<T>& instance) override
    {
        if (!instance)
            return false;
        auto record = _instancePools.find(instance.InstanceId());
        if (record == _instancePools.end() || !record->second.Out)
            return false;
        record->second.Out = false;
        --_spawnedCount;
        return record->second.Owner->Despawn(instance);
    }

    void DespawnAll() override
    {
        for (auto& [key, pool] : _pools)
            pool->DespawnAll();
        for (auto& [id, record] : _instancePools)
            record.Out = false;
        _spawnedCount = 0;
    }

    void Dispose() override
    {
        for (auto& [key, pool] : _pools)
            pool->Dispose();
        _pools.clear();
        _instancePools.clear();
        _spawnedCount = 0;
    }

    // How many instances are out and not yet returned through the registry.
    std::size_t SpawnedCount() const { return _spawnedCount; }

protected:
    Engine::Handle<T> SpawnFromPool(std::string_view prefabKey, const PoolSpawn& spawn, bool required) override
    {
        auto pool = _pools.find(prefabKey);
        if (pool == _pools.end())
        {
            if (required)
                Detail::ThrowPoolNotRegistered(prefabKey);
            return {};
        }
        Engine::Handle<T> instance = spawn(*pool->second);
        if (instance)
        {
            auto& record = RecordOf(instance.InstanceId());
            record.Owner = pool->second.get();
            if (!record.Out)
                ++_spawnedCount;
            record.Out = true;
        }
        return instance;
    }

private:
    // The pool that an instance came from, and whether it is out now. An instance keeps its record while
    // it waits in its pool, so that handing it out again finds the record it had and allocates nothing.
    struct InstanceRecord
    {
        Pool* Owner = nullptr;
        bool Out = false;
    };

    // An instance's record, made the first time it is handed out: as its pool grows, the record is part of
    // that growth and is marked as such, as the pool marks its making of the instance.
    InstanceRecord& RecordOf(std::uint64_t instanceId)
    {
        if (auto found = _instancePools.find(instanceId); found != _instancePools.end())
            return found->second;
        const Tavrik::Services::Pooling::InstantiationScope growing;
        return _instancePools[instanceId];
    }

    std::map<std::string, std::unique_ptr<Pool>, std::less<>> _pools;
    // A pool lives until the registry is disposed, which forgets every record.
    std::unordered_map<std::uint64_t, InstanceRecord> _instancePools;
    std::size_t _spawnedCount = 0;
};

} // namespace Quellmark
