#pragma once

#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/data/Pair.h"
#include "framework/services/Assets/AssetConfigsAsset.h"
#include "framework/services/Assets/AssetTypeNames.h"
#include "framework/services/Assets/IAssetLoader.h"

#include <tsl/ordered_map.h>

#include <fmt/format.h>

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Engine {
class AudioClip;
class Template;
struct Sprite;
} // namespace Engine

namespace Tavrik::Services {

// Every registered id list: by asset type, then by id type, the id dictionary stored without its id
// type (an IdDictionary<TId>).
using AssetRegistry = tsl::ordered_map<TypeKey, tsl::ordered_map<TypeKey, std::shared_ptr<void>>>;

template <typename TId>
using IdDictionary = tsl::ordered_map<TId, std::shared_ptr<AssetReference>>;

// What a request hands out in place of an asset that is not loaded yet, for each kind the catalog loads
// that can stand in (the engine has no materials).
struct FallbackAssets
{
    std::shared_ptr<Engine::Sprite> ErrorSprite;
    std::shared_ptr<Engine::Template> ErrorCube;
    std::shared_ptr<Engine::AudioClip> ErrorClip;
};

namespace Detail {

std::string MissingReferenceMessage(std::string_view assetType, const std::string& id, std::string_view idType);
std::string MissingListMessage(std::string_view assetType, std::string_view idType);
std::string MissingSceneMessage(const std::string& id, std::string_view idType);
void WarnSceneNotRegistered(const std::string& id, std::string_view idType);
void WarnListNotRegistered(std::string_view assetType, std::string_view idType);
void WarnEmptyAsset(const std::string& id, std::string_view assetType);

} // namespace Detail

// Loads assets by a typed id in place of a catalog address, from the lists of catalog references
// registered per asset type and id type. Requests of one id share its reference's load.
class IAssetResolverService : public virtual IAssetLoader, public virtual ISceneLoader
{
public:
    static constexpr TypeDeclaration<IAssetResolverService> Declared{"Tavrik.Services", "IAssetResolverService"};

    // The asset registered under `id`, or the fallback of its kind while its reference is not done;
    // null, with a warning, for a load that yields no asset of TAsset. The awaitable fails with
    // MissingMemberError for an id that is not registered. Loads are always awaited: the frame loop
    // cannot be held while the catalog reads, so `loadAsynchronously` false only makes the request
    // await its load before it returns, as it does anyway. `instantiate` only reaches the callback: every
    // kind the catalog loads is shared, unchanging data (a template's scene objects are made with
    // InstantiateAsync), so there is nothing to copy.
    template <typename TId, typename TAsset, typename TData>
    Engine::Task<std::shared_ptr<TAsset>>
    RequestAsset(TId id, TData data, bool loadAsynchronously, bool instantiate,
                 Engine::Callback<void(TId, std::shared_ptr<TAsset>, TData, bool)> onLoadCallback = {})
    {
        (void)loadAsynchronously;
        return RequestInto<TId, TAsset, TData>(TryGetCatalogReference<TId, TAsset>(id), Fallbacks(), std::move(id),
                                               std::move(data), instantiate, std::move(onLoadCallback));
    }
    template <typename TId, typename TAsset>
    Engine::Task<std::shared_ptr<TAsset>>
    RequestAsset(TId id, bool loadAsynchronously, bool instantiate,
                 Engine::Callback<void(TId, std::shared_ptr<TAsset>, bool)> onLoadCallback = {})
    {
        (void)loadAsynchronously;
        return DropData<TId, TAsset>(RequestInto<TId, TAsset, std::int32_t>(TryGetCatalogReference<TId, TAsset>(id),
                                                                            Fallbacks(), id, 0, instantiate, {}),
                                     id, instantiate, std::move(onLoadCallback));
    }

    // Every asset of the list, each loaded anew, in the order the loads complete. With
    // `loadAsynchronously` every load starts at once; without, each load is awaited before the next
    // starts, so the list keeps the registry's order. The awaitable fails with MissingMemberError for a
    // list that is not registered.
    template <typename TId, typename TAsset>
    Engine::Task<std::vector<DataExtensions::Pair<TId, std::shared_ptr<TAsset>>>>
    LoadAllAssets(bool loadAsynchronously, Engine::Callback<void(TId, std::shared_ptr<TAsset>)> onLoadCallback = {})
    {
        return LoadAllInto<TId, TAsset>(TryGetDictionary<TId, TAsset>(), loadAsynchronously, std::move(onLoadCallback));
    }

    // The scene registered under `id` in the scene list; the awaitable fails with MissingMemberError for
    // an id that is not registered. The scene manager keeps no active scene, so there is none to set.
    template <typename TId>
    Engine::Task<SceneInstance> LoadSceneAsync(TId id, SceneLoadMode loadMode, bool activateOnLoad,
                                               Engine::Callback<void(TId, SceneInstance)> onLoadCallback = {})
    {
        return LoadSceneInto<TId>(TryGetCatalogReference<TId, Engine::Scene>(id), std::move(id), loadMode,
                                  activateOnLoad, std::move(onLoadCallback));
    }
    using ISceneLoader::LoadSceneAsync;

    // Unloads the scene of `id`; an id that is not registered is logged and nothing else happens.
    template <typename TId>
    Engine::Task<> UnloadSceneAsync(TId id, Engine::Callback<void(TId)> onUnloadCallback = {})
    {
        auto reference = TryGetCatalogReference<TId, Engine::Scene>(id);
        if (!reference)
            Detail::WarnSceneNotRegistered(IdText(id), TypeKey::Of<TId>().SimpleName());
        return UnloadSceneInto<TId>(std::move(reference), std::move(id), std::move(onUnloadCallback));
    }
    using ISceneLoader::UnloadSceneAsync;

    // Releases every loaded reference of the list; with `clearReferences` the list itself is forgotten.
    template <typename TId, typename TAsset>
    void UnloadAssets(bool clearReferences)
    {
        auto dictionary = ListOrWarn<TId, TAsset>();
        if (!dictionary)
            return;
        for (const auto& [id, reference] : *dictionary)
            Release(*reference);
        if (clearReferences)
            RemoveIdDictionary(TypeKey::Of<TAsset>(), TypeKey::Of<TId>());
    }
    // The same for the ids that the data asset lists; ids not registered are passed over.
    template <typename TId, typename TAsset>
    void UnloadAssets(bool clearReferences, const AssetConfigsAsset<TId, TAsset>& assetConfigs)
    {
        std::vector<TId> ids;
        for (const auto& pair : assetConfigs.Configs())
            ids.push_back(pair.Key);
        UnloadAssets<TId, TAsset>(clearReferences, std::span<const TId>(ids));
    }
    template <typename TId, typename TAsset>
    void UnloadAssets(bool clearReferences, std::span<const TId> ids)
    {
        auto dictionary = ListOrWarn<TId, TAsset>();
        if (!dictionary)
            return;
        for (const TId& id : ids)
        {
            auto found = dictionary->find(id);
            if (found == dictionary->end())
                continue;
            Release(*found->second);
            if (clearReferences)
                dictionary->erase(found);
        }
    }

protected:
    virtual std::shared_ptr<void> FindIdDictionary(TypeKey assetType, TypeKey idType) const = 0;
    virtual void StoreIdDictionary(TypeKey assetType, TypeKey idType, std::shared_ptr<void> dictionary) = 0;
    virtual void RemoveIdDictionary(TypeKey assetType, TypeKey idType) = 0;
    virtual FallbackAssets Fallbacks() const = 0;

    template <typename TId, typename TAsset>
    std::shared_ptr<IdDictionary<TId>> TryGetDictionary() const
    {
        return std::static_pointer_cast<IdDictionary<TId>>(FindIdDictionary(TypeKey::Of<TAsset>(), TypeKey::Of<TId>()));
    }
    template <typename TId, typename TAsset>
    std::shared_ptr<AssetReference> TryGetCatalogReference(const TId& id) const
    {
        auto dictionary = TryGetDictionary<TId, TAsset>();
        if (!dictionary)
            return nullptr;
        auto found = dictionary->find(id);
        return found == dictionary->end() ? nullptr : found->second;
    }

    template <typename TId>
    static std::string IdText(const TId& id)
    {
        return Detail::IdText(id);
    }

private:
    static void Release(AssetReference& reference)
    {
        if (reference.OperationIsValid())
            reference.ReleaseAsset();
    }

    template <typename TId, typename TAsset>
    std::shared_ptr<IdDictionary<TId>> ListOrWarn() const
    {
        auto dictionary = TryGetDictionary<TId, TAsset>();
        if (!dictionary)
            Detail::WarnListNotRegistered(TypeKey::Of<TAsset>().SimpleName(), TypeKey::Of<TId>().SimpleName());
        return dictionary;
    }

    // The loaded asset as the request hands it out: the fallback of its kind while not done.
    template <typename TAsset>
    static std::shared_ptr<TAsset> Convert(const AssetReference& reference, const FallbackAssets& fallbacks)
    {
        if (!reference.HasAsset())
            return nullptr;
        if constexpr (std::is_same_v<TAsset, Engine::Sprite>)
            return reference.IsDone() ? reference.Asset<TAsset>() : fallbacks.ErrorSprite;
        else if constexpr (std::is_same_v<TAsset, Engine::Template>)
            return reference.IsDone() ? reference.Asset<TAsset>() : fallbacks.ErrorCube;
        else if constexpr (std::is_same_v<TAsset, Engine::AudioClip>)
            return reference.IsDone() ? reference.Asset<TAsset>() : fallbacks.ErrorClip;
        else
            return reference.Asset<TAsset>();
    }

    template <typename TId, typename TAsset, typename TData>
    static Engine::Task<std::shared_ptr<TAsset>>
    RequestInto(std::shared_ptr<AssetReference> reference, FallbackAssets fallbacks, TId id, TData data,
                bool instantiate, Engine::Callback<void(TId, std::shared_ptr<TAsset>, TData, bool)> onLoadCallback)
    {
        if (!reference)
            throw Engine::MissingMemberError(Detail::MissingReferenceMessage(
                TypeKey::Of<TAsset>().SimpleName(), IdText(id), TypeKey::Of<TId>().SimpleName()));
        if (!reference->OperationIsValid())
            reference->template LoadAssetAsync<TAsset>();
        // The load awaited may be released or started again meanwhile; the request follows the
        // reference's latest one.
        while (reference->OperationIsValid() && !reference->IsDone())
        {
            auto operation = reference->Operation();
            co_await operation;
        }
        auto result = Convert<TAsset>(*reference, fallbacks);
        if (!result || !reference->HasAsset())
            Detail::WarnEmptyAsset(IdText(id), TypeKey::Of<TAsset>().SimpleName());
        if (onLoadCallback)
            onLoadCallback(id, result, data, instantiate);
        co_return result;
    }

    template <typename TId, typename TAsset>
    static Engine::Task<std::shared_ptr<TAsset>>
    DropData(Engine::Task<std::shared_ptr<TAsset>> request, TId id, bool instantiate,
             Engine::Callback<void(TId, std::shared_ptr<TAsset>, bool)> callback)
    {
        auto result = co_await request;
        if (callback)
            callback(id, result, instantiate);
        co_return result;
    }

    template <typename TId, typename TAsset>
    static Engine::Task<>
    CollectOne(std::shared_ptr<AssetReference> reference, Engine::Task<> load, TId id,
               std::shared_ptr<std::vector<DataExtensions::Pair<TId, std::shared_ptr<TAsset>>>> result,
               Engine::Callback<void(TId, std::shared_ptr<TAsset>)> onLoadCallback)
    {
        co_await load;
        auto asset = reference->template Asset<TAsset>();
        result->emplace_back(id, asset);
        if (onLoadCallback)
            onLoadCallback(id, asset);
    }

    template <typename TId, typename TAsset>
    static Engine::Task<std::vector<DataExtensions::Pair<TId, std::shared_ptr<TAsset>>>>
    LoadAllInto(std::shared_ptr<IdDictionary<TId>> dictionary, bool loadAsynchronously,
                Engine::Callback<void(TId, std::shared_ptr<TAsset>)> onLoadCallback)
    {
        if (!dictionary)
            throw Engine::MissingMemberError(
                Detail::MissingListMessage(TypeKey::Of<TAsset>().SimpleName(), TypeKey::Of<TId>().SimpleName()));
        auto result = std::make_shared<std::vector<DataExtensions::Pair<TId, std::shared_ptr<TAsset>>>>();
        // Taken first: the list may change while a load is awaited.
        const std::vector<std::pair<TId, std::shared_ptr<AssetReference>>> entries(dictionary->begin(),
                                                                                   dictionary->end());
        std::vector<Engine::Task<>> pending;
        for (const auto& [id, reference] : entries)
        {
            auto load = reference->template LoadAssetAsync<TAsset>();
            auto collect = CollectOne<TId, TAsset>(reference, load, id, result, onLoadCallback);
            pending.push_back(collect);
            if (!loadAsynchronously)
                co_await collect;
        }
        co_await Engine::WhenAll(pending);
        co_return std::move(*result);
    }

    template <typename TId>
    static Engine::Task<SceneInstance> LoadSceneInto(std::shared_ptr<AssetReference> reference, TId id,
                                                     SceneLoadMode loadMode, bool activateOnLoad,
                                                     Engine::Callback<void(TId, SceneInstance)> onLoadCallback)
    {
        if (!reference)
            throw Engine::MissingMemberError(Detail::MissingSceneMessage(IdText(id), TypeKey::Of<TId>().SimpleName()));
        if (!reference->OperationIsValid())
            reference->LoadSceneAsync(loadMode, activateOnLoad, 100);
        auto operation = reference->SceneOperation();
        auto instance = co_await operation;
        if (onLoadCallback)
            onLoadCallback(id, instance);
        co_return instance;
    }

    template <typename TId>
    static Engine::Task<> UnloadSceneInto(std::shared_ptr<AssetReference> reference, TId id,
                                          Engine::Callback<void(TId)> onUnloadCallback)
    {
        if (!reference)
            co_return;
        co_await reference->UnLoadScene();
        if (onUnloadCallback)
            onUnloadCallback(id);
    }
};

// Registers the lists of catalog references that the resolver loads from.
class IAssetAdderService : public IAssetResolverService
{
public:
    static constexpr TypeDeclaration<IAssetAdderService> Declared{"Tavrik.Services", "IAssetAdderService"};

    // Registers the data asset's list under its asset type.
    template <typename TId, typename TAsset>
    void AddConfigs(const AssetConfigsAsset<TId, TAsset>& configs)
    {
        AddAssets<TId>(configs.AssetType(), configs.Configs());
    }

    // Adds the ids before those registered already for the asset type and id type. Throws
    // DuplicateKeyError for an id given twice or registered already, and registers nothing then.
    template <typename TId>
    void AddAssets(TypeKey assetType,
                   const std::vector<DataExtensions::Pair<TId, std::shared_ptr<AssetReference>>>& assets)
    {
        auto dictionary = std::make_shared<IdDictionary<TId>>(assets.size());
        for (const auto& pair : assets)
            AddOnce(*dictionary, pair.Key, pair.Value);
        if (auto existing =
                std::static_pointer_cast<IdDictionary<TId>>(FindIdDictionary(assetType, TypeKey::Of<TId>())))
            for (const auto& [id, reference] : *existing)
                AddOnce(*dictionary, id, reference);
        StoreIdDictionary(assetType, TypeKey::Of<TId>(), std::move(dictionary));
    }

    template <typename TId>
    void AddAsset(TypeKey assetType, TId id, std::shared_ptr<AssetReference> reference)
    {
        AddAssets<TId>(assetType, {{std::move(id), std::move(reference)}});
    }

    // The assets handed out while a reference of their kind is not done; each may be null.
    virtual void AddDebugConfigs(std::shared_ptr<Engine::Sprite> errorSprite,
                                 std::shared_ptr<Engine::Template> errorCube,
                                 std::shared_ptr<Engine::AudioClip> errorClip) = 0;

private:
    template <typename TId>
    static void AddOnce(IdDictionary<TId>& dictionary, const TId& id, const std::shared_ptr<AssetReference>& reference)
    {
        if (!dictionary.emplace(id, reference).second)
            throw Engine::DuplicateKeyError(
                fmt::format("An item with the same key has already been added. Key: {}", IdText(id)));
    }
};

} // namespace Tavrik::Services
