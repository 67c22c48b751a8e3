#pragma once

#include "engine/assets/AssetCatalog.h"

#include <optional>
#include <string_view>

namespace Quellmark {

// Starts a catalog load only for an address that the catalog knows as the wanted type, so that an
// unknown address gives nothing, quietly, instead of a failed load.
namespace SafeAddressableLoader {

template <typename T>
bool IsKeyRegistered(const Engine::AssetCatalog& catalog, std::string_view key)
{
    return !key.empty() && catalog.IsRegistered<T>(key);
}

// The load, whose handle the caller then owns; nothing for an address not registered as T.
template <typename T>
std::optional<Engine::Task<Engine::AssetHandle<T>>> TryBeginLoad(Engine::AssetCatalog& catalog, std::string_view key)
{
    if (!IsKeyRegistered<T>(catalog, key))
        return std::nullopt;
    return catalog.LoadAsync<T>(std::string(key), std::nullopt);
}

// The loaded asset's handle; an empty one at once for an address not registered as T. The catalog
// comes by pointer, since a coroutine takes its parameters by value.
template <typename T>
Engine::Task<Engine::AssetHandle<T>> LoadAssetAsync(Engine::AssetCatalog* catalog, std::string key)
{
    if (auto load = TryBeginLoad<T>(*catalog, key))
        co_return co_await *load;
    co_return Engine::AssetHandle<T>();
}

} // namespace SafeAddressableLoader

} // namespace Quellmark
