#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark {
namespace Contracts {
class ISpecialShopService;
}
} // namespace Quellmark

namespace Quellmark::Shop {

// What a bought special shop package grants: its reward rows (a unit row claims the unit, the others
// are summed per currency and granted together), then the shop is told, so that a family step arms
// its chain and any other package, but a unit-growth one, counts as bought for good.
class SpecialShopIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    // Each is required.
    SpecialShopIapRewardHandler(const Tavrik::DataExtensions::IConfigsProvider* configs, IRewardGranter* granter,
                                IUnitCollectionService* units, Contracts::ISpecialShopService* shop);

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    IRewardGranter& _granter;
    IUnitCollectionService& _units;
    Contracts::ISpecialShopService& _shop;
};

// What a bought weekly or monthly product grants: its rewards summed per currency, then one purchase
// counted in its period.
class SpecialShopPeriodicIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    // Each is required.
    SpecialShopPeriodicIapRewardHandler(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                        IRewardGranter* granter, Contracts::ISpecialShopService* shop);

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    IRewardGranter& _granter;
    Contracts::ISpecialShopService& _shop;
};

} // namespace Quellmark::Shop
