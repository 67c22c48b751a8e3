#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/IIapService.h"
#include "game/data/configs/ProductConfigs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// The gem packages of the product catalogue, their store prices and their purchase; the first purchase
// of each package grants twice its gems.
class IGemPackageService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGemPackageService> Declared{"Quellmark.Contracts",
                                                                                    "IGemPackageService"};

    // The first purchase of a package grants this many times its gems.
    static constexpr std::int32_t FirstPurchaseBonusMultiplier = 2;

    static constexpr std::int32_t ResolveGrantAmount(std::int32_t baseAmount, bool firstPurchase)
    {
        return firstPurchase ? baseAmount * FirstPurchaseBonusMultiplier : baseAmount;
    }

    virtual ~IGemPackageService() = default;

    // The catalogue's gem packages, by id.
    virtual const std::vector<IapProductConfig>& Packages() const = 0;
    virtual bool IsIapReady() const = 0;
    // Forwarded to the store's own announcement of new prices.
    virtual void SubscribeProductsUpdated(Engine::Callback<void()> callback) = 0;
    virtual void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) = 0;
    virtual std::string GetLocalizedPrice(const std::string& productId) const = 0;
    virtual bool IsFirstPurchaseAvailable(const std::string& productId) const = 0;
    // True when this call used the package's first-purchase bonus.
    virtual bool ConsumeFirstPurchase(const std::string& productId) = 0;
    // Refuses without asking the store while it is not ready; toasts a failure other than InProgress.
    virtual Engine::Task<IapPurchaseResult> PurchaseAsync(std::string productId) = 0;
};

} // namespace Quellmark::Contracts
