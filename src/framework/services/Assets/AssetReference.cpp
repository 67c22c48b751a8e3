/*
 * Loads and unloads the scene or asset behind one catalog key and keeps the state of the latest
 * operation. Scenes go through the current scene manager and not the catalog, so a reference used
 * for scenes alone works with a null catalog. Asset loads start in the header's templates, and
 * ReleaseAsset here ends them.
 */
#include "framework/services/Assets/AssetReference.h"

#include "engine/core/Error.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace Tavrik::Services {

namespace {

// Drops the result of a scene load so that _operation can track it as it tracks an asset load; a
// failure passes through the co_await.
Engine::Task<> Completion(Engine::Task<SceneInstance> load)
{
    co_await load;
}

} // namespace

AssetReference::AssetReference(std::shared_ptr<Engine::AssetCatalog> catalog, std::string key)
    : _catalog(std::move(catalog))
    , _key(std::move(key))
{}

Engine::Task<SceneInstance> AssetReference::LoadSceneAsync(SceneLoadMode loadMode, bool activateOnLoad, int)
{
    _sceneOperation = LoadSceneInto(loadMode, activateOnLoad);
    _operation = Completion(_sceneOperation);
    return _sceneOperation;
}

Engine::Task<SceneInstance> AssetReference::LoadSceneInto(SceneLoadMode loadMode, bool activateOnLoad)
{
    auto& scenes = Engine::SceneManager::Current();
    if (loadMode == SceneLoadMode::Single)
    {
        // Names are gathered before anything is unloaded, because unloading while walking the
        // indices could shift the scenes still to visit. Index 0, the boot scene, is left out.
        std::vector<std::string> loaded;
        for (std::size_t i = 1; i < scenes.SceneCount(); ++i)
            loaded.push_back(scenes.SceneAt(i).Name());
        for (const auto& name : loaded)
            scenes.UnloadScene(name);
    }
    Engine::Scene& scene = scenes.LoadScene(_key);
    if (!activateOnLoad)
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            scene.Root(i)->SetActive(false);
    co_return SceneInstance{&scene};
}

Engine::Task<> AssetReference::UnLoadScene()
{
    auto& scenes = Engine::SceneManager::Current();
    if (scenes.FindScene(_key))
        scenes.UnloadScene(_key);
    // The scene's load ends with it, so that the reference can load it again.
    _sceneOperation = {};
    _operation = {};
    co_return;
}

void AssetReference::ReleaseAsset()
{
    // Outdates a load still in flight: one started as generation 1 finds 2 here when it resumes
    // and stores nothing.
    ++_loads;
    _hold.reset();
    _asset.reset();
    _assetTag = nullptr;
    _operation = {};
}

bool AssetReference::ValidateAsset(const Engine::Object*) const
{
    return true;
}

bool AssetReference::ValidateAsset(std::string_view) const
{
    return true;
}

CatalogSceneReference::CatalogSceneReference(std::shared_ptr<Engine::AssetCatalog> catalog, std::string guid)
    : AssetReference(std::move(catalog), std::move(guid))
{}

bool CatalogSceneReference::ValidateAsset(const Engine::Object*) const
{
    return false;
}

bool CatalogSceneReference::ValidateAsset(std::string_view) const
{
    return false;
}

} // namespace Tavrik::Services
