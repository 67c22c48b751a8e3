/*
 * Loads a cell's icon sprite in the background and puts it on an image. Set hides the image and
 * starts LoadIntoAsync without awaiting it; the loader shows the image again once the sprite is
 * there. Both work on one sprite scope, which Set creates on first use and Dispose ends.
 */
#include "game/shop/lobby/ui/ShopCellIcon.h"

#include "engine/async/Task.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/platform/assets/AssetHandleScopes.h"

namespace Quellmark::Shop {

namespace {

// Takes its parameters by value, so the suspended coroutine keeps the scope alive after the cell
// has dropped its own pointer.
Engine::Task<> LoadIntoAsync(std::shared_ptr<SpriteHandleScope> sprites, Engine::Handle<Engine::Ui::Image> image,
                             std::string address, Engine::CancellationToken token)
{
    std::shared_ptr<Engine::Sprite> sprite;
    try
    {
        sprite =
            co_await sprites->LoadOrReplaceAsync(std::string(ShopCellIcon::IconSlotKey), std::move(address), token);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // The scope or the image may have ended during the wait, so both are checked before the image
    // is touched.
    if (!sprite || !image || !sprites->IsAlive())
        co_return;
    image->SetSprite(std::move(sprite));
    image->Owner().SetActive(true);
}

} // namespace

void ShopCellIcon::Set(const Engine::Handle<Engine::Ui::Image>& image, std::string address,
                       Engine::CancellationToken token)
{
    if (!image)
        return;
    image->SetSprite(nullptr);
    image->Owner().SetActive(false);
    if (address.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
        return;
    }
    if (!_sprites)
        _sprites = std::make_shared<SpriteHandleScope>(
            Tavrik::Services::MainInstaller::Resolve<IAssetCatalogAccess>()->Catalog());
    (void)LoadIntoAsync(_sprites, image, std::move(address), std::move(token));
}

void ShopCellIcon::Dispose()
{
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

} // namespace Quellmark::Shop
