/*
 * Turns a store purchase into a package grant by its product id and reports whether the grant
 * succeeded, with false for a config without that id.
 */
#include "game/modes/ark/packages/ArkPackageIapRewardHandler.h"

#include "game/modes/ark/packages/IArkPackageService.h"
#include "game/platform/DevLog.h"

#include <string>

namespace Quellmark::Modes {

Engine::Task<bool> ArkPackageIapRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.ProductId.empty())
    {
        DevLog::LogError("[ArkPackageIap] 상품 ID 누락 id=" + std::to_string(config.Id));
        co_return false;
    }
    co_return _packages.GrantPurchasedProduct(config.ProductId);
}

} // namespace Quellmark::Modes
