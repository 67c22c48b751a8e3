#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IEventShopPanel.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/MetaTypes.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
class LayoutGroup;
class SizeToContent;
} // namespace Engine::Ui

namespace Quellmark {

class SpriteHandleScope;
struct EventShopConfig;
enum class Language : std::int32_t;
namespace Contracts {
class IEventShopService;
class IPassService;
class ISkinCatalogService;
class ISkinSelectionBoxService;
class ISkinShardService;
} // namespace Contracts

namespace Ui {

class EventShopItemCellView;
class EventShopTabButtonView;

// The event shops' panel: a tab per event, the cells of the shown event's items, the balance of the
// currency they cost and the time to their next reset. A host starts it with `Initialize`, shows it
// with `Refresh` and stops it with `Cleanup`; one that fixes the event with `SetEventTypeFilter`
// before starting it hides the tabs and shows only that event's items. A tap on a cell buys the item
// and shows what it gave; a skin selection box asks for its skin first.
//
//     panel->SetEventTypeFilter("Ark");
//     panel->Initialize();
//     panel->Refresh();
//     ...
//     panel->Cleanup();
class EventShopPanel final : public Engine::TemplateBound<EventShopPanel>, public Contracts::IEventShopPanel
{
public:
    static constexpr std::string_view CurrencyIconSlotKey = "currencyIcon";
    static constexpr float CellEntranceOffsetX = 700;
    static constexpr float CellEntranceStagger = 0.07f;
    static constexpr float CellEntranceDuration = 0.35f;
    // A copied cell's id is the prefix and its item id, a tab's the prefix and its event type.
    static constexpr std::string_view CellIdPrefix = "eventShopItem";
    static constexpr std::string_view TabIdPrefix = "eventShopTab";
    static constexpr std::string_view TabKeyPrefix = LocalizationKeys::EventShopTabKeyPrefix;
    static constexpr std::string_view PurchaseLimitFormatKey = LocalizationKeys::EventShopPurchaseLimitFormat;
    static constexpr std::string_view PurchaseNoLimitKey = LocalizationKeys::EventShopPurchaseNoLimit;
    static constexpr std::string_view CountdownDaysKey = LocalizationKeys::EventShopCountdownDaysFormat;
    static constexpr std::string_view CountdownHoursKey = LocalizationKeys::EventShopCountdownHoursFormat;
    static constexpr std::string_view ShardToStoneDescriptionKey = LocalizationKeys::UiRewardShardToRankUpStone;

    static void DescribeReferences(Engine::ReferenceList<EventShopPanel>& list);

    // The pass id whose season the event's countdown follows, matched in any case.
    static std::optional<std::int32_t> LinkedPassIdOf(std::string_view eventType);
    // "FREE", "AD" or the cost in digits.
    static std::string CostTextOf(const EventShopConfig& row);
    // The whole-minute key of a countdown, odd for the day format; a negative time counts as zero.
    static std::int64_t CountdownKeyOf(Engine::TimeSpan remaining, bool dayFormat);

    void Initialize() override;
    void Cleanup() override;
    void Refresh() override;
    Engine::CallbackList<void()>& CloseRequested() override { return _onCloseRequested; }
    void SetEventTypeFilter(std::string eventType);
    // A host that tells what its currency is lets a tap on the balance open the currency's detail.
    void SetCurrencyDetailShown(bool shown);
    // The currency that the balance shows, whatever the rows cost, written with thousands separators;
    // a host of one event sets it with the event, as the Ark's exchange shows its cores.
    void SetFixedCurrency(StageRewardType currency);
    // A host with room under its rows lets a row whose name takes two lines stand taller, so that the
    // name keeps the rows' type size; other hosts keep every row at the template's height.
    void SetTallRowsForLongNames(bool tall);

    bool IsInitialized() const { return _initialized; }
    const std::string& SelectedEventType() const { return _selectedEventType; }
    const std::vector<Engine::Handle<EventShopItemCellView>>& Cells() const { return _cells; }
    const std::vector<Engine::Handle<EventShopTabButtonView>>& TabButtons() const { return _tabButtons; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RebuildTabs();
    std::string TabLabelOf(const std::string& eventType) const;
    void OnTabClicked(const std::string& eventType);
    void RebuildCells();
    void RefreshPassTitle();
    void RefreshCurrencyDisplay();
    void RefreshCountdown();
    StageRewardType SelectedCostType() const;
    std::string AmountText(std::int32_t amount) const;
    bool Matches(const EventShopConfig& row) const;
    const EventShopConfig* FindItem(std::int32_t itemId) const;
    std::string ChosenSkinIconOf(const EventShopConfig& row) const;
    std::int32_t BoxRarityIndexOf(const EventShopConfig& row) const;
    std::string LimitTextOf(const EventShopConfig& row) const;
    void DestroyCells();
    void DestroyTabs();

    void PlayEntrance();
    void StopEntrance();
    Engine::Task<> RunEntranceAsync(Engine::CancellationToken token);
    void SetLayoutEnabled(bool enabled);

    void OnPurchaseRequested(std::int32_t itemId);
    void OnSelectBoxRequested(std::int32_t itemId);
    Engine::Task<> OpenSkinSelectionAsync(std::int32_t itemId);
    void OnSkinSelected(std::int32_t itemId, std::int32_t skinId);
    Engine::Task<> ShowRewardPopupAsync(std::int32_t itemId, std::vector<RandomBoxOpenResult> boxResults);
    bool WillConvertToStone(const EventShopConfig& row, std::int32_t skinId) const;
    Engine::Task<> ShowSkinRewardPopupAsync(std::int32_t itemId, std::int32_t skinId, bool convertsToStone);

    void OnShopUpdated();
    void OnLanguageChanged(const Language& previous, const Language& current);
    void OnCloseClicked();
    void OnCurrencyClicked();

    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _countdownText;
    Engine::Handle<Engine::Ui::Label> _passTitleText;
    Engine::Handle<Engine::SceneObject> _tabRoot;
    Engine::Handle<EventShopTabButtonView> _tabButtonTemplate;
    Engine::Handle<Engine::SceneObject> _tabBarObject;
    Engine::Handle<Engine::Ui::Label> _currencyAmountText;
    Engine::Handle<Engine::Ui::Label> _currencyNameText;
    Engine::Handle<Engine::Ui::Image> _currencyIconImage;
    Engine::Handle<Engine::Ui::Button> _currencyButton;
    Engine::Handle<Engine::SceneObject> _cellRoot;
    Engine::Handle<EventShopItemCellView> _cellTemplate;
    Engine::Handle<Engine::SceneObject> _emptyStateObject;

    std::vector<Engine::Handle<EventShopItemCellView>> _cells;
    std::vector<Engine::Handle<EventShopTabButtonView>> _tabButtons;
    std::shared_ptr<Contracts::IEventShopService> _shop;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::UiService::IUiService> _ui;
    std::shared_ptr<Contracts::IPassService> _passes;
    std::shared_ptr<Contracts::ISkinSelectionBoxService> _skinSelectionBoxes;
    std::shared_ptr<Contracts::ISkinCatalogService> _skinCatalog;
    std::shared_ptr<Contracts::ISkinShardService> _skinShards;
    std::int64_t _lastCountdownKey = std::numeric_limits<std::int64_t>::min();
    std::int32_t _lastShownAmount = std::numeric_limits<std::int32_t>::min();
    std::shared_ptr<SpriteHandleScope> _currencyIconSprites;
    std::optional<Engine::CancellationSource> _entrance;
    Engine::Handle<Engine::Ui::LayoutGroup> _cellLayoutGroup;
    Engine::Handle<Engine::Ui::SizeToContent> _cellSizeFitter;
    bool _cellLayoutLooked = false;
    bool _initialized = false;
    bool _currencyDetailShown = false;
    std::string _selectedEventType;
    std::string _fixedEventType;
    StageRewardType _fixedCurrency = StageRewardType::None;
    bool _tallRowsForLongNames = false;
    Engine::CallbackList<void()> _onCloseRequested;
};

} // namespace Ui
} // namespace Quellmark
