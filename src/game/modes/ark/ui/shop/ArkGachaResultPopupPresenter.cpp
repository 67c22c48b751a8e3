/*
 * Carries a pending draw from opening to the grant of one candidate. Opening resets the state,
 * resolves the services, binds the pending row to the cells and starts a timed reveal that unlocks
 * them at its end. A tap then leads through a flight to the service's grant and a close, while a
 * refresh leads through an ad request to a newly bound row and another reveal. The two busy flags
 * keep a pick and a refresh apart and hold back the deck taps, and the reveal generation tells a
 * resumed coroutine whether it has been overtaken.
 */
#include "game/modes/ark/ui/shop/ArkGachaResultPopupPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/ui/Button.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/modes/ark/texts/IArkCardFormulaService.h"
#include "game/modes/ark/ui/deck/ArkCardDetailPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkDeckCells.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkUnitEditPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkUnitSlotView.h"
#include "game/modes/ark/ui/shop/ArkGachaSlotView.h"
#include "game/platform/DevLog.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <exception>
#include <fmt/format.h>
#include <string>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
// Exists for its constructor, which runs during static initialisation; nothing here refers to the
// object by name, so it must not be dropped as idle.
const Tavrik::UiService::PresenterRegistrar<ArkGachaResultPopupPresenter> registrar;

// Stands in for a name when an id has no config row: id 42 gives "#42".
std::string MissingName(std::int32_t id)
{
    return "#" + std::to_string(id);
}

} // namespace

// The cells' own taps are not bound here; BindCandidate hands them over whenever the row is bound.
void ArkGachaResultPopupPresenter::OnInitialized()
{
    Bind(View().RefreshButton(), {this, &ArkGachaResultPopupPresenter::OnRefreshClicked});
    Bind(View().UnitsButton(), {this, &ArkGachaResultPopupPresenter::OnUnitsClicked});
    Bind(View().CloseUnitsButton(), {this, &ArkGachaResultPopupPresenter::OnCloseUnitsClicked});
}

void ArkGachaResultPopupPresenter::OnOpened()
{
    // Moves on first, so that a reveal still waiting from an earlier opening finds its number
    // stale and stops.
    ++_revealGeneration;
    _isSelecting = false;
    _isRefreshing = false;
    _refreshUsed = false;
    _activeSlotCount = 0;
    auto& view = View();
    view.SetSelectionOverlayVisible(false);
    view.ResetUnitList();
    view.ApplyRefreshButtonState(Data().HasRefreshContext, false, false);
    // The view is already back in its neutral state here, so giving up leaves no overlay or open
    // unit list behind.
    if (!ResolveServices())
    {
        Close();
        return;
    }
    view.ApplyRefreshAdIcon(_gachaService->IsRefreshAdRequired());
    // The services from here on are not needed for a pick, so a missing one does not stop the
    // opening: without the slot service the deck stays undrawn, without the toast service the
    // hints are dropped.
    if (!_cardService)
        _cardService = MainInstaller::ResolveOrNull<Modes::IArkCardService>().get();
    if (!_toastService)
        _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>().get();
    if (!_slotService)
        _slotService = MainInstaller::ResolveOrNull<Modes::IArkUnitSlotService>().get();
    if (_slotService)
        RefreshDeck();
    BindCandidates();
    // Nothing is pending, or no cell could take it. The popup closes before the sound and the
    // signal, so an opening is announced only when there is something to choose.
    if (_activeSlotCount == 0)
    {
        Close();
        return;
    }
    PlaySound(OpenSound);
    PublishSignal(OpenedSignal);
    (void)RevealAsync();
}

void ArkGachaResultPopupPresenter::OnClosed()
{
    // Overtakes a reveal or a pick that is still waiting, so neither touches the view when it
    // resumes. A pick in flight is granted all the same, because SelectAsync compares the number
    // only after TrySelect.
    ++_revealGeneration;
    _isSelecting = false;
    _isRefreshing = false;
    _activeSlotCount = 0;
    View().SetSlotsInteractable(false);
    View().SetSelectionOverlayVisible(false);
}

// Looks up only what is still null, so a service once found is kept over later openings. The
// members are raw pointers that own nothing; the services have to outlive their use here.
bool ArkGachaResultPopupPresenter::ResolveServices()
{
    if (!_gachaService)
        _gachaService = MainInstaller::ResolveOrNull<Modes::IArkGachaService>().get();
    if (!_localizationService)
        _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_cardFormulaService)
        _cardFormulaService = MainInstaller::ResolveOrNull<Modes::IArkCardFormulaService>().get();
    // The formula service is left out of the condition on purpose of use: without it BindCard
    // falls back to the plain localized description.
    return _gachaService && _localizationService && _configsProvider;
}

void ArkGachaResultPopupPresenter::BindCandidates()
{
    // A copy: the service's row is replaced by a refresh and emptied by a pick.
    const auto pending = _gachaService->PendingResults();
    // A count of zero is what the callers read as the sign to close.
    if (pending.empty())
    {
        _activeSlotCount = 0;
        return;
    }
    // The view may hold fewer cells than there are candidates. With six pending and five cells the
    // count is 5 and the sixth is not shown; the indices of the others are unaffected.
    _activeSlotCount = View().PrepareSlots(static_cast<std::int32_t>(pending.size()));
    for (std::int32_t i = 0; i < _activeSlotCount; ++i)
        if (auto* slot = View().GetSlot(i))
            BindCandidate(*slot, i, pending[static_cast<std::size_t>(i)]);
}

void ArkGachaResultPopupPresenter::BindCandidate(ArkGachaSlotView& slot, std::int32_t index,
                                                 const Data::Ark::ArkPendingGachaEntry& entry)
{
    // The index is the candidate's place in the pending row. SelectResult is later given such a
    // place, so cells and row must keep the same order.
    slot.Bind(index, {this, &ArkGachaResultPopupPresenter::OnSlotClicked});
    slot.BindInfo({this, &ArkGachaResultPopupPresenter::OnInfoClicked});
    if (entry.IsModule)
        BindModule(slot, entry.Id);
    else
        BindCard(slot, entry.Id);
}

void ArkGachaResultPopupPresenter::BindModule(ArkGachaSlotView& slot, std::int32_t moduleId)
{
    const auto row = _configsProvider->TryGetConfig<ArkModuleConfig>(moduleId);
    // A module without a config row still fills its cell, with its id as the name and no icon or
    // description, so the cells after it keep their indices.
    if (!row)
    {
        slot.SetModuleContent({}, MissingName(moduleId), {});
        return;
    }
    slot.SetModuleContent(row->IconAddressable, ArkDeckTexts::Localize(_localizationService, row->NameKey),
                          ArkDeckTexts::ModuleDescription(_localizationService, *row));
}

void ArkGachaResultPopupPresenter::BindCard(ArkGachaSlotView& slot, std::int32_t cardId)
{
    const auto row = _configsProvider->TryGetConfig<ArkCardConfig>(cardId);
    // As with a module, an unknown card keeps its cell; type Common and rank 1 are merely the
    // values shown for it.
    if (!row)
    {
        slot.SetCardContent({}, MissingName(cardId), {}, nullptr, ArkCardType::Common, 1);
        return;
    }
    auto description = ArkDeckTexts::Localize(_localizationService, row->DescriptionKey);
    // One vector serves the cards in turn. It is emptied first, since without the formula service
    // nothing else here would remove the terms of the card before.
    _cardTerms.clear();
    if (_cardFormulaService)
        description = _cardFormulaService->BuildCardDescription(*row, description, &_cardTerms);
    // The card's own icon wins; a card that names none borrows the icon of its target unit.
    const auto icon =
        row->IconAddressable.empty() ? ArkDeckTexts::UnitIconAddress(row->TargetUnitId) : row->IconAddressable;
    // A card without terms passes a null pointer and not an empty list.
    slot.SetCardContent(icon, ArkDeckTexts::Localize(_localizationService, row->NameKey), std::move(description),
                        _cardTerms.empty() ? nullptr : &_cardTerms, row->CardType, row->CardRank);
}

// Cell i lies face up 1.0 + 0.1 × i s after the opening; none takes a tap before the last one is.
Engine::Task<> ArkGachaResultPopupPresenter::RevealAsync()
{
    // Taken before the first wait. Whoever starts a reveal has to raise the generation beforehand,
    // or an older run would still count as the current one.
    const auto generation = _revealGeneration;
    co_await Engine::RealDelay(RevealStartDelaySeconds, DestroyToken());
    if (!IsAlive() || generation != _revealGeneration)
        co_return;
    PlaySound(RevealSound);
    std::vector<Engine::Task<>> turns;
    for (std::int32_t i = 0; i < _activeSlotCount; ++i)
    {
        auto* slot = View().GetSlot(i);
        if (!slot)
            continue;
        // Counted from the end of the start delay: cell 3 gets 0.3 s for its appearance and 0.4 s
        // for its flip, which is 0.8 s and 0.9 s after the run began.
        const auto delay = static_cast<float>(i) * SlotStaggerSeconds;
        turns.push_back(slot->PlayAppearAsync(delay));
        turns.push_back(slot->FlipOpenAsync(delay + FlipExtraDelaySeconds));
    }
    co_await Engine::WhenAll(turns);
    // A pick sets its flag without moving the generation, so the flag has to be tested as well.
    if (IsAlive() && IsOpen() && generation == _revealGeneration && !_isSelecting)
        View().SetSlotsInteractable(true);
}

// The candidate's detail, a card's or a module's; none for a placeholder id.
void ArkGachaResultPopupPresenter::OnInfoClicked(std::int32_t index)
{
    // The row is read afresh at the tap, and the index is checked against its present size,
    // because a pick empties it.
    if (!_gachaService || index < 0 || index >= static_cast<std::int32_t>(_gachaService->PendingResults().size()))
        return;
    const auto entry = _gachaService->PendingResults()[static_cast<std::size_t>(index)];
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui || entry.Id < 1)
        return;
    if (entry.IsModule)
        (void)ui->OpenUiAsync<ArkModuleDetailPopupPresenter>(ArkModuleDetailPopupData{.ModuleId = entry.Id},
                                                             DestroyToken());
    else
        (void)ui->OpenUiAsync<ArkCardDetailPopupPresenter>(ArkCardDetailPopupData{.CardId = entry.Id}, DestroyToken());
}

void ArkGachaResultPopupPresenter::OnSlotClicked(std::int32_t index)
{
    // While a pick is in flight or an ad refresh is running, a further tap is dropped, so one row
    // cannot lead to two picks at once.
    if (_isSelecting || _isRefreshing || index < 0 || index >= _activeSlotCount)
        return;
    (void)SelectAsync(index);
}

// Once the tap is taken the pick is granted, even when the popup closes during the flight.
Engine::Task<> ArkGachaResultPopupPresenter::SelectAsync(std::int32_t index)
{
    // Set before the first wait, so that the guards in the click handlers hold for the whole
    // flight.
    _isSelecting = true;
    auto& view = View();
    view.SetSlotsInteractable(false);
    view.SetSelectionOverlayVisible(true);
    view.ApplyRefreshButtonState(Data().HasRefreshContext, _refreshUsed, true);
    // Only remembered, not raised: if the popup is closed or opened again during the flight, the
    // number differs afterwards.
    const auto generation = _revealGeneration;
    // Held as a handle, because the cell is needed again after the waits and may be gone by then.
    Engine::Handle<ArkGachaSlotView> slot(view.GetSlot(index));
    const auto target = view.UnitsButtonRect();
    // Without a cell or a deck button there is nothing to animate, and the pick is made at once.
    if (slot && target)
    {
        try
        {
            co_await slot->PlaySelectToTargetAsync(target, ArkGachaSlotView::SelectMoveDuration);
            co_await Engine::RealDelay(SelectHoldSeconds, DestroyToken());
        }
        catch (const Engine::CancelledError&)
        {
            // The popup went away during the flight; the pick below still stands.
        }
    }
    // Has to stay ahead of the check below, which returns early for a closed popup; after it the
    // pick would be lost.
    const bool selected = TrySelect(index);
    if (selected)
        PublishSignal(SelectedSignal);
    // The number has moved if the popup closed meanwhile. Leaving here keeps an old pick from
    // closing a popup that has since been opened again.
    if (!IsAlive() || generation != _revealGeneration)
        co_return;
    if (selected)
    {
        Close();
        co_return;
    }
    EndFailedSelect(slot.TryGet());
}

// Turns a missing service or a thrown std::exception into false, so that SelectAsync goes on to
// EndFailedSelect instead of ending with the cells locked.
bool ArkGachaResultPopupPresenter::TrySelect(std::int32_t index)
{
    try
    {
        return _gachaService && _gachaService->SelectResult(index);
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(fmt::format("[ArkGachaResultPopup] the pick failed: {}", error.what()));
        return false;
    }
}

// The failed pick's cell comes back and the row is revealed again, so the pick can be tried anew.
void ArkGachaResultPopupPresenter::EndFailedSelect(ArkGachaSlotView* flown)
{
    if (flown)
        flown->RestoreFromSelect();
    // Must be cleared before the reveal below reaches its end, since RevealAsync leaves the cells
    // locked while it is set.
    _isSelecting = false;
    View().SetSelectionOverlayVisible(false);
    View().ApplyRefreshButtonState(Data().HasRefreshContext, _refreshUsed, false);
    RestartReveal();
}

void ArkGachaResultPopupPresenter::RestartReveal()
{
    // The row is read again after the failed pick, and an empty one closes the popup, as there is
    // nothing left to try.
    BindCandidates();
    if (_activeSlotCount == 0)
    {
        Close();
        return;
    }
    // Raised before the new run reads it, so that an earlier reveal cannot unlock the cells too
    // soon.
    ++_revealGeneration;
    (void)RevealAsync();
}

void ArkGachaResultPopupPresenter::OnRefreshClicked()
{
    // One successful refresh is allowed per opening; OnOpened clears the mark again.
    if (_isSelecting || _isRefreshing || _refreshUsed || !Data().HasRefreshContext || !_gachaService)
        return;
    (void)RefreshAsync();
}

Engine::Task<> ArkGachaResultPopupPresenter::RefreshAsync()
{
    _isRefreshing = true;
    View().SetSlotsInteractable(false);
    View().SetSelectionOverlayVisible(true);
    // The last argument keeps the button in view but dead while the ad request runs.
    View().ApplyRefreshButtonState(Data().HasRefreshContext, _refreshUsed, true);
    bool refreshed = false;
    try
    {
        refreshed = co_await _gachaService->TryFreeRefreshWithAdAsync(Data().GachaId);
    }
    catch (const Engine::CancelledError&)
    {
        _isRefreshing = false;
        co_return;
    }
    catch (const std::exception& error)
    {
        // The error is only logged: refreshed stays false, so a throw ends the same way as a
        // refusal by the service.
        DevLog::LogError(fmt::format("[ArkGachaResultPopup] the ad refresh failed: {}", error.what()));
    }
    _isRefreshing = false;
    // The popup may have closed while the ad ran, and OnClosed has then already put the view in
    // order.
    if (IsAlive() && IsOpen())
        EndRefresh(refreshed);
}

void ArkGachaResultPopupPresenter::EndRefresh(bool refreshed)
{
    auto& view = View();
    view.SetSelectionOverlayVisible(false);
    if (!refreshed)
    {
        // The old row still stands, so button and cells are handed back without a new reveal and
        // the refresh can be tried again.
        view.ApplyRefreshButtonState(Data().HasRefreshContext, _refreshUsed, false);
        view.SetSlotsInteractable(true);
        return;
    }
    // Spent only here, after a success, so a failed ad does not cost the player the refresh.
    _refreshUsed = true;
    view.ApplyRefreshButtonState(Data().HasRefreshContext, true, false);
    // Stops a reveal of the old row that may still be running before the new row is bound to the
    // same cells.
    ++_revealGeneration;
    BindCandidates();
    if (_activeSlotCount == 0)
    {
        Close();
        return;
    }
    // The opening sound is repeated for the new row, but the opened signal is not published a
    // second time.
    PlaySound(OpenSound);
    (void)RevealAsync();
}

void ArkGachaResultPopupPresenter::RefreshDeck()
{
    RefreshEquippedSlots();
    RefreshUnitList();
}

// The five positions as the lobby shows them, except that no locked one is offered for sale here.
void ArkGachaResultPopupPresenter::RefreshEquippedSlots()
{
    if (!_slotService)
        return;
    View().ShowEquippedSlots(DeckSlotCount, [&](ArkUnitSlotView& cell, std::size_t index) {
        ArkDeckCells::BindPosition(cell, static_cast<std::int32_t>(index), *_slotService, _cardService, std::nullopt,
                                   {this, &ArkGachaResultPopupPresenter::OnDeckSlotClicked});
    });
}

void ArkGachaResultPopupPresenter::RefreshUnitList()
{
    if (!_slotService)
        return;
    const auto unitIds = _slotService->GetSelectableUnitIds();
    View().ShowListSlots(unitIds.size(), [&](ArkUnitSlotView& cell, std::size_t index) {
        // These cells report a unit id, whereas the deck cells report their position, hence the
        // two handlers.
        ArkDeckCells::BindUnit(cell, unitIds[index], _cardService,
                               {this, &ArkGachaResultPopupPresenter::OnUnitListSlotClicked});
    });
}

void ArkGachaResultPopupPresenter::OnDeckSlotClicked(std::int32_t slotIndex)
{
    if (!_slotService || _isSelecting || _isRefreshing)
        return;
    // The bunker is dealt with first: it opens by its target id and skips the lock and empty
    // checks meant for unit positions.
    if (slotIndex == _slotService->BunkerSlotIndex())
    {
        (void)OpenUnitEditAsync(_slotService->BunkerTargetId());
        return;
    }
    if (!_slotService->IsSlotUnlocked(slotIndex))
    {
        ShowToast(LocalizationKeys::ToastArkSlotLocked);
        return;
    }
    const auto unitId = _slotService->GetEquippedUnit(slotIndex);
    // Unit ids start at 1; anything lower means that the unlocked position is empty.
    if (unitId < 1)
    {
        ShowToast(LocalizationKeys::ToastArkDeckEmpty);
        return;
    }
    (void)OpenUnitEditAsync(unitId);
}

void ArkGachaResultPopupPresenter::OnUnitListSlotClicked(std::int32_t unitId)
{
    if (_isSelecting || _isRefreshing || unitId < 1)
        return;
    (void)OpenUnitEditAsync(unitId);
}

void ArkGachaResultPopupPresenter::OnUnitsClicked()
{
    if (_isSelecting || _isRefreshing || View().IsUnitListOpen())
        return;
    // Filled before the panel moves, so that it slides in with the units selectable now.
    RefreshUnitList();
    (void)View().SetUnitListOpenAsync(true);
}

void ArkGachaResultPopupPresenter::OnCloseUnitsClicked()
{
    // Unlike opening, closing the list is not held back by a running pick or refresh.
    if (View().IsUnitListOpen())
        (void)View().SetUnitListOpenAsync(false);
}

// Cards placed in the edit popup change the ranks and stars of the deck, so both rows are drawn again
// once it has gone, if this popup still stands.
Engine::Task<> ArkGachaResultPopupPresenter::OpenUnitEditAsync(std::int32_t unitId)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    auto token = DestroyToken();
    auto popup = co_await ui->OpenUiAsync<ArkUnitEditPopupPresenter>(ArkUnitEditPopupData{.UnitId = unitId}, token);
    // Looks once per frame whether the edit popup is still open. If none was opened, the loop ends
    // at once and the deck is simply drawn again.
    while (popup && popup->IsOpen())
        co_await Engine::NextFrame(token);
    if (IsAlive() && IsOpen())
        RefreshDeck();
}

void ArkGachaResultPopupPresenter::ShowToast(std::string_view key)
{
    if (_toastService)
        _toastService->Show(ArkDeckTexts::Localize(_localizationService, key), ToastSeconds);
}

void ArkGachaResultPopupPresenter::PlaySound(std::string_view sound)
{
    // Looked up at first use and again on later calls until found, so a service registered late is
    // still picked up; until then the sound is skipped.
    if (!_audioService)
        _audioService = MainInstaller::ResolveOrNull<IAudioService>();
    if (_audioService)
        _audioService->PlaySfx(std::string(sound));
}

void ArkGachaResultPopupPresenter::PublishSignal(std::string_view signal)
{
    // Follows the same pattern as the sound: a signal sent while no service is registered is
    // dropped, not queued.
    if (!_tutorialSignalService)
        _tutorialSignalService = MainInstaller::ResolveOrNull<Contracts::ITutorialSignalService>();
    if (_tutorialSignalService)
        _tutorialSignalService->Publish(signal);
}

} // namespace Quellmark::Ui
