/*
 * Instantiates templates through the catalog and loads or unloads scenes through the scene
 * manager. The public methods mostly chain small coroutines: one does the work, an optional one
 * places the instance, and the last reports to the callback and passes the result on. A failure
 * travels up the chain through each co_await, which skips the placing and the callback. The
 * coroutines take their arguments by value, since references could dangle once a caller has moved
 * on.
 */
#include "framework/services/Assets/CatalogAssetLoader.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <numbers>

namespace Tavrik::Services {

namespace {

// The turn about z that a rotation makes, in degrees; the scene turns in its plane only.
float PlaneDegrees(Engine::Quaternion rotation)
{
    // A rotation about z by angle a has Z = sin(a/2) and W = cos(a/2), hence the doubled
    // arctangent: Z = W = 0.7071 gives 45 degrees, doubled to 90. The result can lie outside -180
    // to 180, as the negated quaternion gives -270, which is the same turn. X and Y are ignored.
    return 2.0f * std::atan2(rotation.Z, rotation.W) * 180.0f / std::numbers::pi_v<float>;
}

Engine::Task<Engine::Handle<Engine::SceneObject>> PlaceAt(Engine::Task<Engine::Handle<Engine::SceneObject>> instantiate,
                                                          Engine::Vector3 position, float degrees)
{
    auto instance = co_await instantiate;
    instance->Transform().SetPosition(position);
    instance->Transform().SetRotation(degrees);
    co_return instance;
}

Engine::Task<Engine::Handle<Engine::SceneObject>>
Report(Engine::Task<Engine::Handle<Engine::SceneObject>> instantiate,
       Engine::Callback<void(Engine::Handle<Engine::SceneObject>)> callback)
{
    auto instance = co_await instantiate;
    if (callback)
        callback(instance);
    co_return instance;
}

Engine::Task<Engine::Scene*> LoadScene(std::string path, SceneLoadMode loadMode, bool activateOnLoad,
                                       Engine::Callback<void(Engine::Scene*)> callback)
{
    // The null catalog is fine because a scene load never touches it. The local reference must
    // live in this coroutine's frame until the load ends, since the load runs as a member of it.
    auto reference = std::make_shared<AssetReference>(nullptr, std::move(path));
    auto instance = co_await reference->LoadSceneAsync(loadMode, activateOnLoad, 100);
    if (callback)
        callback(instance.Scene);
    co_return instance.Scene;
}

} // namespace

CatalogAssetLoader::CatalogAssetLoader(std::shared_ptr<Engine::AssetCatalog> catalog)
    : _catalog(std::move(catalog))
{}

// Static, with its own share of the catalog, so a pending instantiation does not depend on the
// loader staying alive. An empty instance becomes an AssetLoadError here, which lets PlaceAt and
// Report use the handle without a check.
Engine::Task<Engine::Handle<Engine::SceneObject>>
CatalogAssetLoader::InstantiatePrefabAsync(std::shared_ptr<Engine::AssetCatalog> catalog, std::string key,
                                           Engine::Handle<Engine::SceneObject> parent, bool instantiateInWorldSpace)
{
    auto instance = co_await catalog->InstantiateAsync(key, parent, instantiateInWorldSpace, std::nullopt);
    if (!instance)
        throw Engine::AssetLoadError(fmt::format("The catalog has no template at '{}'.", key));
    co_return instance;
}

Engine::Task<Engine::Handle<Engine::SceneObject>>
CatalogAssetLoader::InstantiateAsync(std::string key, Engine::Handle<Engine::SceneObject> parent,
                                     bool instantiateInWorldSpace,
                                     Engine::Callback<void(Engine::Handle<Engine::SceneObject>)> onCompleteCallback)
{
    return Report(InstantiatePrefabAsync(_catalog, std::move(key), std::move(parent), instantiateInWorldSpace),
                  std::move(onCompleteCallback));
}

Engine::Task<Engine::Handle<Engine::SceneObject>>
CatalogAssetLoader::InstantiateAsync(std::string key, Engine::Vector3 position, Engine::Quaternion rotation,
                                     Engine::Handle<Engine::SceneObject> parent,
                                     Engine::Callback<void(Engine::Handle<Engine::SceneObject>)> onCompleteCallback)
{
    // Placing comes before reporting, so the callback already sees the instance at its final
    // position and rotation.
    auto placed = PlaceAt(InstantiatePrefabAsync(_catalog, std::move(key), std::move(parent), true), position,
                          PlaneDegrees(rotation));
    return Report(std::move(placed), std::move(onCompleteCallback));
}

void CatalogAssetLoader::UnloadAsset(const Engine::Handle<Engine::SceneObject>& instance,
                                     Engine::Callback<void()> onCompleteCallback)
{
    _catalog->ReleaseInstance(instance);
    if (onCompleteCallback)
        onCompleteCallback();
}

Engine::Task<Engine::Scene*>
CatalogAssetLoader::LoadSceneAsync(std::string path, SceneLoadMode loadMode, bool activateOnLoad,
                                   Engine::Callback<void(Engine::Scene*)> onCompleteCallback)
{
    return LoadScene(std::move(path), loadMode, activateOnLoad, std::move(onCompleteCallback));
}

// Looks the scene up by name on each pass, as a pointer to it may no longer be valid after the
// unload. It finishes without waiting a frame when the scene is already gone, and keeps waiting
// while any scene of that name is loaded.
Engine::Task<> CatalogAssetLoader::WaitUntilUnloaded(std::string sceneName)
{
    while (Engine::SceneManager::Current().FindScene(sceneName))
        co_await Engine::NextFrame();
}

Engine::Task<> CatalogAssetLoader::UnloadSceneAsync(Engine::Scene* scene, Engine::Callback<void()> onCompleteCallback)
{
    auto& scenes = Engine::SceneManager::Current();
    // A null scene fails before its name is read. Comparing the pointers also rejects a scene when
    // another one is loaded under its name.
    if (!scene || scenes.FindScene(scene->Name()) != scene)
        throw Engine::InvalidOperationError("The scene to unload is not loaded.");
    // Copied before the unload, which may destroy the scene and its name with it.
    std::string name = scene->Name();
    scenes.UnloadScene(name);
    co_await WaitUntilUnloaded(name);
    if (onCompleteCallback)
        onCompleteCallback();
}

} // namespace Tavrik::Services
