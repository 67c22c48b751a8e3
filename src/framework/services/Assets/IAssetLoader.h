#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/scene/Handle.h"
#include "framework/services/Assets/AssetReference.h"

#include <memory>
#include <string>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Tavrik::Services {

// Loads assets and makes instances of templates from the asset catalog by key, and gives them back.
// Each load reports to its callback, when one is given, before the awaiting caller resumes; a load that
// the catalog cannot serve fails its task with AssetLoadError and calls nothing.
class IAssetLoader
{
public:
    virtual ~IAssetLoader() = default;

    // The asset with the catalog's hold on it, which stays until it is given back with UnloadAsset.
    template <typename T>
    Engine::Task<Engine::AssetHandle<T>>
    LoadAssetAsync(std::string key, Engine::Callback<void(Engine::AssetHandle<T>)> onCompleteCallback = {})
    {
        return LoadAssetInto<T>(Catalog(), std::move(key), std::move(onCompleteCallback));
    }

    // A new instance of the template at `key` under `parent` (the scene root when empty); with
    // `instantiateInWorldSpace` the template's own placement is read as world placement.
    virtual Engine::Task<Engine::Handle<Engine::SceneObject>>
    InstantiateAsync(std::string key, Engine::Handle<Engine::SceneObject> parent, bool instantiateInWorldSpace,
                     Engine::Callback<void(Engine::Handle<Engine::SceneObject>)> onCompleteCallback = {}) = 0;
    // The same, placed at a world position with a world rotation.
    virtual Engine::Task<Engine::Handle<Engine::SceneObject>>
    InstantiateAsync(std::string key, Engine::Vector3 position, Engine::Quaternion rotation,
                     Engine::Handle<Engine::SceneObject> parent,
                     Engine::Callback<void(Engine::Handle<Engine::SceneObject>)> onCompleteCallback = {}) = 0;

    // Gives back the hold of a load; the callback runs before the call returns.
    template <typename T>
    void UnloadAsset(Engine::AssetHandle<T>& asset, Engine::Callback<void()> onCompleteCallback = {})
    {
        asset.Release();
        if (onCompleteCallback)
            onCompleteCallback();
    }
    // Destroys an instance that InstantiateAsync made and gives its template back.
    virtual void UnloadAsset(const Engine::Handle<Engine::SceneObject>& instance,
                             Engine::Callback<void()> onCompleteCallback = {}) = 0;

protected:
    virtual std::shared_ptr<Engine::AssetCatalog> Catalog() const = 0;

private:
    template <typename T>
    static Engine::Task<Engine::AssetHandle<T>> LoadAssetInto(std::shared_ptr<Engine::AssetCatalog> catalog,
                                                              std::string key,
                                                              Engine::Callback<void(Engine::AssetHandle<T>)> callback)
    {
        auto asset = co_await catalog->LoadAsync<T>(key, std::nullopt);
        if (!asset)
            throw Engine::AssetLoadError(fmt::format("The catalog has no asset of the asked type at '{}'.", key));
        if (callback)
            callback(asset);
        co_return asset;
    }
};

// Loads scenes by their address and unloads them.
class ISceneLoader
{
public:
    virtual ~ISceneLoader() = default;

    virtual Engine::Task<Engine::Scene*>
    LoadSceneAsync(std::string path, SceneLoadMode loadMode = SceneLoadMode::Single, bool activateOnLoad = true,
                   Engine::Callback<void(Engine::Scene*)> onCompleteCallback = {}) = 0;
    virtual Engine::Task<> UnloadSceneAsync(Engine::Scene* scene, Engine::Callback<void()> onCompleteCallback = {}) = 0;
};

} // namespace Tavrik::Services
