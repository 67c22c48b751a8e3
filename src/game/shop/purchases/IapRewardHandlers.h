#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IEntitlementService.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark {
class IStaminaModel;
namespace Contracts {
class IPassService;
}
} // namespace Quellmark

namespace Quellmark::Shop {

// A currency and its amount, from the row.
class CurrencyRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    explicit CurrencyRewardHandler(IRewardGranter* granter)
        : _granter(granter)
    {}

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    IRewardGranter* _granter;
};

// The row's right for its number of days.
class EntitlementRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    explicit EntitlementRewardHandler(Contracts::IEntitlementService* entitlements)
        : _entitlements(entitlements)
    {}

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    Contracts::IEntitlementService* _entitlements;
};

// Opens the pass track whose store product this is: the first store track of the pass tables that sells
// it. The tables are read at every grant.
class PassIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    // Both are required.
    PassIapRewardHandler(const Tavrik::DataExtensions::IConfigsProvider* configs, Contracts::IPassService* passes);

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Contracts::IPassService& _passes;
};

// The stamina and skill tickets of the stamina config, whatever the row says, and the purchase
// recorded.
class StaminaPackageIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    // Both are required.
    StaminaPackageIapRewardHandler(IStaminaModel* stamina, IRewardGranter* granter);

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    IStaminaModel& _stamina;
    IRewardGranter& _granter;
};

} // namespace Quellmark::Shop
