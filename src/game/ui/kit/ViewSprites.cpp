#include "game/ui/kit/ViewSprites.h"

#include "engine/core/Error.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/platform/assets/AssetHandleScopes.h"

namespace Quellmark {

std::shared_ptr<SpriteHandleScope> ViewSprites::EnsureScope(std::shared_ptr<SpriteHandleScope>& scope)
{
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
    try
    {
        co_return co_await scope->LoadOrReplaceAsync(std::move(slotKey), std::move(address), std::move(token));
    }
    catch (const Engine::CancelledError&)
    {
        co_return nullptr;
    }
}

} // namespace Quellmark
