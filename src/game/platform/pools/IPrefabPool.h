#pragma once

#include "engine/scene/Handle.h"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// Pools of instances of object templates, one pool per template key, for one kind of pooled
// component. Instances go back without their caller knowing their template.
template <typename T>
class IPrefabPool
{
public:
    virtual ~IPrefabPool() = default;

    // The first registration of a key wins, even with another template or size.
    virtual void RegisterPool(std::string prefabKey, Engine::Handle<T> prefabComponent, std::uint32_t initialSize) = 0;

    // An instance from the key's pool, its spawn hooks given `data`; throws ArgumentError for a key
    // without a pool.
    template <typename TData>
    Engine::Handle<T> Spawn(std::string_view prefabKey, TData data)
    {
        return SpawnByKey(prefabKey, std::any(std::move(data)), true);
    }
    // As Spawn, but an empty handle for a key without a pool.
    template <typename TData>
    Engine::Handle<T> TrySpawn(std::string_view prefabKey, TData data)
    {
        return SpawnByKey(prefabKey, std::any(std::move(data)), false);
    }

    // Whether the instance went back to its pool; false for one that did not come from here or is
    // already back.
    virtual bool Despawn(const Engine::Handle<T>& instance) = 0;
    virtual void DespawnAll() = 0;

protected:
    virtual Engine::Handle<T> SpawnByKey(std::string_view prefabKey, std::any data, bool required) = 0;
};

} // namespace Quellmark
