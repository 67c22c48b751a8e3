#pragma once

#include "game/contracts/IIapService.h"

#include <string>

namespace Testing {

// A store for the screens that show a price: once it has started it knows one price for every product,
// before that none; a purchase fails.
class PricedStore final : public Quellmark::Contracts::IIapService
{
public:
    bool IsInitialized() const override { return Ready; }
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
    Engine::Task<> InitializeAsync() override { co_return; }
    Engine::Task<Quellmark::Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        co_return Quellmark::Contracts::IapPurchaseResult::Failed(std::move(productId), "test");
    }
    Engine::Task<> RestoreAsync() override { co_return; }
    std::string GetLocalizedPrice(const std::string&) const override { return Ready ? Price : std::string(); }

    bool Ready = true;
    std::string Price = "$9.99";
};

} // namespace Testing
