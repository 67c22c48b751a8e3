#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/shop/IIapCatalog.h"

#include <unordered_map>

namespace Quellmark::Shop {

// The product rows by product id; of two rows with one id the first in table order counts.
class IapCatalog final : public Contracts::IIapCatalog
{
public:
    explicit IapCatalog(const Tavrik::DataExtensions::IConfigsProvider& configs);

    const std::vector<IapProductConfig>& Products() const override { return _products; }
    std::optional<IapProductConfig> TryGetProduct(const std::string& productId) const override;

private:
    std::vector<IapProductConfig> _products;
    std::unordered_map<std::string, std::size_t> _byId;
};

// Looks the product up and hands its row to the handler of its kind.
class RewardDispatcher final : public Contracts::IRewardDispatcher
{
public:
    RewardDispatcher(const Contracts::IIapCatalog& catalog, const Contracts::IapRewardHandlerMap& handlers);

    Engine::Task<bool> GrantAsync(std::string productId) override;

private:
    const Contracts::IIapCatalog& _catalog;
    const Contracts::IapRewardHandlerMap& _handlers;
};

} // namespace Quellmark::Shop
