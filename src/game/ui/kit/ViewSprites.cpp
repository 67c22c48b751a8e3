/*
 * Fills an image with a sprite that loads in the background. The image is first put into its
 * waiting or hidden state at once, then a detached task awaits the load and finishes the picture.
 * The caller's scope is taken by reference where it may have to be made, and by value in the
 * tasks, so that it outlives the await. The slot key ties a release to the load that follows it.
 */
#include "game/ui/kit/ViewSprites.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/platform/assets/AssetHandleScopes.h"

namespace Quellmark {

std::shared_ptr<SpriteHandleScope> ViewSprites::EnsureScope(std::shared_ptr<SpriteHandleScope>& scope)
{
    // Without a catalog the scope stays null, so the next call tries again.
    if (!scope)
        if (auto access = Tavrik::Services::MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
            scope = std::make_shared<SpriteHandleScope>(access->Catalog());
    return scope;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> ViewSprites::LoadSlotAsync(std::shared_ptr<SpriteHandleScope> scope,
                                                                         std::string slotKey, std::string address,
                                                                         Engine::CancellationToken token)
{
    if (!scope)
        co_return nullptr;
    // Cancellation alone becomes null here; another exception goes on to the awaiting caller.
    try
    {
        co_return co_await scope->LoadOrReplaceAsync(std::move(slotKey), std::move(address), std::move(token));
    }
    catch (const Engine::CancelledError&)
    {
        co_return nullptr;
    }
}

void ViewSprites::ShowOnImage(std::shared_ptr<SpriteHandleScope>& scope, std::string slotKey, std::string address,
                              Engine::Handle<Engine::Ui::Image> image, std::function<bool()> isCurrent,
                              Engine::CancellationToken token)
{
    // Comes before the address check, so that an empty address also gives up the old sprite.
    if (scope)
        scope->ReleaseSlot(slotKey);
    if (!image)
        return;
    if (address.empty())
    {
        image->Owner().SetActive(false);
        return;
    }
    image->Owner().SetActive(true);
    // Keeps the sprite whose slot was just released from showing while the new one loads.
    image->SetEnabled(false);
    (void)PutOnImageAsync(EnsureScope(scope), std::move(slotKey), std::move(address), std::move(image),
                          std::move(isCurrent), std::move(token));
}

Engine::Task<> ViewSprites::PutOnImageAsync(std::shared_ptr<SpriteHandleScope> scope, std::string slotKey,
                                            std::string address, Engine::Handle<Engine::Ui::Image> image,
                                            std::function<bool()> isCurrent, Engine::CancellationToken token)
{
    auto sprite = co_await LoadSlotAsync(std::move(scope), std::move(slotKey), std::move(address), std::move(token));
    // Asked after the await, since the view may have moved on or the image may be gone by then. It
    // must precede the null check below, or an outdated load that gave nothing would hide the
    // newer load's image.
    if (!isCurrent() || !image)
        co_return;
    if (!sprite)
    {
        image->Owner().SetActive(false);
        co_return;
    }
    image->SetSprite(std::move(sprite));
    image->SetEnabled(true);
}

} // namespace Quellmark
