#pragma once

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/RewardItem.h"
#include "game/data/types/ShopCycle.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/ui/SpecialShopPopupView.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Template;
}

namespace Quellmark {
class ITraitService;
class PrefabHandleScope;
struct SpecialShopPackageConfig;
namespace Contracts {
class ISpecialShopService;
struct SpecialShopTimedEntry;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class SpecialShopBannerCellView;

// The lobby's special shop: the Special tab lists a banner per permanent package on sale and then
// one per live timed offer, and the Weekly and Monthly tabs show their periodic products with the time
// until the next period. It asks the shop what is on offer and shows the answer: purchases wait behind
// the loading spinner and show what they gave, a free product is claimed at a tap. Products that the
// shop reports updated are bound again or removed; an expired offer's cell goes within a second.
class SpecialShopPopupPresenter final : public Tavrik::UiService::ViewPresenter<SpecialShopPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SpecialShopPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "SpecialShopPopupPresenter"};
    static constexpr std::string_view RewardTitleKey = LocalizationKeys::UiSpecialShopRewardTitle;

    SpecialShopPopupPresenter() = default;
    SpecialShopPopupPresenter(const SpecialShopPopupPresenter& other);

    SpecialShopTab CurrentTab() const { return _currentTab; }
    const std::vector<Engine::Handle<SpecialShopBannerCellView>>& Cells() const { return _cells; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    static constexpr Engine::TimeSpan NoTimeLeft{std::numeric_limits<std::int64_t>::min()};

    void OnCloseClicked();
    void OnSpecialTabClicked();
    void OnWeeklyTabClicked();
    void OnMonthlyTabClicked();
    void SelectTab(SpecialShopTab tab);
    void OnPurchaseClicked(Engine::Handle<SpecialShopBannerCellView> cell);
    void OnPeriodicPurchaseClicked(std::int32_t periodicId);
    void OnFreeClaimRequested(EShopCycle cycle, std::vector<RewardItem> rewards);
    void OnProductsUpdated();

    void RebuildCells();
    void CancelBuild();
    Engine::Task<> BuildCellsAsync(std::int32_t generation);
    Engine::Task<> BuildTimedCellAsync(Contracts::SpecialShopTimedEntry entry, std::int32_t generation);
    Engine::Task<std::shared_ptr<Engine::Template>> LoadCellTemplateAsync(std::string address);
    Engine::Handle<SpecialShopBannerCellView> CreateCell(const std::shared_ptr<Engine::Template>& prefab,
                                                         const SpecialShopPackageConfig& config);
    void ApplyTimedState(SpecialShopBannerCellView& cell, const Contracts::SpecialShopTimedEntry& entry);
    void ClearCells();
    void RemoveCellAt(std::size_t index);
    bool IsCurrentBuild(std::int32_t generation) const;

    Engine::Task<> RunSecondLoopAsync(std::int32_t generation);
    void PurgeExpiredTimedCells();
    void RebuildPeriodicPanels();
    void RefreshPeriodicTimers();
    bool ApplyTimer(EShopCycle cycle);

    Engine::Task<> PurchaseAsync(std::int32_t packageId, std::string instanceId);
    Engine::Task<> PurchasePeriodicAsync(std::int32_t periodicId);
    void ShowRewardPopup(std::vector<RewardItem> rewards, std::string titleKey);

    std::vector<Engine::Handle<SpecialShopBannerCellView>> _cells;
    std::shared_ptr<Contracts::ISpecialShopService> _shopService;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Contracts::IAncientWeaponService> _ancientWeaponService;
    std::shared_ptr<ITraitService> _traitService;
    std::shared_ptr<PrefabHandleScope> _cellPrefabs;
    // Each build and each opening's one-second loop has its number; one that was overtaken ends
    // without touching the flag of its successor.
    std::int32_t _buildGeneration = 0;
    std::int32_t _loopGeneration = 0;
    bool _isBuilding = false;
    SpinnerPurchase _purchase;
    SpecialShopTab _currentTab = SpecialShopTab::Special;
    Engine::TimeSpan _lastWeeklyTimeLeft = NoTimeLeft;
    Engine::TimeSpan _lastMonthlyTimeLeft = NoTimeLeft;
    std::int64_t _lastWeeklyMinuteKey = -1;
    std::int64_t _lastMonthlyMinuteKey = -1;
};

} // namespace Quellmark::Ui
