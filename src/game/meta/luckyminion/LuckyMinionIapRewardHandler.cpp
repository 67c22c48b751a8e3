/*
 * Fulfils the purchase of a ticket package: it finds the package row by the product's id, checks
 * the ticket amount, then counts the purchase and adds the tickets. Each refusal is logged and
 * returns false before either of those two calls, so false means that nothing was counted or paid.
 */
#include "game/meta/luckyminion/LuckyMinionIapRewardHandler.h"
#include "game/meta/luckyminion/LuckyMinionShopService.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/configs/LuckyMinionConfigs.h"
#include "game/data/contracts/ILuckyMinionService.h"
#include "game/platform/DevLog.h"

#include <algorithm>
#include <string>

namespace Quellmark {

LuckyMinionIapRewardHandler::LuckyMinionIapRewardHandler(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                         ILuckyMinionService& luckyMinion, LuckyMinionShopService& shop)
    : _configs(configs)
    , _luckyMinion(luckyMinion)
    , _shop(shop)
{}

Engine::Task<bool> LuckyMinionIapRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.ProductId.empty())
    {
        DevLog::LogError("[LuckyMinionIap] 상품 ID 누락 id=" + std::to_string(config.Id));
        co_return false;
    }
    const auto packages = Contracts::SafeConfigs<LuckyMinionPackageConfig>(_configs);
    const auto package = std::ranges::find(packages, config.ProductId, &LuckyMinionPackageConfig::IapProductId);
    if (package == packages.end())
    {
        DevLog::LogError("[LuckyMinionIap] LuckyMinion 상품 정의를 찾지 못함 productId=" + config.ProductId);
        co_return false;
    }
    if (package->TicketAmount < 1)
    {
        DevLog::LogError("[LuckyMinionIap] 패키지 티켓 지급량 오류 productId=" + config.ProductId +
                         " amount=" + std::to_string(package->TicketAmount));
        co_return false;
    }
    // Both calls come after the last check, and no co_await stands between them, so the coroutine
    // cannot be suspended with the purchase counted and the tickets still to be added.
    _shop.CountFulfilledPurchase(*package);
    _luckyMinion.AddTickets(package->TicketAmount);
    co_return true;
}

} // namespace Quellmark
