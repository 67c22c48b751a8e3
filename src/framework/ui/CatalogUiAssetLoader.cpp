/*
 * Creates and releases screen instances through the asset catalog. The token only ends the
 * waiting, not the load, so a cancelled request leaves a background coroutine to release the
 * instance when it arrives.
 */
#include "framework/ui/CatalogUiAssetLoader.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"

namespace Tavrik::UiService {

namespace {

using ObjectLoad = Engine::Task<Engine::Handle<Engine::SceneObject>>;

// Nobody waits for a cancelled load any more, yet its instance must not stay on screen.
Engine::Task<> ReleaseWhenItArrivesAsync(std::shared_ptr<Engine::AssetCatalog> catalog, ObjectLoad load)
{
    try
    {
        auto instance = co_await load;
        if (instance)
            catalog->ReleaseInstance(instance);
    }
    catch (...)
    {
        // The load failed after its caller had gone; there is nothing to release.
    }
}

} // namespace

CatalogUiAssetLoader::CatalogUiAssetLoader(std::shared_ptr<Engine::AssetCatalog> catalog)
    : _catalog(std::move(catalog))
{}

ObjectLoad CatalogUiAssetLoader::InstantiatePrefab(UiConfig config, Engine::Handle<Engine::SceneObject> parent,
                                                   Engine::CancellationToken token)
{
    // The local copy keeps the catalog alive across the waits, even if the loader is destroyed
    // meanwhile.
    auto catalog = _catalog;
    auto load = catalog->InstantiateAsync(config.Address, parent, false, std::nullopt);
    // A synchronous configuration skips the frame loop, and with it the token, and goes straight
    // to awaiting the load.
    if (!config.LoadSynchronously)
    {
        try
        {
            // The load is polled once a frame because NextFrame is where cancellation is noticed.
            while (!load.IsCompleted())
                co_await Engine::NextFrame(token);
        }
        catch (const Engine::CancelledError&)
        {
            (void)ReleaseWhenItArrivesAsync(catalog, load);
            throw;
        }
    }
    // After the loop the load is already complete, so this fetches its result or throws its
    // failure.
    auto instance = co_await load;
    if (!instance)
        throw Engine::KeyNotFoundError("There is no screen template at '" + config.Address + "'");
    co_return instance;
}

void CatalogUiAssetLoader::UnloadAsset(const Engine::Handle<Engine::SceneObject>& asset)
{
    // An object that the catalog does not release is destroyed directly, provided it still exists.
    if (!_catalog->ReleaseInstance(asset) && asset)
        asset->Destroy();
}

} // namespace Tavrik::UiService
