/*
 * Passes a completed purchase's product ID to the shop and returns whether the shop granted it; an
 * empty ID is logged and refused first.
 */
#include "game/modes/ark/shop/ArkShopIapRewardHandler.h"

#include "game/modes/ark/shop/IArkShopService.h"
#include "game/platform/DevLog.h"

#include <string>

namespace Quellmark::Modes {

Engine::Task<bool> ArkShopIapRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.ProductId.empty())
    {
        DevLog::LogError("[ArkShopIap] 상품 ID 누락 id=" + std::to_string(config.Id));
        co_return false;
    }
    co_return _shop.GrantPurchasedProduct(config.ProductId);
}

} // namespace Quellmark::Modes
