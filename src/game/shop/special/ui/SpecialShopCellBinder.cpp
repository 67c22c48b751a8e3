/*
 * Translates a package row and the shop's answers into setter calls on a banner cell, and keeps no
 * state of its own. The price and the store's readiness are read once per Bind, so a cell shows a
 * later change only when it is bound again or set directly.
 */
#include "game/shop/special/ui/SpecialShopCellBinder.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/ui/SpecialShopBannerCellView.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

namespace Quellmark::Ui {

void SpecialShopCellBinder::Bind(SpecialShopBannerCellView& cell, const SpecialShopPackageConfig& config,
                                 const std::vector<SpecialShopPackageRewardConfig>& rewards,
                                 const Contracts::ISpecialShopService& shopService,
                                 const ILocalizationService& localization,
                                 const Tavrik::DataExtensions::IConfigsProvider& configsProvider)
{
    // The provider is captured by reference, which holds because SetPackage uses the resolver
    // during the call and does not store it.
    cell.SetPackage(config, rewards, [&configsProvider](const SpecialShopPackageRewardConfig& row) {
        return ShopRewardHelper::ResolveRewardIconAddressable(configsProvider, row);
    });
    // Has to follow SetPackage, which clears the name.
    cell.SetName(config.NameKey.empty() ? std::string() : localization.Get(config.NameKey));
    // A percent of 30 is formatted into the badge label; 0 or less hides the badge.
    if (config.ValuePercent >= 1)
    {
        const Engine::FormatArg args[] = {config.ValuePercent};
        cell.SetValueBadge(config.ValuePercent, localization.Get(LocalizationKeys::UiSpecialShopValueBadge, args));
    }
    else
        cell.SetValueBadge(0, {});
    cell.SetPrice(shopService.GetLocalizedPrice(config.ProductId));
    cell.SetInteractable(shopService.IsIapReady());
}

std::vector<RewardItem>
SpecialShopCellBinder::BuildRewardPopupItems(const std::vector<SpecialShopPackageRewardConfig>& rewards,
                                             const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    return ShopRewardHelper::BuildPackageRewardItems(rewards, configs);
}

} // namespace Quellmark::Ui
