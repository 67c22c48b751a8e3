/*
 * Turns a bought special shop product into rewards, then records the purchase with the shop. Both
 * handlers take the same path: refuse an empty product id, find the product in the config tables,
 * sum its rewards by type, grant the sum in one call and report to the shop. The refusals come
 * before any grant, so a false result leaves the rewards and the shop's records untouched. The
 * services are held by reference and not owned, so they must outlive the handlers.
 */
#include "game/shop/special/SpecialShopIapRewardHandlers.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/DevLog.h"
#include "game/shop/special/SpecialShopService.h"

#include <algorithm>

namespace Quellmark::Shop {

namespace {

// Lets the constructors bind reference members from pointers: a null pointer throws with the
// argument's name before the handler exists, so the methods need no null checks of their own.
template <typename T>
T& Required(T* value, const char* name)
{
    if (!value)
        throw Engine::ArgumentNullError(name);
    return *value;
}

} // namespace

SpecialShopIapRewardHandler::SpecialShopIapRewardHandler(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                         IRewardGranter* granter, IUnitCollectionService* units,
                                                         Contracts::ISpecialShopService* shop)
    : _configs(Required(configs, "configsProvider"))
    , _granter(Required(granter, "rewardGranter"))
    , _units(Required(units, "unitCollectionService"))
    , _shop(Required(shop, "specialShopService"))
{}

Engine::Task<bool> SpecialShopIapRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.ProductId.empty())
    {
        DevLog::LogError("[SpecialShopIap] 상품 ID 누락 id=" + std::to_string(config.Id));
        co_return false;
    }
    const auto packages = Contracts::SafeConfigs<SpecialShopPackageConfig>(_configs);
    // The iterator points into the local list, which therefore has to stay alive until the last
    // use of package, after the grant.
    const auto package = std::find_if(packages.begin(), packages.end(),
                                      [&](const auto& row) { return row.ProductId == config.ProductId; });
    if (package == packages.end())
    {
        DevLog::LogError("[SpecialShopIap] 특별상점 패키지 정의를 찾지 못함 productId=" + config.ProductId);
        co_return false;
    }

    RewardAmounts totals;
    for (const auto& reward : _shop.GetRewards(package->Id))
    {
        // A unit id of 1 or more takes precedence: such a row claims its unit, and its RewardType
        // and Amount are ignored. Other rows need a real type and a positive amount, so two rows
        // of 100 and 50 of one type end as a single entry of 150.
        if (reward.UnitConfigId >= 1)
            _units.ClaimUnitReward(reward.UnitConfigId);
        else if (reward.RewardType != StageRewardType::None && reward.Amount > 0)
            totals[reward.RewardType] += reward.Amount;
    }
    if (!totals.empty())
        _granter.GrantAll(totals);

    const auto& id = config.ProductId;
    // The chain stops at the first family that accepts the id, so at most one of them completes a
    // step for a purchase.
    const bool claimed = _shop.TryCompleteGoldPackagePurchase(id) || _shop.TryCompleteSkillKeyPackagePurchase(id) ||
                         _shop.TryCompleteReinforceStonePackagePurchase(id) ||
                         _shop.TryCompleteResonanceStonePackagePurchase(id) ||
                         _shop.TryCompleteTraitSsPackagePurchase(id) || _shop.TryCompleteRelicPackagePurchase(id);
    if (!claimed && !SpecialShopService::IsUnitGrowthTriggerPackage(*package))
        _shop.MarkPurchased(id);
    co_return true;
}

SpecialShopPeriodicIapRewardHandler::SpecialShopPeriodicIapRewardHandler(
    const Tavrik::DataExtensions::IConfigsProvider* configs, IRewardGranter* granter,
    Contracts::ISpecialShopService* shop)
    : _configs(Required(configs, "configsProvider"))
    , _granter(Required(granter, "rewardGranter"))
    , _shop(Required(shop, "specialShopService"))
{}

Engine::Task<bool> SpecialShopPeriodicIapRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.ProductId.empty())
    {
        DevLog::LogError("[SpecialShopPeriodicIap] 상품 ID 누락 id=" + std::to_string(config.Id));
        co_return false;
    }
    const auto periodics = Contracts::SafeConfigs<SpecialShopPeriodicConfig>(_configs);
    const auto product = std::find_if(periodics.begin(), periodics.end(),
                                      [&](const auto& row) { return row.ProductId == config.ProductId; });
    if (product == periodics.end())
    {
        DevLog::LogError("[SpecialShopPeriodicIap] 주기형 상점 상품 정의를 찾지 못함 productId=" + config.ProductId);
        co_return false;
    }
    RewardAmounts totals;
    // The reward table holds rows for all periodic products, so they are filtered by the id of the
    // product found above.
    for (const auto& reward : Contracts::SafeConfigs<SpecialShopPeriodicRewardConfig>(_configs))
        if (reward.PeriodicId == product->Id && reward.RewardType != StageRewardType::None && reward.Amount > 0)
            totals[reward.RewardType] += reward.Amount;
    if (!totals.empty())
        _granter.GrantAll(totals);
    _shop.MarkPeriodicPurchased(config.ProductId);
    co_return true;
}

} // namespace Quellmark::Shop
