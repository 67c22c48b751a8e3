/*
 * Turns taps on the deck, the unit list and the module row into calls on the slot service and into
 * popups, and draws the result back through the view. Initialize looks up the services and hooks
 * the view's events; until then the service pointers are null. A tap leaves its target in a small
 * selection state, which the next tap on a unit or a button reads to equip, detach or edit. A
 * change that the slot service accepts clears that state and asks for a redraw; a closed popup
 * asks for one too.
 */
#include "game/modes/ark/ui/deck/ArkLobbyDeckPresenter.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/messages/WalletMessages.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/modes/ark/ui/deck/ArkDeckCells.h"
#include "game/modes/ark/ui/deck/ArkLobbyModuleView.h"
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkModuleListPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkUnitEditPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkUnitSlotView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PartRegistrar<ArkLobbyDeckPresenter> registrar{"ArkLobbyDeckPresenter"};
constexpr float ToastSeconds = 1.0f;
} // namespace

// Modules are compared by activity and then by id: owned 5, 2, 9 with only 9 active gives 9, 2, 5.
// The answers of IsActive must not change during the sort, or the order given to std::sort is no
// longer consistent.
std::vector<std::int32_t> ArkLobbyDeckPresenter::BuildOrderedModuleIds(const Contracts::IArkModuleService& modules)
{
    auto ids = modules.OwnedModules();
    std::sort(ids.begin(), ids.end(), [&](std::int32_t a, std::int32_t b) {
        const bool activeA = modules.IsActive(a);
        const bool activeB = modules.IsActive(b);
        if (activeA != activeB)
            return activeA;
        return a < b;
    });
    return ids;
}

// Looked up at every start, so that a lobby opened after a restart holds the new services.
void ArkLobbyDeckPresenter::ResolveServices()
{
    // Each of these may be null, so users check before a call. Except for the broker, which is
    // held as a shared pointer, they are plain pointers that don't keep the service alive.
    _slotService = MainInstaller::ResolveOrNull<Modes::IArkUnitSlotService>().get();
    _cardService = MainInstaller::ResolveOrNull<Modes::IArkCardService>().get();
    _moduleService = MainInstaller::ResolveOrNull<Contracts::IArkModuleService>().get();
    _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>().get();
    _broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
}

void ArkLobbyDeckPresenter::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    ResolveServices();
    auto view = Owner().GetComponent<ArkLobbyDeckView>();
    auto listen = [&](Engine::CallbackList<void()> ArkLobbyDeckView::* event,
                      void (ArkLobbyDeckPresenter::*handler)()) {
        Engine::Callback<void()> callback(this, handler);
        ((*view).*event).Add(callback);
        // The undo asks the handle again, because the view may be gone by the time the bindings
        // end.
        _bindings.Add([view, event, callback] {
            if (auto* still = view.TryGet())
                (still->*event).Remove(callback);
        });
    };
    listen(&ArkLobbyDeckView::EditModeRequested, &ArkLobbyDeckPresenter::OnEditModeRequested);
    listen(&ArkLobbyDeckView::EditModeExitRequested, &ArkLobbyDeckPresenter::OnEditModeExitRequested);
    listen(&ArkLobbyDeckView::SelectClicked, &ArkLobbyDeckPresenter::OnUnitSelectClicked);
    listen(&ArkLobbyDeckView::EditClicked, &ArkLobbyDeckPresenter::OnUnitEditClicked);
    listen(&ArkLobbyDeckView::DeselectClicked, &ArkLobbyDeckPresenter::OnUnitDeselectClicked);
    _bindings.Bind(view->ModuleListButton(), {this, &ArkLobbyDeckPresenter::OnModuleListClicked});
    if (_broker)
        _bindings.Subscribe<ArkCurrencyChangedMessage>(_broker, {this, &ArkLobbyDeckPresenter::OnArkCurrencyChanged});
    SetEditMode(false);
    Refresh();
}

void ArkLobbyDeckPresenter::Cleanup()
{
    if (!_initialized)
        return;
    _initialized = false;
    // Taps and messages are cut off before edit mode ends. The flag cleared above also stops a
    // popup wait still under way from asking for a redraw.
    _bindings.End();
    SetEditMode(false);
}

void ArkLobbyDeckPresenter::Refresh()
{
    RefreshModules();
    RefreshDeck();
}

std::string ArkLobbyDeckPresenter::Localize(std::string_view key) const
{
    if (!_localization)
        return std::string(key);
    return _localization->Get(key);
}

void ArkLobbyDeckPresenter::ShowToast(std::string_view key)
{
    if (_toastService)
        _toastService->Show(Localize(key), ToastSeconds);
}

void ArkLobbyDeckPresenter::RefreshModules()
{
    auto row = View().ModuleView();
    if (!row)
        return;
    if (!_moduleService)
    {
        row->Clear();
        return;
    }
    auto* modules = _moduleService;
    row->Bind(
        BuildOrderedModuleIds(*modules), [modules](std::int32_t moduleId) { return modules->IsActive(moduleId); },
        {this, &ArkLobbyDeckPresenter::OnModuleClicked},
        [this](std::int32_t moduleId) { return ResolveModuleIconAddress(moduleId); });
}

// An empty address stands for no picture; it comes back both without configs and for an id that
// has no row.
std::string ArkLobbyDeckPresenter::ResolveModuleIconAddress(std::int32_t moduleId) const
{
    if (!_configsProvider)
        return {};
    const auto module = Modes::ArkBattleRow<ArkModuleConfig>(*_configsProvider, moduleId);
    return module ? module->IconAddressable : std::string();
}

void ArkLobbyDeckPresenter::RefreshDeck()
{
    // The selection goes first because its box may hang among the cells that the next two calls
    // fill again.
    ClearSelectionState();
    RefreshEquippedSlots();
    RefreshUnitList();
}

// Resets the chosen target and both pending slots together, so that a slot kept from an earlier
// tap can't take part in the next one. The box and the red dot of the edit button follow, as both
// belong to the selected unit.
void ArkLobbyDeckPresenter::ClearSelectionState()
{
    _selectedUnitId = 0;
    _hasSelectedTarget = false;
    _pendingEquipSlotIndex = NoSlot;
    _pendingDetachSlotIndex = NoSlot;
    auto& view = View();
    view.SetUnitEditRedDotPath({});
    view.HideSelectionBox();
}

void ArkLobbyDeckPresenter::RefreshEquippedSlots()
{
    auto& view = View();
    if (!_slotService)
    {
        view.ShowEquippedSlots(0, {});
        return;
    }
    const auto next = _slotService->TryGetNextSlotUnlock();
    view.ShowEquippedSlots(DeckSlotCount, [&](ArkUnitSlotView& cell, std::size_t index) {
        ArkDeckCells::BindPosition(cell, static_cast<std::int32_t>(index), *_slotService, _cardService, next,
                                   {this, &ArkLobbyDeckPresenter::OnSlotClicked});
    });
}

void ArkLobbyDeckPresenter::RefreshUnitList()
{
    auto& view = View();
    if (!_slotService)
    {
        view.ShowListSlots(0, {});
        return;
    }
    const auto unitIds = _slotService->GetSelectableUnitIds();
    view.ShowListSlots(unitIds.size(), [&](ArkUnitSlotView& cell, std::size_t index) {
        ArkDeckCells::BindUnit(cell, unitIds[index], _cardService,
                               {this, &ArkLobbyDeckPresenter::OnUnitListSlotClicked});
    });
}

// Entering rebuilds the list and shows it from the top; leaving drops the selection.
void ArkLobbyDeckPresenter::SetEditMode(bool editing)
{
    auto& view = View();
    if (editing)
        RefreshUnitList();
    // The old state is compared before it is overwritten. The view is set in any case, but
    // listeners hear of real changes only, and last, when the list and the view are already in the
    // new state.
    const bool changed = _isEditMode != editing;
    _isEditMode = editing;
    view.SetEditMode(editing);
    if (editing)
        view.ScrollListToTop();
    else
        ClearSelectionState();
    if (changed)
        EditModeChanged.Invoke(editing);
}

void ArkLobbyDeckPresenter::OnEditModeRequested()
{
    SetEditMode(true);
}

void ArkLobbyDeckPresenter::OnEditModeExitRequested()
{
    SetEditMode(false);
}

// Looks for the cell by slot index among those on show. `_selectedUnitId` must be set before the
// call, since the red dot's path is built from it; without a matching cell the selection stays but
// no box appears.
void ArkLobbyDeckPresenter::ShowSelectionBoxOnSlot(std::int32_t slotIndex, bool canSelect, bool canDeselect)
{
    auto& view = View();
    for (std::size_t i = 0; i < view.EquippedSlotCount(); ++i)
        if (auto cell = view.EquippedSlotAt(i); cell && cell->SlotIndex() == slotIndex)
        {
            view.SetUnitEditRedDotPath(Contracts::RedDotPaths::ArkUnitEditLeaf(_selectedUnitId));
            view.ShowSelectionBox(cell, canSelect, canDeselect);
            return;
        }
}

void ArkLobbyDeckPresenter::ShowSelectionBoxOnListUnit(std::int32_t unitId)
{
    auto& view = View();
    for (std::size_t i = 0; i < view.ListSlotCount(); ++i)
        if (auto cell = view.ListSlotAt(i); cell && cell->UnitId() == unitId)
        {
            view.SetUnitEditRedDotPath(Contracts::RedDotPaths::ArkUnitEditLeaf(_selectedUnitId));
            view.ShowSelectionBox(cell, true, false);
            return;
        }
}

void ArkLobbyDeckPresenter::OnSlotClicked(std::int32_t slotIndex)
{
    if (!_slotService)
        return;
    // The bunker is tested first, ahead of the lock check and of the slot's unit: its target comes
    // from BunkerTargetId and can be neither selected nor deselected, only edited.
    if (slotIndex == _slotService->BunkerSlotIndex())
    {
        SetEditMode(true);
        ClearSelectionState();
        _selectedUnitId = _slotService->BunkerTargetId();
        _hasSelectedTarget = true;
        ShowSelectionBoxOnSlot(slotIndex, false, false);
        return;
    }
    if (!_slotService->IsSlotUnlocked(slotIndex))
    {
        TryUnlockSlot(slotIndex);
        return;
    }
    const auto unitId = _slotService->GetEquippedUnit(slotIndex);
    // Entering edit mode doesn't drop a selection, so the old one is cleared by hand. The new
    // fields must be set after that, or the clear would wipe them.
    SetEditMode(true);
    ClearSelectionState();
    // An id below 1 means an empty slot, which waits here for a unit from the list: a tap on empty
    // slot 3 and then on unit 12 ends in EquipUnit(3, 12).
    if (unitId < 1)
    {
        _pendingEquipSlotIndex = slotIndex;
        return;
    }
    _selectedUnitId = unitId;
    _hasSelectedTarget = true;
    // Only this path sets the slot to detach, so the deselect button works on an occupied slot but
    // not on the bunker or a list unit.
    _pendingDetachSlotIndex = slotIndex;
    ShowSelectionBoxOnSlot(slotIndex, false, true);
}

void ArkLobbyDeckPresenter::TryUnlockSlot(std::int32_t slotIndex)
{
    // Only the slot that the service names as next can be bought. If that is 3, a tap on 4 gives
    // the toast and a tap on 3 opens the confirm popup. The caller has already checked the slot
    // service.
    const auto next = _slotService->TryGetNextSlotUnlock();
    if (!next || next->SlotIndex != slotIndex)
    {
        ShowToast(LocalizationKeys::ToastArkSlotLocked);
        return;
    }
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    // Unlike Localize, a missing service gives empty text here, not the key.
    auto text = [this](std::string_view key) { return _localization ? _localization->Get(key) : std::string(); };
    const std::array args{Engine::FormatArg(next->Cost)};
    (void)ui->OpenUiAsync<CommonMessagePopupPresenter>(CommonMessagePopupData{
        .Title = text(LocalizationKeys::UiArkUnitEditUnlock),
        .Message =
            _localization ? _localization->Get(LocalizationKeys::UiArkUnitEditSlotUnlockConfirm, args) : std::string(),
        .ConfirmText = text(LocalizationKeys::CommonConfirm),
        .CancelText = text(LocalizationKeys::CommonCancel),
        .ShowCancel = true,
        .CloseOnBackground = true,
        .KeepOpenOnCancel = false,
        .KeepOpenOnConfirm = false,
        .OnConfirm = {this, &ArkLobbyDeckPresenter::OnSlotUnlockConfirmed},
        .OnCancel = {},
        .Danger = false,
    });
}

// The slot service tells of a refusal itself.
void ArkLobbyDeckPresenter::OnSlotUnlockConfirmed()
{
    // The unlock names no slot: it takes whichever is next when the player confirms, not the index
    // tapped earlier.
    if (_slotService && _slotService->UnlockNextSlot())
        AfterDeckChange();
}

void ArkLobbyDeckPresenter::OnUnitListSlotClicked(std::int32_t unitId)
{
    if (!_slotService)
        return;
    if (_pendingEquipSlotIndex == NoSlot)
    {
        ClearSelectionState();
        _selectedUnitId = unitId;
        _hasSelectedTarget = true;
        ShowSelectionBoxOnListUnit(unitId);
        return;
    }
    // A refusal leaves the pending slot as it was, so the next unit tapped is tried on the same
    // slot.
    if (_slotService->EquipUnit(_pendingEquipSlotIndex, unitId))
        AfterDeckChange();
}

void ArkLobbyDeckPresenter::OnUnitSelectClicked()
{
    if (!_slotService)
        return;
    if (!_hasSelectedTarget || _selectedUnitId <= 0)
    {
        ShowToast(LocalizationKeys::ToastArkUnitSelectFirst);
        return;
    }
    // Takes the lowest slot that is unlocked, empty and not the bunker: with the bunker at 0, a
    // unit at 1 and 2 open and empty, the unit goes to 2. The search ends at that slot even if the
    // equip is refused, so the last toast is for a deck without room.
    for (std::int32_t p = 0; p < DeckSlotCount; ++p)
    {
        if (p == _slotService->BunkerSlotIndex() || !_slotService->IsSlotUnlocked(p) ||
            _slotService->GetEquippedUnit(p) >= 1)
            continue;
        if (_slotService->EquipUnit(p, _selectedUnitId))
            AfterDeckChange();
        return;
    }
    ShowToast(LocalizationKeys::ToastArkSlotNoMore);
}

void ArkLobbyDeckPresenter::OnUnitDeselectClicked()
{
    if (!_slotService || _pendingDetachSlotIndex == NoSlot)
    {
        ShowToast(LocalizationKeys::ToastArkUnitSelectFirst);
        return;
    }
    if (_slotService->UnequipUnit(_pendingDetachSlotIndex))
        AfterDeckChange();
}

void ArkLobbyDeckPresenter::OnUnitEditClicked()
{
    if (!_hasSelectedTarget)
    {
        ShowToast(LocalizationKeys::ToastArkUnitSelectFirst);
        return;
    }
    (void)OpenPopupAndRefreshAsync<ArkUnitEditPopupPresenter>(ArkUnitEditPopupData{.UnitId = _selectedUnitId});
}

void ArkLobbyDeckPresenter::OnModuleClicked(std::int32_t moduleId)
{
    if (moduleId >= 1)
        (void)OpenPopupAndRefreshAsync<ArkModuleDetailPopupPresenter>(ArkModuleDetailPopupData{.ModuleId = moduleId});
}

void ArkLobbyDeckPresenter::OnModuleListClicked()
{
    (void)OpenPopupAndRefreshAsync<ArkModuleListPopupPresenter>(ArkModuleListPopupData{});
}

// The currency bar follows the wallet; the deck shows what Ark gold can buy.
void ArkLobbyDeckPresenter::OnArkCurrencyChanged(const ArkCurrencyChangedMessage& message)
{
    if (message.Type == ArkCurrencyType::ArkGold)
        RefreshDeck();
}

void ArkLobbyDeckPresenter::AfterDeckChange()
{
    ClearSelectionState();
    RequestRefresh();
}

void ArkLobbyDeckPresenter::RequestRefresh()
{
    // A listener takes over the whole redraw: this part then draws nothing itself and relies on
    // the listener to call Refresh.
    if (RefreshRequested.Count() > 0)
        RefreshRequested.Invoke();
    else
        Refresh();
}

// Each popup of the family redraws the lobby once it has closed, while the lobby still shows the deck.
template <typename TPresenter, typename TData>
Engine::Task<> ArkLobbyDeckPresenter::OpenPopupAndRefreshAsync(TData data)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    auto token = DestroyToken();
    auto popup = co_await ui->template OpenUiAsync<TPresenter>(std::move(data), token);
    // Looks once a frame until the popup is closed. A null popup skips the loop and still leads to
    // the redraw.
    while (popup && popup->IsOpen())
        co_await Engine::NextFrame(token);
    // The lobby may have been destroyed or cleaned up during the wait, so both are checked before
    // a redraw is asked for.
    if (IsAlive() && _initialized)
        RequestRefresh();
}

} // namespace Quellmark::Ui
