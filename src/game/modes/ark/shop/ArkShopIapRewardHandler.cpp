#include "game/modes/ark/shop/ArkShopIapRewardHandler.h"

#include "game/modes/ark/shop/IArkShopService.h"

namespace Quellmark::Modes {

Engine::Task<bool> ArkShopIapRewardHandler::HandleAsync(IapProductConfig config)
{
    co_return _shop.GrantPurchasedProduct(config.ProductId);
}

} // namespace Quellmark::Modes
