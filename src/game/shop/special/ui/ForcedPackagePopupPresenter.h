#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/ui/ForcedPackagePopupView.h"
#include "game/ui/kit/CanvasSortingOverride.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class PrefabHandleScope;
namespace Contracts {
class ISpecialShopService;
struct SpecialShopTimedEntry;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class SpecialShopBannerCellView;

// The package the popup offers, and for a timed offer its instance, end and purchases left.
struct ForcedPackagePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ForcedPackagePopupData> Declared{"Quellmark.Ui",
                                                                                        "ForcedPackagePopupData"};

    std::int32_t PackageId = 0;
    // Empty for a permanent package.
    std::string InstanceId;
    // UTC ticks.
    std::int64_t ExpiresUtcTicks = 0;
    std::int32_t RemainingPurchaseCount = 0;
    // Above 0: the canvas order the popup raises itself to, over the screen that opened it.
    std::int32_t SortingOrder = 0;

    static ForcedPackagePopupData ForPackage(std::int32_t packageId);
    static ForcedPackagePopupData FromEntry(const Contracts::SpecialShopTimedEntry& entry,
                                            std::int32_t sortingOrder = 0);
};

// Pushes one special shop package in front of the player: its banner cell with the price, rewards and,
// for a timed offer, the time and purchases left. Opened by the lobby's forced popups, the skill
// gacha's close and the unit page's level-up, never by the player. A purchase waits behind the loading
// spinner, consumes one purchase of the timed offer, shows what the package gave and closes.
class ForcedPackagePopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ForcedPackagePopupView, ForcedPackagePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ForcedPackagePopupPresenter> Declared{
        "Quellmark.Ui", "ForcedPackagePopupPresenter"};
    static constexpr std::string_view RewardTitleKey = LocalizationKeys::UiSpecialShopRewardTitle;

    ForcedPackagePopupPresenter() = default;
    ForcedPackagePopupPresenter(const ForcedPackagePopupPresenter& other);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    void OnPurchaseClicked(Engine::Handle<SpecialShopBannerCellView> cell);
    Engine::Task<> BuildCellAsync(std::int32_t generation);
    Engine::Task<> PurchaseAsync();
    bool IsCurrentBuild(std::int32_t generation) const;
    void DestroyCell();

    std::shared_ptr<Contracts::ISpecialShopService> _shopService;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<PrefabHandleScope> _cellPrefabs;
    Engine::Handle<SpecialShopBannerCellView> _cell;
    CanvasSortingOverride _canvasSortingOverride;
    // Each opening's build has its own number; a build that was overtaken changes nothing.
    std::int32_t _buildGeneration = 0;
    SpinnerPurchase _purchase;
};

} // namespace Quellmark::Ui
