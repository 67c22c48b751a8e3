/*
 * Lists the rows of one event type as cells, with tabs, the balance of their currency and a
 * countdown, and carries a tap through the purchase to the reward popup. Initialize resolves the
 * services and subscribes, Refresh then builds tabs before cells, Update keeps balance and
 * countdown current, and Cleanup undoes Initialize; Refresh and Update do nothing outside that
 * pair. `_selectedEventType` ties the parts together: row matching, title, currency and countdown
 * all read it. Popups open in coroutines that take an item id and look the row up again, since a
 * purchase can change the shop.
 */
#include "game/shop/event/ui/EventShopPanel.h"

#include "engine/async/Waits.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinSelectionBoxService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/shop/IEventShopService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/configs/SkinConfigs.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/meta/skins/ui/SkinSelectionPopupPresenter.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/event/ui/EventShopItemCellView.h"
#include "game/shop/event/ui/EventShopTabButtonView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/RewardRarityExtensions.h"
#include "game/ui/kit/time/ArkCountdownFormatter.h"

#include <algorithm>
#include <cctype>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Engine::TemplateClassRegistrar<EventShopPanel> registrar{"EventShopPanel"};

void SetText(const Engine::Handle<Engine::Ui::Label>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}

// The sizes are compared first, so std::equal does not read past the end of `b`. The casts are
// needed because std::tolower is undefined for a negative char, which a non-ASCII byte can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}
} // namespace

void EventShopPanel::DescribeReferences(Engine::ReferenceList<EventShopPanel>& list)
{
    // Each part is optional, so a template may do without tabs, close button or currency display;
    // a handle has to be tested before it is dereferenced.
    list.Optional("closeButton", &EventShopPanel::_closeButton);
    list.Optional("countdownText", &EventShopPanel::_countdownText);
    list.Optional("passTitleText", &EventShopPanel::_passTitleText);
    list.Optional("tabRoot", &EventShopPanel::_tabRoot);
    list.Optional("tabButtonTemplate", &EventShopPanel::_tabButtonTemplate);
    list.Optional("tabBarObject", &EventShopPanel::_tabBarObject);
    list.Optional("currencyAmountText", &EventShopPanel::_currencyAmountText);
    list.Optional("currencyNameText", &EventShopPanel::_currencyNameText);
    list.Optional("currencyIconImage", &EventShopPanel::_currencyIconImage);
    list.Optional("currencyButton", &EventShopPanel::_currencyButton);
    list.Optional("cellRoot", &EventShopPanel::_cellRoot);
    list.Optional("cellTemplate", &EventShopPanel::_cellTemplate);
    list.Optional("emptyStateObject", &EventShopPanel::_emptyStateObject);
}

// Only the skin pass event, in any letter case, is linked to a pass. For other types
// RefreshCountdown takes its time from the shop.
std::optional<std::int32_t> EventShopPanel::LinkedPassIdOf(std::string_view eventType)
{
    if (EqualsIgnoringCase(eventType, Contracts::EventShopEventTypes::SkinPass))
        return Contracts::SkinPassId;
    return std::nullopt;
}

// Free wins over ad, and ad over the price: a row with IsFree set shows FREE even if its
// CostAmount is 50.
std::string EventShopPanel::CostTextOf(const EventShopConfig& row)
{
    if (row.IsFree)
        return "FREE";
    if (row.IsAd)
        return "AD";
    return std::to_string(row.CostAmount);
}

// Packs the whole minutes left and the format into one number, so a change of either gives a new
// key. 90 seconds left is minute 1, which gives 2 for the hours format and 3 for the day format; a
// negative time counts as 0.
std::int64_t EventShopPanel::CountdownKeyOf(Engine::TimeSpan remaining, bool dayFormat)
{
    const auto minutes = std::max<std::int64_t>(0, remaining.Ticks()) / Engine::TimeSpan::TicksPerMinute;
    return minutes * 2 + (dayFormat ? 1 : 0);
}

void EventShopPanel::Awake()
{
    // The templates are only copied.
    if (_tabButtonTemplate)
        SetPartActive(_tabButtonTemplate->OwnerHandle(), false);
    if (_cellTemplate)
        SetPartActive(_cellTemplate->OwnerHandle(), false);
    // The flag may have been set before the panel woke, so it is applied here;
    // SetCurrencyDetailShown applies later changes itself.
    if (_currencyButton)
        SetPartActive(_currencyButton->OwnerHandle(), _currencyDetailShown);
}

void EventShopPanel::OnDestroy()
{
    Cleanup();
}

void EventShopPanel::SetCurrencyDetailShown(bool shown)
{
    _currencyDetailShown = shown;
    if (_currencyButton)
        SetPartActive(_currencyButton->OwnerHandle(), shown);
}

// A currency other than None overrides the rows' cost type in SelectedCostType and switches
// AmountText to the currency format. The name and icon follow only when the cells are next
// rebuilt.
void EventShopPanel::SetFixedCurrency(StageRewardType currency)
{
    _fixedCurrency = currency;
}

// RebuildCells passes the flag on, so it reaches the cells built after this call, not those
// already shown.
void EventShopPanel::SetTallRowsForLongNames(bool tall)
{
    _tallRowsForLongNames = tall;
}

// An empty type lifts the filter: RebuildTabs then shows the tab bar again. The copy has to come
// before the move, which leaves `eventType` with unspecified content.
void EventShopPanel::SetEventTypeFilter(std::string eventType)
{
    _fixedEventType = eventType;
    _selectedEventType = std::move(eventType);
}

// Runs once until Cleanup; a repeated call would otherwise subscribe the handlers a second time.
// Any service may resolve to null, which the methods using them allow for. No cells are built
// here, so Refresh has to follow.
void EventShopPanel::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _shop = MainInstaller::ResolveOrNull<Contracts::IEventShopService>();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    _ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    _passes = MainInstaller::ResolveOrNull<Contracts::IPassService>();
    _skinSelectionBoxes = MainInstaller::ResolveOrNull<Contracts::ISkinSelectionBoxService>();
    _skinCatalog = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>();
    _skinShards = MainInstaller::ResolveOrNull<Contracts::ISkinShardService>();
    ButtonBinding::Bind(_closeButton, {this, &EventShopPanel::OnCloseClicked});
    ButtonBinding::Bind(_currencyButton, {this, &EventShopPanel::OnCurrencyClicked});
    if (_shop)
        _shop->OnShopUpdated().Add({this, &EventShopPanel::OnShopUpdated});
    if (_localization)
        _localization->CurrentLanguage().Observe({this, &EventShopPanel::OnLanguageChanged});
}

void EventShopPanel::Cleanup()
{
    if (!_initialized)
        return;
    // The handlers come off while the service pointers are still held. After the resets below
    // there would be nothing to remove them from, and the shop could call a panel that is gone.
    ButtonBinding::Unbind(_closeButton, {this, &EventShopPanel::OnCloseClicked});
    ButtonBinding::Unbind(_currencyButton, {this, &EventShopPanel::OnCurrencyClicked});
    if (_shop)
        _shop->OnShopUpdated().Remove({this, &EventShopPanel::OnShopUpdated});
    if (_localization)
        _localization->CurrentLanguage().StopObserving({this, &EventShopPanel::OnLanguageChanged});
    // Countdown keys are not negative, so this minimum equals none of them and the first countdown
    // after another Initialize is written.
    _lastCountdownKey = std::numeric_limits<std::int64_t>::min();
    _lastShownAmount = std::numeric_limits<std::int32_t>::min();
    // StopEntrance walks the cells to reset them, so it runs before they are destroyed.
    StopEntrance();
    DestroyCells();
    DestroyTabs();
    if (_currencyIconSprites)
    {
        _currencyIconSprites->Dispose();
        _currencyIconSprites.reset();
    }
    // The services belong to the composition, which may end before the panel is unloaded.
    _shop.reset();
    _localization.reset();
    _ui.reset();
    _passes.reset();
    _skinSelectionBoxes.reset();
    _skinCatalog.reset();
    _skinShards.reset();
    _initialized = false;
}

void EventShopPanel::Refresh()
{
    if (!_initialized)
        return;
    // Tabs come first because RebuildTabs settles `_selectedEventType`, by which RebuildCells
    // picks its rows. The entrance comes last, as it animates the cells that exist by then.
    RebuildTabs();
    RebuildCells();
    PlayEntrance();
}

void EventShopPanel::Update()
{
    if (!_initialized)
        return;
    RefreshCountdown();
    // The balance is polled, and `_lastShownAmount` keeps the label from being set on each call:
    // 120 followed by 120 writes nothing, 120 followed by 70 writes once.
    const auto costType = SelectedCostType();
    if (_currencyAmountText && _shop && costType != StageRewardType::None)
    {
        const auto balance = _shop->GetBalance(costType);
        if (balance != _lastShownAmount)
        {
            _lastShownAmount = balance;
            _currencyAmountText->SetText(AmountText(balance));
        }
    }
}

void EventShopPanel::DestroyTabs()
{
    for (const auto& tab : _tabButtons)
        if (tab)
            tab->OwnerHandle()->Destroy();
    _tabButtons.clear();
}

void EventShopPanel::DestroyCells()
{
    for (const auto& cell : _cells)
        if (cell)
            cell->OwnerHandle()->Destroy();
    _cells.clear();
}

void EventShopPanel::RebuildTabs()
{
    DestroyTabs();
    // A panel fixed on one event needs no tabs, so the bar is hidden and the fixed type becomes
    // the selected one.
    if (!_fixedEventType.empty())
    {
        _selectedEventType = _fixedEventType;
        SetPartActive(_tabBarObject, false);
        return;
    }
    SetPartActive(_tabBarObject, true);
    if (_tabRoot && _tabButtonTemplate && _shop)
    {
        // Collects the distinct types in the order of their first rows: rows of types A, B, A give
        // the tabs A and B. Rows without a type get no tab.
        std::vector<std::string> types;
        for (const auto& row : _shop->GetItems())
            if (!row.EventType.empty() && std::find(types.begin(), types.end(), row.EventType) == types.end())
                types.push_back(row.EventType);
        if (!types.empty())
        {
            // The current choice survives a rebuild while the shop still has rows of that type;
            // otherwise the first type takes over.
            if (std::find(types.begin(), types.end(), _selectedEventType) == types.end())
                _selectedEventType = types.front();
            for (const auto& type : types)
            {
                auto object = Engine::SceneObject::Clone(_tabButtonTemplate->OwnerHandle(), _tabRoot);
                object->SetId(std::string(TabIdPrefix) + type);
                // The template was switched off in Awake, so its copy has to be switched on.
                object->SetActive(true);
                auto tab = object->GetComponent<EventShopTabButtonView>();
                if (!tab)
                {
                    object->Destroy();
                    continue;
                }
                tab->Setup(type, TabLabelOf(type), {this, &EventShopPanel::OnTabClicked});
                tab->SetSelected(type == _selectedEventType);
                _tabButtons.push_back(tab);
            }
            return;
        }
    }
    // Reached when no row has a type, or when the shop, the tab root or the template is absent. An
    // empty selection makes Matches accept every row, so the cells are not filtered.
    _selectedEventType.clear();
}

// The key is the prefix plus the type in lower case, so a type `Summer` is looked up as the prefix
// plus `summer`. A missing or empty translation falls back to the type as written.
std::string EventShopPanel::TabLabelOf(const std::string& eventType) const
{
    if (_localization)
        if (auto text = _localization->TryGet(std::string(TabKeyPrefix) + Lower(eventType)); text && !text->empty())
            return *text;
    return eventType;
}

void EventShopPanel::OnTabClicked(const std::string& eventType)
{
    if (eventType == _selectedEventType)
        return;
    _selectedEventType = eventType;
    // Two types can have equal keys but different texts, as Ark keys count seconds and the others
    // pack minutes. Forgetting the key makes RefreshCountdown write the new type's text.
    _lastCountdownKey = std::numeric_limits<std::int64_t>::min();
    // The tabs are marked anew in place, not rebuilt, so the tab whose click is being handled is
    // not destroyed under it.
    for (const auto& tab : _tabButtons)
        if (tab)
            tab->SetSelected(tab->EventType() == _selectedEventType);
    RebuildCells();
    PlayEntrance();
}

// An event's rows are its type in any letter case, as the Ark's own rows are known.
bool EventShopPanel::Matches(const EventShopConfig& row) const
{
    return _selectedEventType.empty() || EqualsIgnoringCase(row.EventType, _selectedEventType);
}

// The pointer leads into the shop's own list and holds only until that list changes. Callers use
// it before a purchase or a wait and look the item up again afterwards.
const EventShopConfig* EventShopPanel::FindItem(std::int32_t itemId) const
{
    if (!_shop)
        return nullptr;
    // A panel fixed on one event acts on that event's rows alone.
    for (const auto& row : _shop->GetItems())
        if (row.ItemID == itemId && (_fixedEventType.empty() || Matches(row)))
            return &row;
    return nullptr;
}

void EventShopPanel::RebuildCells()
{
    // The slide-in has to end before its cells go. This also turns the layout back on, which the
    // new cells need to be placed.
    StopEntrance();
    DestroyCells();
    if (!_shop || _shop->GetItems().empty() || !_cellTemplate || !_cellRoot)
    {
        SetPartActive(_emptyStateObject, true);
        return;
    }
    // A purchase from a cell may raise the shop's update inside this loop: the rows are copied first.
    const auto items = _shop->GetItems();
    for (const auto& row : items)
    {
        if (!Matches(row))
            continue;
        auto object = Engine::SceneObject::Clone(_cellTemplate->OwnerHandle(), _cellRoot);
        object->SetId(std::string(CellIdPrefix) + std::to_string(row.ItemID));
        object->SetActive(true);
        auto cell = object->GetComponent<EventShopItemCellView>();
        if (!cell)
        {
            object->Destroy();
            continue;
        }
        // Without the localization service the name's key is shown in its place.
        const auto name = _localization ? _localization->Get(row.ItemNameKey) : row.ItemNameKey;
        cell->SetTallForLongName(_tallRowsForLongNames);
        cell->Setup(row, name, CostTextOf(row), LimitTextOf(row), _shop->GetRemainingPurchases(row.ItemID) > 0,
                    {this, &EventShopPanel::OnPurchaseRequested});
        // While no skin is chosen the icon address is empty, and a box that cannot be found gives
        // rarity -1.
        if (row.RewardBoxId > 0)
            cell->ConfigureRewardBox(ChosenSkinIconOf(row), BoxRarityIndexOf(row),
                                     {this, &EventShopPanel::OnSelectBoxRequested});
        _cells.push_back(cell);
    }
    SetPartActive(_emptyStateObject, _cells.empty());
    // The title, currency and countdown depend on the selected type and its rows too, so they are
    // redrawn along with the cells.
    RefreshPassTitle();
    RefreshCurrencyDisplay();
}

// Needs `_shop`, which RebuildCells has tested before the call. A limit below 1 means no limit.
// With 2 purchases left of 5 the format gets the single argument `2/5`; `fraction` is a named
// local so that the view of it stays valid during the lookup.
std::string EventShopPanel::LimitTextOf(const EventShopConfig& row) const
{
    if (!_localization)
        return {};
    if (row.PurchaseLimit < 1)
        return _localization->Get(PurchaseNoLimitKey);
    const auto remaining = _shop->GetRemainingPurchases(row.ItemID);
    const auto fraction = std::to_string(remaining) + "/" + std::to_string(row.PurchaseLimit);
    const Engine::FormatArg args[] = {std::string_view(fraction)};
    return _localization->Get(PurchaseLimitFormatKey, args);
}

// The choice is stored under the shop item's id, while the box is found by RewardBoxId. The box's
// type then decides whether the chosen id is looked up among weapons or bodies. An id below 1
// counts as no choice, and whatever is missing on the way gives an empty address.
std::string EventShopPanel::ChosenSkinIconOf(const EventShopConfig& row) const
{
    if (!_skinSelectionBoxes || !_skinCatalog)
        return {};
    const auto chosen = _skinSelectionBoxes->TryGetSelection(row.ItemID);
    if (!chosen || *chosen < 1)
        return {};
    const auto box = _skinSelectionBoxes->TryGetBox(row.RewardBoxId);
    if (!box)
        return {};
    const auto skin = box->BoxType == Data::Skins::SkinSlotType::Weapon ? _skinCatalog->GetWeapon(*chosen)
                                                                        : _skinCatalog->GetBody(*chosen);
    return skin ? skin->IconAddress() : std::string();
}

// Maps the box's skin rarity to a reward rarity, whose number is the position in the cell's frame
// table. A row without a box, or a box that cannot be found, gives -1.
std::int32_t EventShopPanel::BoxRarityIndexOf(const EventShopConfig& row) const
{
    if (row.RewardBoxId <= 0 || !_skinSelectionBoxes)
        return -1;
    const auto box = _skinSelectionBoxes->TryGetBox(row.RewardBoxId);
    if (!box)
        return -1;
    return static_cast<std::int32_t>(RewardRarityExtensions::FromSkinRarity(box->BoxRarity));
}

void EventShopPanel::RefreshPassTitle()
{
    SetText(_passTitleText, _selectedEventType.empty() ? std::string() : TabLabelOf(_selectedEventType));
}

// A fixed currency wins. Otherwise the first matching row with a cost type decides for the whole
// panel; rows with CostType None are passed over, so a free item at the top need not blank the
// balance.
StageRewardType EventShopPanel::SelectedCostType() const
{
    if (_fixedCurrency != StageRewardType::None)
        return _fixedCurrency;
    if (!_shop)
        return StageRewardType::None;
    for (const auto& row : _shop->GetItems())
        if (Matches(row) && row.CostType != StageRewardType::None)
            return row.CostType;
    return StageRewardType::None;
}

// Update and RefreshCurrencyDisplay both format through here, so a balance keeps its form when it
// changes.
std::string EventShopPanel::AmountText(std::int32_t amount) const
{
    return _fixedCurrency != StageRewardType::None
               ? Engine::FormatArg(amount).ToString(CurrencySpriteHelper::AmountFormat)
               : std::to_string(amount);
}

void EventShopPanel::RefreshCurrencyDisplay()
{
    const auto costType = SelectedCostType();
    const auto descriptor =
        costType != StageRewardType::None ? CurrencyIconView::TryGetDescriptor(costType) : std::nullopt;
    if (costType != StageRewardType::None && _shop)
    {
        _lastShownAmount = _shop->GetBalance(costType);
        SetText(_currencyAmountText, AmountText(_lastShownAmount));
        SetText(_currencyNameText,
                descriptor && _localization ? _localization->Get(descriptor->DisplayNameKey) : std::string());
    }
    else
    {
        // Forgetting the amount lets Update write a balance once a currency appears, even one
        // equal to the amount shown before.
        _lastShownAmount = std::numeric_limits<std::int32_t>::min();
        SetText(_currencyAmountText, {});
        SetText(_currencyNameText, {});
    }
    if (_currencyIconImage)
    {
        // With no address the image is switched off before its sprite slot is released, so it does
        // not go on showing a sprite that is let go. With one, the load may finish after the panel
        // is gone, hence the weak watch on its lifetime and the destroy token.
        const auto address = descriptor ? descriptor->IconAddressable : std::string();
        if (address.empty())
        {
            _currencyIconImage->SetEnabled(false);
            if (_currencyIconSprites)
                _currencyIconSprites->ReleaseSlot(CurrencyIconSlotKey);
        }
        else
            ViewSprites::ShowOnImage(
                _currencyIconSprites, std::string(CurrencyIconSlotKey), address, _currencyIconImage,
                [life = Lifetime().Watch()] { return !life.expired(); }, DestroyToken());
    }
    RefreshCountdown();
}

// Tries the linked pass's season, then the Ark event's own time, then the reset of the shop's
// cycle. The Ark branch counts in seconds and returns by itself; the other two share the minute
// key and the localized formats at the end.
void EventShopPanel::RefreshCountdown()
{
    if (!_countdownText || !_shop)
        return;
    std::optional<Engine::TimeSpan> remaining;
    bool dayFormat = false;
    if (const auto passId = LinkedPassIdOf(_selectedEventType); passId && _passes)
        if (auto left = _passes->TryGetSeasonRemaining(*passId))
        {
            remaining = *left;
            dayFormat = true;
        }
    if (!remaining && Contracts::EventShopEventTypes::IsArk(_selectedEventType))
    {
        Engine::TimeSpan left;
        if (!_shop->TryGetEventRemaining(_selectedEventType, left))
        {
            // The key is cleared with the text, so a countdown that comes back is written even if
            // it stands at the same second.
            _lastCountdownKey = std::numeric_limits<std::int64_t>::min();
            _countdownText->SetText({});
            return;
        }
        // Whole seconds serve as the key: 90.4 seconds left gives 90, so the label is not set
        // again until the second changes.
        const auto key = std::max<std::int64_t>(0, left.Ticks()) / Engine::TimeSpan::TicksPerSecond;
        if (key != _lastCountdownKey)
        {
            _lastCountdownKey = key;
            _countdownText->SetText(ArkCountdownFormatter::Format(_localization.get(), left));
        }
        return;
    }
    if (!remaining)
    {
        // The first matching row decides the cycle, and Daily stands in when no row matches.
        auto cycle = EventShopCycleType::Daily;
        for (const auto& row : _shop->GetItems())
            if (Matches(row))
            {
                cycle = row.ShopCycleType;
                break;
            }
        remaining = _shop->GetTimeUntilReset(cycle);
        dayFormat = cycle == EventShopCycleType::Seasonal;
    }
    // A reset time already passed is shown as zero, not as negative hours and minutes.
    const auto left = Engine::TimeSpan(std::max<std::int64_t>(0, remaining->Ticks()));
    const auto key = CountdownKeyOf(left, dayFormat);
    if (key == _lastCountdownKey)
        return;
    _lastCountdownKey = key;
    if (!_localization)
        return;
    if (dayFormat)
    {
        const Engine::FormatArg args[] = {left.Days(), left.Hours(), left.Minutes()};
        _countdownText->SetText(_localization->Get(CountdownDaysKey, args));
    }
    else
    {
        // Total hours are passed because this format has no place for days: 50 hours and 5 minutes
        // give 50 and 5.
        const auto hours = static_cast<std::int64_t>(left.Ticks() / Engine::TimeSpan::TicksPerHour);
        const Engine::FormatArg args[] = {hours, left.Minutes()};
        _countdownText->SetText(_localization->Get(CountdownHoursKey, args));
    }
}

void EventShopPanel::PlayEntrance()
{
    StopEntrance();
    // Each run gets a new source, since a cancelled one stays cancelled. The task is not awaited;
    // StopEntrance ends it through this token.
    _entrance.emplace();
    (void)RunEntranceAsync(_entrance->Token());
}

// Also works with no entrance running. It cancels the waiting coroutine, kills the animations
// started under `this`, gives placement back to the layout and resets the cells.
void EventShopPanel::StopEntrance()
{
    if (_entrance)
    {
        _entrance->Cancel();
        _entrance.reset();
    }
    UiAnimationUtility::KillAll(this);
    SetLayoutEnabled(true);
    for (const auto& cell : _cells)
        if (cell)
            cell->ResetEntrance();
}

// The components are looked up once, as soon as `_cellRoot` exists, and a null result is
// remembered as well. They are off during the slide because they would otherwise place the cells
// themselves and work against it.
void EventShopPanel::SetLayoutEnabled(bool enabled)
{
    if (!_cellLayoutLooked && _cellRoot)
    {
        _cellLayoutLooked = true;
        _cellLayoutGroup = _cellRoot->GetComponent<Engine::Ui::LayoutGroup>();
        _cellSizeFitter = _cellRoot->GetComponent<Engine::Ui::SizeToContent>();
    }
    if (_cellLayoutGroup)
        _cellLayoutGroup->SetEnabled(enabled);
    if (_cellSizeFitter)
        _cellSizeFitter->SetEnabled(enabled);
}

Engine::Task<> EventShopPanel::RunEntranceAsync(Engine::CancellationToken token)
{
    if (_cells.empty())
        co_return;
    const auto life = Lifetime().Watch();
    try
    {
        // A copy is used because `_cells` may be cleared and refilled while this coroutine waits.
        const auto cells = _cells;
        for (const auto& cell : cells)
            if (cell)
                cell->PrepareEntrance();
        // The layout is still on during these two frames and can place the new cells; it is
        // switched off only afterwards, so that the slides can move them.
        co_await Engine::NextFrame(token);
        co_await Engine::NextFrame(token);
        // The panel may have been destroyed during the wait, so its lifetime is checked before a
        // member is touched.
        if (life.expired())
            co_return;
        SetLayoutEnabled(false);
        float lastDelay = 0;
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            const auto& cell = cells[i];
            if (!cell)
                continue;
            auto rect = cell->Owner().GetComponent<Engine::Ui::RectTransform>();
            if (!rect)
                continue;
            // The delay follows the cell's index: the third cell starts after twice
            // CellEntranceStagger. A cell skipped above leaves its gap in the sequence.
            lastDelay = static_cast<float>(i) * CellEntranceStagger;
            (void)UiAnimationUtility::SlideInFromLeftAsync(rect, cell->EntranceCanvasGroup(), CellEntranceOffsetX,
                                                           lastDelay, CellEntranceDuration, this);
        }
        // The last cell to start is also the last to finish, so its delay plus one duration covers
        // the whole entrance.
        co_await Engine::RealDelay(lastDelay + CellEntranceDuration, token);
    }
    catch (const Engine::CancelledError&)
    {}
    catch (...)
    {}
    // A finished run, a cancelled one and a failed one all arrive here, so the layout does not
    // stay off. A destroyed panel is left alone.
    if (!life.expired())
        SetLayoutEnabled(true);
}

void EventShopPanel::OnPurchaseRequested(std::int32_t itemId)
{
    if (!_shop)
        return;
    const auto* row = FindItem(itemId);
    // A fixed panel refuses an id outside its own event. Without a fixed type, an id that is not
    // found still goes to the shop, which decides.
    if (!row && !_fixedEventType.empty())
        return;
    if (row && row->RewardBoxId > 0)
    {
        const auto chosen = _skinSelectionBoxes ? _skinSelectionBoxes->TryGetSelection(itemId) : std::nullopt;
        // A selection box is not bought before a skin is chosen: the tap opens the selection, and
        // no purchase is made.
        if (!chosen || *chosen < 1)
        {
            OnSelectBoxRequested(itemId);
            return;
        }
        // Asked before the purchase: the shard it grants may make the skin owned, and a later shard of
        // an owned skin is a rank-up stone.
        const auto skinId = *chosen;
        const bool convertsToStone = WillConvertToStone(*row, skinId);
        // The purchase may change the shop's rows, so `row` is not used after it; the popup finds
        // the item again by its id.
        if (_shop->Purchase(itemId))
            (void)ShowSkinRewardPopupAsync(itemId, skinId, convertsToStone);
        return;
    }
    std::vector<RandomBoxOpenResult> boxResults;
    if (_shop->Purchase(itemId, boxResults))
        (void)ShowRewardPopupAsync(itemId, std::move(boxResults));
}

void EventShopPanel::OnSelectBoxRequested(std::int32_t itemId)
{
    (void)OpenSkinSelectionAsync(itemId);
}

Engine::Task<> EventShopPanel::OpenSkinSelectionAsync(std::int32_t itemId)
{
    const auto* row = FindItem(itemId);
    if (!_ui || !row || row->RewardBoxId < 1)
        co_return;
    SkinSelectionPopupData data;
    data.BoxId = row->RewardBoxId;
    const auto chosen = _skinSelectionBoxes ? _skinSelectionBoxes->TryGetSelection(itemId) : std::nullopt;
    // 0 stands for no skin chosen, in line with the tests for ids below 1.
    data.InitialSelectedSkinId = chosen.value_or(0);
    data.OnSelected = {this, [this, itemId](std::int32_t skinId) { OnSkinSelected(itemId, skinId); }};
    try
    {
        // Cleanup may reset `_ui` while the popup is opening; the local copy stays set for the
        // call.
        auto ui = _ui;
        co_await ui->OpenUiAsync(Tavrik::Services::TypeKey::Of<SkinSelectionPopupPresenter>(), std::move(data));
    }
    catch (...)
    {}
}

void EventShopPanel::OnSkinSelected(std::int32_t itemId, std::int32_t skinId)
{
    if (!_skinSelectionBoxes)
        return;
    // An id below 1 withdraws the choice, and the cell then gets an empty icon address.
    if (skinId < 1)
        _skinSelectionBoxes->ClearSelection(itemId);
    else
        _skinSelectionBoxes->SetSelection(itemId, skinId);
    const auto* row = FindItem(itemId);
    if (!row)
        return;
    // Only this item's cell is changed, in place, so the list is neither rebuilt nor slid in
    // again.
    for (const auto& cell : _cells)
        if (cell && cell->ItemId() == itemId)
            cell->ConfigureRewardBox(ChosenSkinIconOf(*row), BoxRarityIndexOf(*row),
                                     {this, &EventShopPanel::OnSelectBoxRequested});
}

Engine::Task<> EventShopPanel::ShowRewardPopupAsync(std::int32_t itemId, std::vector<RandomBoxOpenResult> boxResults)
{
    const auto* row = FindItem(itemId);
    if (!_ui || !row)
        co_return;
    std::optional<std::vector<RewardItem>> rewards;
    // A random box is listed as an entry of its own, and the builder adds what came out of it. The
    // amount is at least 1, so a row with RewardAmount 0 still shows one box.
    if (row->RandomBoxId >= 1)
    {
        RewardItem box;
        box.Amount = std::max(1, row->RewardAmount);
        box.RandomBoxId = row->RandomBoxId;
        rewards.emplace().push_back(box);
        RandomBoxRewardItemBuilder::Append(rewards, boxResults);
    }
    else if (row->RewardType != StageRewardType::None && row->RewardAmount > 0)
    {
        RewardItem item;
        item.Type = row->RewardType;
        item.Amount = row->RewardAmount;
        rewards.emplace().push_back(item);
    }
    // A row that gives neither a random box nor a positive amount of some reward opens no popup.
    if (!rewards || rewards->empty())
        co_return;
    RewardPopupData data;
    data.Rewards = std::move(*rewards);
    try
    {
        auto ui = _ui;
        co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data));
    }
    catch (...)
    {}
}

// A missing service, box or skin counts as no conversion. The box's type picks the catalog lookup,
// as in ChosenSkinIconOf, and the shard service is asked with the id of the skin found.
bool EventShopPanel::WillConvertToStone(const EventShopConfig& row, std::int32_t skinId) const
{
    if (!_skinShards || !_skinSelectionBoxes || !_skinCatalog)
        return false;
    const auto box = _skinSelectionBoxes->TryGetBox(row.RewardBoxId);
    if (!box)
        return false;
    const auto skin = box->BoxType == Data::Skins::SkinSlotType::Weapon ? _skinCatalog->GetWeapon(skinId)
                                                                        : _skinCatalog->GetBody(skinId);
    return skin && _skinShards->WillConvertToRankUpStone(skin->Id());
}

Engine::Task<> EventShopPanel::ShowSkinRewardPopupAsync(std::int32_t itemId, std::int32_t skinId, bool convertsToStone)
{
    const auto* row = FindItem(itemId);
    if (!_ui || !row || !_skinSelectionBoxes || !_skinCatalog)
        co_return;
    const auto box = _skinSelectionBoxes->TryGetBox(row->RewardBoxId);
    if (!box)
        co_return;
    const bool weapon = box->BoxType == Data::Skins::SkinSlotType::Weapon;
    const auto skin = weapon ? _skinCatalog->GetWeapon(skinId) : _skinCatalog->GetBody(skinId);
    if (!skin)
        co_return;
    RewardPopupData data;
    RewardItem item;
    item.Amount = 1;
    // The stone replaces the skin in the popup: a weapon box shows SkinRankUpStoneWeapon, another
    // box SkinRankUpStone, with a text of its own. Without conversion only SkinId is set, and the
    // type keeps its default.
    if (convertsToStone)
    {
        item.Type = weapon ? StageRewardType::SkinRankUpStoneWeapon : StageRewardType::SkinRankUpStone;
        data.DescriptionKey = std::string(ShardToStoneDescriptionKey);
    }
    else
        item.SkinId = skin->Id();
    data.Rewards.push_back(item);
    try
    {
        auto ui = _ui;
        co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data));
    }
    catch (...)
    {}
}

// Tabs and entrance are left out, so after a purchase the rows are redrawn under the same tab
// without sliding in.
void EventShopPanel::OnShopUpdated()
{
    if (_initialized)
        RebuildCells();
}

void EventShopPanel::OnLanguageChanged(const Language&, const Language&)
{
    // The key records the time but not the language, so within the same minute the old language's
    // text would stay.
    _lastCountdownKey = std::numeric_limits<std::int64_t>::min();
    Refresh();
}

void EventShopPanel::OnCloseClicked()
{
    _onCloseRequested.Invoke();
}

void EventShopPanel::OnCurrencyClicked()
{
    // The button opens the detail only while that is switched on and the panel has a currency to
    // describe.
    if (const auto costType = SelectedCostType(); _currencyDetailShown && costType != StageRewardType::None)
        CurrencyDetailBinder::Show(costType);
}

} // namespace Quellmark::Ui
