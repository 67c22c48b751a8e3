#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/types/RewardItem.h"

#include <vector>

namespace Quellmark {
namespace Contracts {
class ISpecialShopService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

class SpecialShopBannerCellView;

// Fills a banner cell from its package row: name, value badge, reward icons, the store's price and a
// buy button that takes taps while the store is ready. A timed offer's countdown and purchases left
// are the screen's to add.
class SpecialShopCellBinder final
{
public:
    static void Bind(SpecialShopBannerCellView& cell, const SpecialShopPackageConfig& config,
                     const std::vector<SpecialShopPackageRewardConfig>& rewards,
                     const Contracts::ISpecialShopService& shopService, const ILocalizationService& localization,
                     const Tavrik::DataExtensions::IConfigsProvider& configsProvider);
    // The currency rewards of a package, unmerged, as its reward popup lists them.
    static std::vector<RewardItem> BuildRewardPopupItems(const std::vector<SpecialShopPackageRewardConfig>& rewards,
                                                         const Tavrik::DataExtensions::IConfigsProvider& configs);
};

} // namespace Quellmark::Ui
