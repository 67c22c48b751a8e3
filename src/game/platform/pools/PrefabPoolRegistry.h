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
// object id, until the instance comes back through it.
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
        if (record == _instancePools.end())
            return false;
        auto* pool = record->second;
        _instancePools.erase(record);
        return pool->Despawn(instance);
    }

    void DespawnAll() override
    {
        for (auto& [key, pool] : _pools)
            pool->DespawnAll();
        _instancePools.clear();
    }

    void Dispose() override
    {
        for (auto& [key, pool] : _pools)
            pool->Dispose();
        _pools.clear();
        _instancePools.clear();
    }

    // How many instances are out and not yet returned through the registry.
    std::size_t SpawnedCount() const { return _instancePools.size(); }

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
            _instancePools.insert_or_assign(instance.InstanceId(), pool->second.get());
        return instance;
    }

private:
    std::map<std::string, std::unique_ptr<Pool>, std::less<>> _pools;
    // The pool of each instance out; a pool lives until the registry is disposed, which forgets them all.
    std::unordered_map<std::uint64_t, Pool*> _instancePools;
};

} // namespace Quellmark
