#include "game/modes/ark/packages/ArkPackageIapRewardHandler.h"

#include "game/modes/ark/packages/IArkPackageService.h"

namespace Quellmark::Modes {

Engine::Task<bool> ArkPackageIapRewardHandler::HandleAsync(IapProductConfig config)
{
    co_return _packages.GrantPurchasedProduct(config.ProductId);
}

} // namespace Quellmark::Modes
