#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Task.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Object;
class Scene;
} // namespace Engine

namespace Tavrik::Services {

// How a scene joins the loaded ones: in place of every scene but the boot scene, or beside them.
enum class SceneLoadMode
{
    Single,
    Additive,
};

// A scene that a catalog reference loaded.
struct SceneInstance
{
    Engine::Scene* Scene = nullptr;
};

// One catalog asset named by its key, which can load it, keep it and let it go: the value that asset
// lists hold in place of the asset itself. A reference keeps its latest load operation; the asset stays
// held until ReleaseAsset. Scenes are the scene manager's, named by the same key.
class AssetReference : public std::enable_shared_from_this<AssetReference>
{
public:
    AssetReference(std::shared_ptr<Engine::AssetCatalog> catalog, std::string key);
    virtual ~AssetReference() = default;
    AssetReference(const AssetReference&) = delete;
    AssetReference& operator=(const AssetReference&) = delete;

    const std::string& Key() const { return _key; }

    // Starts loading the asset as T and keeps the operation, which fails with AssetLoadError when the
    // catalog has no T at the key. A reference asked again while it holds a load starts a new one.
    template <typename T>
    Engine::Task<> LoadAssetAsync()
    {
        _operation = LoadInto<T>(_catalog->LoadAsync<T>(_key, std::nullopt), ++_loads);
        return _operation;
    }
    // Loads the scene registered under the key. With activation off its root objects stay inactive.
    Engine::Task<SceneInstance> LoadSceneAsync(SceneLoadMode loadMode, bool activateOnLoad, int priority);
    Engine::Task<> UnLoadScene();
    // Lets go of the loaded asset and of the operation.
    void ReleaseAsset();

    // Whether an operation has been started and not released.
    bool OperationIsValid() const { return _operation.IsValid(); }
    bool IsDone() const { return _operation.IsValid() && _operation.IsCompleted(); }
    const Engine::Task<>& Operation() const { return _operation; }
    const Engine::Task<SceneInstance>& SceneOperation() const { return _sceneOperation; }

    bool HasAsset() const { return _asset != nullptr; }
    // The loaded asset when it was loaded as T; null otherwise.
    template <typename T>
    std::shared_ptr<T> Asset() const
    {
        if (!_asset || _assetTag != &Engine::Detail::AssetTypeTag<T>)
            return nullptr;
        return std::static_pointer_cast<T>(_asset);
    }

    // Whether an object or a path may be put behind this reference; any, unless a kind says otherwise.
    virtual bool ValidateAsset(const Engine::Object* asset) const;
    virtual bool ValidateAsset(std::string_view path) const;

private:
    // A load that was released or started again meanwhile keeps nothing.
    template <typename T>
    Engine::Task<> LoadInto(Engine::Task<Engine::AssetHandle<T>> load, std::uint64_t generation)
    {
        auto handle = co_await load;
        if (generation != _loads)
            co_return;
        if (!handle)
            throw Engine::AssetLoadError(fmt::format("The catalog has no asset of the asked type at '{}'.", _key));
        _asset = handle.Get();
        _assetTag = &Engine::Detail::AssetTypeTag<T>;
        _hold = std::make_shared<Engine::AssetHandle<T>>(std::move(handle));
    }
    Engine::Task<SceneInstance> LoadSceneInto(SceneLoadMode loadMode, bool activateOnLoad);

    std::shared_ptr<Engine::AssetCatalog> _catalog;
    std::string _key;
    Engine::Task<> _operation;
    Engine::Task<SceneInstance> _sceneOperation;
    std::shared_ptr<void> _asset;
    const void* _assetTag = nullptr;
    // The catalog's count on the asset, of whatever type it was loaded as.
    std::shared_ptr<void> _hold;
    // Counts the loads started and the releases, so that a load can tell that it is no longer the latest.
    std::uint64_t _loads = 0;
};

// A reference meant for scenes, which no object and no path can stand behind.
class CatalogSceneReference final : public AssetReference
{
public:
    CatalogSceneReference(std::shared_ptr<Engine::AssetCatalog> catalog, std::string guid);

    bool ValidateAsset(const Engine::Object* asset) const override;
    bool ValidateAsset(std::string_view path) const override;
};

} // namespace Tavrik::Services
