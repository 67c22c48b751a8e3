/*
 * Loads a sprite by address from the asset catalogue and turns the expected failures into null, so
 * that callers need only a null check.
 */
#include "game/meta/skins/ui/SkinSprites.h"

#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/assets/SafeAddressableLoader.h"

namespace Quellmark::Ui::SkinSprites {

Engine::Task<std::shared_ptr<Engine::Sprite>> LoadAsync(std::string address)
{
    if (address.empty())
        co_return nullptr;
    auto access = Tavrik::Services::MainInstaller::ResolveOrNull<IAssetCatalogAccess>();
    if (!access)
        co_return nullptr;
    // Kept in a local across the wait, because the loader receives only a plain pointer.
    auto catalog = access->Catalog();
    try
    {
        auto loaded = co_await SafeAddressableLoader::LoadAssetAsync<Engine::Sprite>(catalog.get(), std::move(address));
        co_return loaded ? loaded.Get() : nullptr;
    }
    catch (const Engine::Error&)
    {
        // Only engine errors end as null; other exceptions pass on to the awaiting caller.
        co_return nullptr;
    }
}

} // namespace Quellmark::Ui::SkinSprites
