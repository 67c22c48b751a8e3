#pragma once

#include "framework/services/Assets/IAssetLoader.h"

namespace Tavrik::Services {

// The framework's thin layer over the asset catalog and the scene manager. It keeps no record of what
// it loaded: the catalog counts its own holds, and whoever loaded an asset or made an instance gives it
// back.
class CatalogAssetLoader : public virtual IAssetLoader, public virtual ISceneLoader
{
public:
    explicit CatalogAssetLoader(std::shared_ptr<Engine::AssetCatalog> catalog);

    Engine::Task<Engine::Handle<Engine::SceneObject>>
    InstantiateAsync(std::string key, Engine::Handle<Engine::SceneObject> parent, bool instantiateInWorldSpace,
                     Engine::Callback<void(Engine::Handle<Engine::SceneObject>)> onCompleteCallback = {}) final;
    Engine::Task<Engine::Handle<Engine::SceneObject>>
    InstantiateAsync(std::string key, Engine::Vector3 position, Engine::Quaternion rotation,
                     Engine::Handle<Engine::SceneObject> parent,
                     Engine::Callback<void(Engine::Handle<Engine::SceneObject>)> onCompleteCallback = {}) final;
    using IAssetLoader::UnloadAsset;
    void UnloadAsset(const Engine::Handle<Engine::SceneObject>& instance,
                     Engine::Callback<void()> onCompleteCallback = {}) final;

    // The scene registered under `path`. Single mode unloads every scene but the boot scene first; with
    // activation off the scene's root objects stay inactive.
    Engine::Task<Engine::Scene*> LoadSceneAsync(std::string path, SceneLoadMode loadMode = SceneLoadMode::Single,
                                                bool activateOnLoad = true,
                                                Engine::Callback<void(Engine::Scene*)> onCompleteCallback = {}) final;
    // Unloads the scene and waits, a frame at a time, until it has gone. Throws InvalidOperationError
    // for a scene that is not loaded.
    Engine::Task<> UnloadSceneAsync(Engine::Scene* scene, Engine::Callback<void()> onCompleteCallback = {}) final;

protected:
    std::shared_ptr<Engine::AssetCatalog> Catalog() const final { return _catalog; }

private:
    static Engine::Task<Engine::Handle<Engine::SceneObject>>
    InstantiatePrefabAsync(std::shared_ptr<Engine::AssetCatalog> catalog, std::string key,
                           Engine::Handle<Engine::SceneObject> parent, bool instantiateInWorldSpace);
    static Engine::Task<> WaitUntilUnloaded(std::string sceneName);

    std::shared_ptr<Engine::AssetCatalog> _catalog;
};

} // namespace Tavrik::Services
