/*
 * Finds a product's row by its id and passes it to the handler of its kind. The dispatcher keeps
 * references to the catalogue and the handler map, so both must outlive it.
 */
#include "game/shop/purchases/IapCatalog.h"

#include "engine/core/EnumNames.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ServiceBinder.h"
#include "game/platform/DevLog.h"

namespace Quellmark::Shop {

IapCatalog::IapCatalog(const Tavrik::DataExtensions::IConfigsProvider& configs)
    : _products(Contracts::SafeConfigs<IapProductConfig>(configs))
{
    _byId.reserve(_products.size());
    // The map holds positions in _products, which must therefore keep its order. Rows without an
    // id stay in the list but cannot be looked up.
    for (std::size_t i = 0; i < _products.size(); ++i)
        if (!_products[i].ProductId.empty())
            _byId.try_emplace(_products[i].ProductId, i);
}

std::optional<IapProductConfig> IapCatalog::TryGetProduct(const std::string& productId) const
{
    auto found = _byId.find(productId);
    if (productId.empty() || found == _byId.end())
        return std::nullopt;
    return _products[found->second];
}

RewardDispatcher::RewardDispatcher(const Contracts::IIapCatalog& catalog,
                                   const Contracts::IapRewardHandlerMap& handlers)
    : _catalog(catalog)
    , _handlers(handlers)
{}

// Returns the handler's own answer, or false if the product is unknown or its kind has no handler.
// The map is searched at each grant, so a handler replaced later takes effect at once.
Engine::Task<bool> RewardDispatcher::GrantAsync(std::string productId)
{
    std::optional<IapProductConfig> row = _catalog.TryGetProduct(productId);
    if (!row)
    {
        DevLog::LogError("[IAP] 카탈로그에 없는 상품 보상 요청 productId=" + productId);
        co_return false;
    }
    auto handler = _handlers.find(row->Kind);
    if (handler == _handlers.end() || !handler->second)
    {
        DevLog::LogError("[IAP] 보상 핸들러 미등록 kind=" + Engine::EnumToString(row->Kind) +
                         " productId=" + productId);
        co_return false;
    }
    co_return co_await handler->second->HandleAsync(*row);
}

} // namespace Quellmark::Shop
