#pragma once

#include "game/contracts/shop/IEntitlementService.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark {
class IRewardGranter;
class IStaminaModel;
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
