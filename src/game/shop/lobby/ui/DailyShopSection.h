/*
 * Declares a shop section that holds handles to its scene parts and shared pointers to the
 * services it works with. Cells come in two forms, a list for the pool and a single handle for the
 * diamond one, each with its own click handler and purchase or claim task. Initialize and Cleanup
 * override the base section's pair, and the private helpers split a rebuild into filling, binding,
 * counting and layout. Whether the section counts as initialized hangs on the shop service pointer
 * alone.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/shop/lobby/ui/ShopSectionBase.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
// The fixed underlying type makes this a complete type without its enumerators, and it has to
// match the one in the full definition.
enum class Language : std::int32_t;
// Stays incomplete here, which is enough because the handler takes it by reference.
struct DailyShopRefreshedMessage;
} // namespace Quellmark

namespace Quellmark::Shop {

class DailyShopCellView;

// Today's line-up of the daily shop with its diamond cell, and the refreshes by ad and by gold. The
// shop service holds every rule; the section asks it, shows what it says and rebuilds after each
// refresh and each daily reset.
class DailyShopSection final : public Engine::TemplateBound<DailyShopSection, ShopSectionBase>
{
public:
    static constexpr float CellEntranceDuration = 0.3f;
    static constexpr float CellEntranceStagger = 0.04f;
    static constexpr std::string_view GoldRefreshCostFormat = "<sprite name=\"icon_gold\">{0}";
    static constexpr Engine::Color RefreshExhaustedColor{0.5f, 0.5f, 0.5f, 1.0f};
    // These placement views point at string literals, so they stay valid for the whole run, even
    // across a suspended task.
    static constexpr std::string_view FreeItemAdPlacement = "daily_shop_free_item";
    static constexpr std::string_view AdRefreshPlacement = "daily_shop_ad_refresh";

    static void DescribeReferences(Engine::ReferenceList<DailyShopSection>& list);

    void Initialize(ShopSectionContext context) override;
    void Cleanup() override;

    // Returns the live list, not a copy: a caller that keeps the reference sees later changes, and
    // its iterators end when the list is refilled.
    const std::vector<Engine::Handle<DailyShopCellView>>& PoolCells() const { return _poolCells; }
    const Engine::Handle<DailyShopCellView>& DiamondCell() const { return _diamondCell; }

    void Rebuild();
    Engine::Task<> OnPoolCellClicked(std::int32_t displayIndex);
    Engine::Task<> OnDiamondClicked();
    Engine::Task<> OnRefreshByAdClicked();
    // Returns nothing to await, unlike the ad handler above.
    void OnRefreshByGoldClicked();
    void OnDailyShopRefreshed(const DailyShopRefreshedMessage& message);
    void OnLanguageChanged(const Language& previous, const Language& current);

private:
    // A null shop service means not initialized, whatever the other service pointers hold.
    bool IsInitialized() const { return _shopService != nullptr; }
    void PopulateCells();
    void ConfigureDiamondCell();
    // Position and config id are both plain 32-bit integers, so the compiler won't catch swapped
    // arguments.
    void BindPoolCell(DailyShopCellView& cell, std::int32_t displayIndex, std::int32_t poolConfigId);
    void ApplyCellVisuals(DailyShopCellView& cell, std::int32_t poolConfigId);
    void UpdateRefreshCounts();
    void PlayCellEntrance();
    void ClearCells();
    void RebuildGridLayout();
    void FitGoodsToRows();
    void Toast(std::string_view key);
    void AdRefreshClicked();
    Engine::Task<> RunPoolPurchaseAsync(std::int32_t displayIndex);
    Engine::Task<> RunDiamondClaimAsync();
    Engine::Task<> ShowDiamondRewardAsync();

    Engine::Handle<Engine::SceneObject> _itemGrid;
    Engine::Handle<Engine::SceneObject> _cellTemplate;
    Engine::Handle<Engine::Ui::Button> _adRefreshButton;
    Engine::Handle<Engine::Ui::Button> _goldRefreshButton;
    Engine::Handle<Engine::Ui::Image> _adRefreshButtonImage;
    Engine::Handle<Engine::Ui::Image> _goldRefreshButtonImage;
    Engine::Handle<Engine::Ui::Label> _adRefreshCountText;
    Engine::Handle<Engine::Ui::Label> _goldRefreshCountText;
    Engine::Handle<Engine::Ui::Label> _goldRefreshCostText;

    std::vector<Engine::Handle<DailyShopCellView>> _poolCells;
    Engine::Handle<DailyShopCellView> _diamondCell;
    std::shared_ptr<Contracts::IShopService> _shopService;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Contracts::IAdService> _adService;
    std::shared_ptr<Contracts::IToastService> _toastService;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
};

} // namespace Quellmark::Shop
