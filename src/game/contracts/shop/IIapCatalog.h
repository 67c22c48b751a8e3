#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ProductConfigs.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// The store's products by product id, from the product config table.
class IIapCatalog
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IIapCatalog> Declared{"Quellmark.Contracts", "IIapCatalog"};

    virtual ~IIapCatalog() = default;

    // Every row in table order, rows without a product id included.
    virtual const std::vector<IapProductConfig>& Products() const = 0;
    // The first row of the id; none for an empty or unknown id.
    virtual std::optional<IapProductConfig> TryGetProduct(const std::string& productId) const = 0;
};

// Grants one kind of product. True means granted; false means nothing was granted and the order
// stays open. Every handler finishes before it returns.
class IIapRewardHandler
{
public:
    virtual ~IIapRewardHandler() = default;
    virtual Engine::Task<bool> HandleAsync(IapProductConfig config) = 0;
};

// One handler per kind. The dispatcher reads the map it was given, so a handler registered later is
// seen; registering a kind again replaces its handler.
using IapRewardHandlerMap = std::map<IapProductKind, std::shared_ptr<IIapRewardHandler>>;

// Hands a product's row to the handler of its kind.
class IRewardDispatcher
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRewardDispatcher> Declared{"Quellmark.Contracts",
                                                                                   "IRewardDispatcher"};

    virtual ~IRewardDispatcher() = default;

    // False for a product outside the catalogue, a kind without a handler, or a handler that refused.
    virtual Engine::Task<bool> GrantAsync(std::string productId) = 0;
};

} // namespace Quellmark::Contracts
