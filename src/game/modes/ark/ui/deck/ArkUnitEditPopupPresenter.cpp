/*
 * Runs the popup that equips one deck target, redrawing it from the services after each change.
 * Opening it, placing or removing a card and unlocking a rank all end in RefreshData, which reads
 * the target's rank and cards, then fills the rank rows, the inventory and the next-slot highlight
 * in that order. Taps go to the card or slot service, and the view is redrawn only when the
 * service reports success. The unit's card rows are cached from the configs, while owned and
 * placed counts are read anew on each refresh.
 */
#include "game/modes/ark/ui/deck/ArkUnitEditPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IToastService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/modes/ark/ArkListText.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/deck/ArkDeckRules.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/modes/ark/texts/IArkCardFormulaService.h"
#include "game/modes/ark/ui/deck/ArkCardDetailPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkCardSlotView.h"
#include "game/modes/ark/ui/deck/ArkDeckScreen.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"
#include "game/modes/ark/ui/deck/ArkUnitDisplayRank.h"
#include "game/modes/ark/ui/deck/ArkUnitRankSlotGroupView.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkUnitEditPopupPresenter> registrar;
constexpr float ToastSeconds = 1.0f;
constexpr auto SlotsPerRow = static_cast<std::int32_t>(ArkUnitRankSlotGroupView::ExpectedSlotCount);
} // namespace

// Sorts by the total owned, not by the free copies, so placing one copy does not move a card among
// the others. The id settles ties, which std::sort would otherwise leave in no fixed order.
bool ArkUnitEditPopupPresenter::OwnedOrder(const InventoryEntry& a, const InventoryEntry& b)
{
    if (a.OwnedCount != b.OwnedCount)
        return a.OwnedCount > b.OwnedCount;
    return a.Card.Id < b.Card.Id;
}

// One value that parses and is not zero is enough; pieces that do not parse are passed over.
bool ArkUnitEditPopupPresenter::HasEffect(const ArkCardConfig& card)
{
    for (const auto piece : Modes::ArkListText::Split(card.EffectValues))
        if (const auto value = Modes::ArkListText::ReadFloat(piece); value && *value != 0.0f)
            return true;
    return false;
}

void ArkUnitEditPopupPresenter::OnInitialized()
{
    // Remembered once, because the refresh, open and toggle paths test this flag before they touch
    // View().
    _hasView = static_cast<bool>(Owner().GetComponent<ArkUnitEditPopupView>());
    if (!_hasView)
        LogMissingArkView(Declared.Name, ArkUnitEditPopupView::Declared.Name);
}

void ArkUnitEditPopupPresenter::ResolveServices()
{
    if (_servicesResolved)
        return;
    // Set before the lookups, so they run once: a service absent now stays null for this
    // presenter, and the methods below test for that. Only the wallet is held by a shared pointer;
    // the other pointers are raw and do not keep their services alive.
    _servicesResolved = true;
    _cardService = MainInstaller::ResolveOrNull<Modes::IArkCardService>().get();
    _slotService = MainInstaller::ResolveOrNull<Modes::IArkUnitSlotService>().get();
    _walletModel = MainInstaller::ResolveOrNull<IArkWalletModel>();
    _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>().get();
    _cardFormulaService = MainInstaller::ResolveOrNull<Modes::IArkCardFormulaService>().get();
}

void ArkUnitEditPopupPresenter::OnSetData()
{
    ResolveServices();
    // New data drops the cached cards even for the same target, so the refresh below reads the
    // configs again.
    _unitCards.clear();
    _cachedUnitId = NoCachedUnitId;
    RefreshData();
}

void ArkUnitEditPopupPresenter::OnOpened()
{
    ResolveServices();
    if (!_hasView)
        return;
    auto& view = View();
    view.SetListeners({this, &ArkUnitEditPopupPresenter::OnCloseRequested},
                      {this, &ArkUnitEditPopupPresenter::OnInventoryToggle});
    UnbindViewOnClose(&ArkUnitEditPopupView::RemoveListeners);
    // Ranks are paid in Ark gold, the one currency the popup shows.
    if (auto bar = view.CurrencyBar())
    {
        // BindUntilUndone takes a list of currencies, hence an array for a single one.
        constexpr std::array shown{ArkCurrencyType::ArkGold};
        AddBinding(bar->BindUntilUndone(_walletModel, shown));
    }
    view.SetInventoryExpanded(true, false);
    if (_cardService)
        _cardService->MarkNewCardsSeen(Data().UnitId);
    RefreshData();
}

void ArkUnitEditPopupPresenter::RefreshData()
{
    if (!_hasView || !_cardService)
        return;
    const auto unitId = Data().UnitId;
    // Without a slot service, or with a rank below 1, the target counts as rank 1, so its first
    // row stays open.
    const auto unitRank = std::max(_slotService ? _slotService->GetUnitRank(unitId) : MinRank, MinRank);
    const auto placed = ArkUnitDisplayRank::CountPlacedCards(_cardService, unitId);
    auto& view = View();
    view.SetHeader(TargetName(unitId), ArkDeckTexts::UnitIconAddress(unitId));
    view.SetRank(ArkUnitDisplayRank::GetDisplayRank(placed), ArkUnitDisplayRank::GetStarCount(placed));
    // Filling a card cell puts its highlight out, so the highlight comes last.
    RefreshRankGroups(unitId, unitRank);
    RefreshInventory(unitId, unitRank);
    RefreshNextEquipHighlight(unitId, unitRank);
    // The layout is rebuilt now for the content just set, and once more on the next frame by the
    // task started below.
    view.ForceRebuildLayout();
    (void)RebuildNextFrameAsync();
}

Engine::Task<> ArkUnitEditPopupPresenter::RebuildNextFrameAsync()
{
    co_await Engine::NextFrame(DestroyToken());
    // The popup may have closed or been destroyed during the awaited frame, so its state is tested
    // again before the view is used.
    if (IsAlive() && IsOpen() && _hasView)
        View().ForceRebuildLayout();
}

std::string ArkUnitEditPopupPresenter::TargetName(std::int32_t unitId) const
{
    if (unitId == BunkerTargetId)
        return Localize(LocalizationKeys::UiArkBunker);
    // Only positive ids are looked up as units. A missing row, provider or name key ends in the
    // general unit label instead of an empty header.
    const auto unit =
        unitId > 0 && _configsProvider ? Modes::ArkBattleRow<UnitConfig>(*_configsProvider, unitId) : std::nullopt;
    if (!unit || unit->NameKey.empty())
        return Localize(LocalizationKeys::UiArkUnit);
    return Localize(unit->NameKey);
}

std::string ArkUnitEditPopupPresenter::Localize(std::string_view key) const
{
    if (key.empty() || !_localization)
        return {};
    return _localization->Get(key);
}

void ArkUnitEditPopupPresenter::ShowToast(std::string_view key)
{
    if (_toastService)
        _toastService->Show(Localize(key), ToastSeconds);
}

std::optional<ArkCardConfig> ArkUnitEditPopupPresenter::FindCard(std::int32_t cardId) const
{
    if (!_configsProvider || cardId == 0)
        return std::nullopt;
    return Modes::ArkBattleRow<ArkCardConfig>(*_configsProvider, cardId);
}

bool ArkUnitEditPopupPresenter::IsRankFullyEquipped(std::int32_t unitId, std::int32_t rank) const
{
    // The planner call takes the service pointer, but the second half dereferences it, so callers
    // need a card service. RefreshData checks for one before it reaches this.
    return Modes::ArkCardPlacementPlanner::AreNormalSlotsFilled(_cardService, unitId, rank) &&
           _cardService->GetPlacedCardId(unitId, rank, PromotionSlotIndex) != 0;
}

// Tests a card that is already in its slot, since the cards it rests on can be taken off later: a
// chain card may lose a parent, and a promotion card one of the normal cards of its rank. The card
// stays in place and its cell shows the returned text.
std::optional<std::string> ArkUnitEditPopupPresenter::PlacedCardProblem(const ArkCardConfig& card, std::int32_t unitId,
                                                                        std::int32_t rank) const
{
    if (card.CardType == ArkCardType::Chain &&
        !Modes::ArkChainRequirement::AreParentCardsEquipped(_cardService, card, unitId))
        return Localize(LocalizationKeys::UiArkCardParentRequired);
    if (card.CardType == ArkCardType::Promotion &&
        !Modes::ArkCardPlacementPlanner::AreNormalSlotsFilled(_cardService, unitId, rank))
        return Localize(LocalizationKeys::UiArkCardCannotPromote);
    return std::nullopt;
}

void ArkUnitEditPopupPresenter::RefreshRankGroups(std::int32_t unitId, std::int32_t unitRank)
{
    auto& view = View();
    const auto cost = _slotService ? _slotService->TryGetRankUnlockCost(unitId) : std::nullopt;
    // The next rank is offered only when it has a cost and the current one is full, promotion slot
    // included.
    const bool canBuyNext = cost && IsRankFullyEquipped(unitId, unitRank);
    // At rank 2 with the third rank on offer, three rows show, the last one locked. The clamp
    // keeps the count between 1 and 3 whatever rank the service reports.
    const auto visible = std::clamp(canBuyNext ? unitRank + 1 : unitRank, MinRank, MaxRank);
    const auto groups = view.EnsureRankGroups(static_cast<std::size_t>(visible));

    // Rows made since the last refresh learn their taps once.
    for (; _boundRankGroupCount < groups.size(); ++_boundRankGroupCount)
    {
        const auto& group = groups[_boundRankGroupCount];
        if (!group)
            continue;
        const auto& slots = group->Slots();
        for (std::size_t s = 0; s < slots.size(); ++s)
        {
            if (!slots[s])
                continue;
            // Row and slot travel in one number: the third slot of the second row is 1 * 4 + 2 =
            // 6. OnRankSlotClicked takes it apart again, so both must use the same row width.
            slots[s]->Bind(static_cast<std::int32_t>(_boundRankGroupCount) * SlotsPerRow + static_cast<std::int32_t>(s),
                           {this, &ArkUnitEditPopupPresenter::OnRankSlotClicked});
            slots[s]->BindInfo({this, &ArkUnitEditPopupPresenter::OnCardInfoClicked});
        }
    }

    for (std::size_t i = 0; i < groups.size(); ++i)
    {
        const auto& group = groups[i];
        if (!group)
            continue;
        const auto rank = static_cast<std::int32_t>(i) + 1;
        const bool unlocked = rank <= unitRank;
        // Only the row right after the current rank can carry the offer. The 0 for a missing cost
        // is never on offer, because canBuyNext needs a cost.
        group->Bind(rank, unlocked, canBuyNext && rank == unitRank + 1, cost.value_or(0),
                    {this, &ArkUnitEditPopupPresenter::OnRankUnlockClicked});
        const auto& slots = group->Slots();
        for (std::size_t s = 0; s < slots.size(); ++s)
        {
            const auto& cell = slots[s];
            if (!cell)
                continue;
            if (!unlocked)
            {
                // Emptied first, as the cell may still hold a card from an earlier refresh or
                // another target.
                cell->SetEmpty();
                cell->SetState(true, false, true, {});
                continue;
            }
            const auto cardId = _cardService->GetPlacedCardId(unitId, rank, static_cast<std::int32_t>(s));
            const auto card = FindCard(cardId);
            if (!card)
            {
                cell->SetEmpty();
                // An id with no config row has nothing to show, yet the cell is still told that
                // its slot is taken, unlike a slot with id 0.
                cell->SetState(false, cardId != 0, true, {});
                continue;
            }
            ShowCardContent(*cell, *card);
            auto problem = PlacedCardProblem(*card, unitId, rank);
            cell->SetState(false, true, !problem, problem.value_or(std::string()));
        }
    }
}

const std::vector<ArkCardConfig>& ArkUnitEditPopupPresenter::UnitCards(std::int32_t unitId)
{
    // Holds the cards of one target at a time, and an empty result is cached as well. OnSetData
    // resets the id to force a new read.
    if (_cachedUnitId == unitId)
        return _unitCards;
    _cachedUnitId = unitId;
    _unitCards.clear();
    if (!_configsProvider)
        return _unitCards;
    for (auto& card : Modes::ArkBattleRows<ArkCardConfig>(*_configsProvider))
        if (card.TargetUnitId == unitId && HasEffect(card))
            _unitCards.push_back(std::move(card));
    return _unitCards;
}

std::optional<std::string> ArkUnitEditPopupPresenter::UnavailableReason(const ArkCardConfig& card, std::int32_t unitId,
                                                                        std::int32_t unitRank) const
{
    // The checks run in a fixed order and the first that fails gives the text, so a card whose
    // rank is too high reports the rank even if its parent is missing too.
    if (unitRank < card.CardRank)
        return Localize(LocalizationKeys::UiArkCardRankRequired);
    if (card.CardType == ArkCardType::Chain &&
        !Modes::ArkChainRequirement::AreParentCardsEquipped(_cardService, card, unitId))
        return Localize(LocalizationKeys::UiArkCardParentRequired);
    if (card.MaxCount != UnlimitedMaxCount)
    {
        // With a limit of 2 and two copies placed, a third is refused even if the player owns it.
        // A card with no entry in the map has no copy placed.
        const auto placed = _placedCounts.find(card.Id);
        if (placed != _placedCounts.end() && placed->second >= card.MaxCount)
            return Localize(LocalizationKeys::UiArkCardMaxPlaced);
    }
    // The planner has the last word on whether a slot exists. When it finds none, a promotion card
    // gets its own text, as its trouble is not simply a full row.
    if (Modes::ArkCardPlacementPlanner::TryPlan(_cardService, card, unitId, unitRank))
        return std::nullopt;
    return Localize(card.CardType == ArkCardType::Promotion ? LocalizationKeys::UiArkCardCannotPromote
                                                            : LocalizationKeys::UiArkCardSlotFull);
}

void ArkUnitEditPopupPresenter::RefreshInventory(std::int32_t unitId, std::int32_t unitRank)
{
    // Counted before anything else, since both the free copies below and UnavailableReason read
    // this map.
    _placedCounts.clear();
    for (const auto& slot : _cardService->GetCardSlots(unitId))
        if (slot.CardId != 0)
            ++_placedCounts[slot.CardId];

    _ownedEntries.clear();
    _notOwnedEntries.clear();
    for (const auto& card : UnitCards(unitId))
    {
        const auto owned = _cardService->GetOwnedCount(card.Id);
        if (owned <= 0)
        {
            _notOwnedEntries.push_back(card);
            continue;
        }
        const auto placed = _placedCounts.find(card.Id);
        // Three owned with two placed leaves 1 and the card is listed; two owned with two placed
        // leaves 0, and it appears in neither list because it is already in use.
        const auto free = owned - (placed == _placedCounts.end() ? 0 : placed->second);
        if (free >= 1)
            _ownedEntries.push_back({card, free, owned});
    }
    std::sort(_ownedEntries.begin(), _ownedEntries.end(), &OwnedOrder);

    auto& view = View();
    const auto owned = view.EnsureOwnedInventorySlots(_ownedEntries.size());
    // Both sizes bound the loop, so it holds whether the view hands back more cells than entries
    // or fewer.
    for (std::size_t i = 0; i < owned.size() && i < _ownedEntries.size(); ++i)
    {
        if (!owned[i])
            continue;
        const auto& entry = _ownedEntries[i];
        owned[i]->Bind(entry.Card.Id, {this, &ArkUnitEditPopupPresenter::OnInventoryCardClicked});
        owned[i]->BindInfo({this, &ArkUnitEditPopupPresenter::OnCardInfoClicked});
        ShowCardContent(*owned[i], entry.Card);
        auto reason = UnavailableReason(entry.Card, unitId, unitRank);
        // An unavailable card keeps its click handler and shows the reason; the card service
        // decides again when it is tapped.
        owned[i]->SetState(false, false, !reason, reason.value_or(std::string()));
        owned[i]->SetCount(entry.Count);
    }
    const auto notOwned = view.EnsureNotOwnedInventorySlots(_notOwnedEntries.size());
    const auto notOwnedText = Localize(LocalizationKeys::UiArkCardNotOwned);
    for (std::size_t i = 0; i < notOwned.size() && i < _notOwnedEntries.size(); ++i)
    {
        if (!notOwned[i])
            continue;
        const auto& card = _notOwnedEntries[i];
        notOwned[i]->Bind(card.Id, {this, &ArkUnitEditPopupPresenter::OnNotOwnedCardClicked});
        notOwned[i]->BindInfo({this, &ArkUnitEditPopupPresenter::OnCardInfoClicked});
        ShowCardContent(*notOwned[i], card);
        notOwned[i]->SetState(false, false, false, notOwnedText);
    }
}

void ArkUnitEditPopupPresenter::ShowCardContent(ArkCardSlotView& cell, const ArkCardConfig& card)
{
    std::vector<GlossaryRuntimeTerm> terms;
    auto description = Localize(card.DescriptionKey);
    // The formula service rewrites the localized description and collects its glossary terms.
    // Without it the plain text is shown and the terms stay empty.
    if (_cardFormulaService)
        description = _cardFormulaService->BuildCardDescription(card, description, &terms);
    cell.SetCard(card.Id, card.CardType, card.CardRank, Localize(card.NameKey), std::move(description),
                 std::move(terms), ArkDeckTexts::CardIconAddress(card));
}

std::optional<std::pair<std::int32_t, std::int32_t>>
ArkUnitEditPopupPresenter::TryFindNextEquipSlot(std::int32_t unitId, std::int32_t unitRank) const
{
    const auto top = std::min(unitRank, MaxRank);
    // Normal slots of every unlocked rank come before any promotion slot: at rank 2, with slot 1
    // of the second row and the first row's promotion slot both empty, the answer is {2, 1}.
    for (std::int32_t rank = MinRank; rank <= top; ++rank)
        for (std::int32_t slot = 0; slot < NormalSlotCount; ++slot)
            if (_cardService->GetPlacedCardId(unitId, rank, slot) == 0)
                return std::pair{rank, slot};
    for (std::int32_t rank = MinRank; rank <= top; ++rank)
        if (_cardService->GetPlacedCardId(unitId, rank, PromotionSlotIndex) == 0)
            return std::pair{rank, PromotionSlotIndex};
    return std::nullopt;
}

void ArkUnitEditPopupPresenter::RefreshNextEquipHighlight(std::int32_t unitId, std::int32_t unitRank)
{
    const auto next = TryFindNextEquipSlot(unitId, unitRank);
    for (const auto& group : View().RankGroups())
    {
        // Rows can exist but be switched off, for instance after a change to a target with fewer
        // ranks, and those are left alone.
        if (!group || !group->Owner().IsActiveSelf())
            continue;
        const auto& slots = group->Slots();
        // Each cell is set to true or false, so the old highlight goes out as the new one lights;
        // with no empty slot left, all go out.
        for (std::size_t s = 0; s < slots.size(); ++s)
            if (slots[s])
                slots[s]->SetNextEquipHighlight(next && next->first == group->RankLevel() &&
                                                next->second == static_cast<std::int32_t>(s));
    }
}

void ArkUnitEditPopupPresenter::OnInventoryCardClicked(std::int32_t cardId)
{
    // The card service says why a card cannot go in.
    if (_cardService && _cardService->TryPlaceCardAuto(Data().UnitId, cardId))
        RefreshData();
}

void ArkUnitEditPopupPresenter::OnNotOwnedCardClicked(std::int32_t cardId)
{
    OpenCardDetail(cardId);
}

void ArkUnitEditPopupPresenter::OnCardInfoClicked(std::int32_t cardId)
{
    // Ids start at 1, so a tap that carries 0, the mark of an empty slot, opens nothing.
    if (cardId >= 1)
        OpenCardDetail(cardId);
}

void ArkUnitEditPopupPresenter::OpenCardDetail(std::int32_t cardId)
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<ArkCardDetailPopupPresenter>(ArkCardDetailPopupData{.CardId = cardId});
}

void ArkUnitEditPopupPresenter::OnRankSlotClicked(std::int32_t slotArgument)
{
    if (!_cardService)
        return;
    // 6 gives rank 6 / 4 + 1 = 2 and slot 6 % 4 = 2, the reverse of the number bound in
    // RefreshRankGroups.
    const auto rank = slotArgument / SlotsPerRow + 1;
    const auto slot = slotArgument % SlotsPerRow;
    if (_cardService->RemoveCard(Data().UnitId, rank, slot))
        RefreshData();
    else
        ShowToast(LocalizationKeys::ToastArkCardRemoveFailed);
}

// The rank passed in is ignored because only the next rank can be bought. The cost is asked for
// again here, and nothing is unlocked until the player confirms.
void ArkUnitEditPopupPresenter::OnRankUnlockClicked(std::int32_t)
{
    if (!_slotService)
        return;
    const auto cost = _slotService->TryGetRankUnlockCost(Data().UnitId);
    // No cost is taken to mean that there is no further rank to buy.
    if (!cost)
    {
        ShowToast(LocalizationKeys::ToastArkRankMax);
        return;
    }
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    const std::array args{Engine::FormatArg(*cost)};
    (void)ui->OpenUiAsync<CommonMessagePopupPresenter>(CommonMessagePopupData{
        .Title = Localize(LocalizationKeys::UiArkUnitEditUnlock),
        .Message =
            _localization ? _localization->Get(LocalizationKeys::UiArkUnitEditRankUnlockConfirm, args) : std::string(),
        .ConfirmText = Localize(LocalizationKeys::CommonConfirm),
        .CancelText = Localize(LocalizationKeys::CommonCancel),
        .ShowCancel = true,
        .CloseOnBackground = true,
        .KeepOpenOnCancel = false,
        .KeepOpenOnConfirm = false,
        .OnConfirm = {this, &ArkUnitEditPopupPresenter::OnRankUnlockConfirmed},
        .OnCancel = {},
        .Danger = false,
    });
}

// Runs from the confirm popup, so the service and the target are read at that moment, not when the
// question was asked. The refresh then draws the new row as unlocked.
void ArkUnitEditPopupPresenter::OnRankUnlockConfirmed()
{
    // The slot service tells of a refusal itself.
    if (!_slotService || !_slotService->UnlockNextRank(Data().UnitId))
        return;
    ShowToast(LocalizationKeys::ToastArkRankUnlockSuccess);
    RefreshData();
}

void ArkUnitEditPopupPresenter::OnInventoryToggle()
{
    if (_hasView)
        View().SetInventoryExpanded(!View().IsInventoryExpanded(), true);
}

// The detail of what is missing is for the developers; the player learns that the deck is incomplete.
void ArkUnitEditPopupPresenter::OnCloseRequested()
{
    // A refused close leaves the popup open with only a toast, and the check runs anew on each
    // attempt.
    if (Modes::ArkDeckCompletion::IsTargetDeckComplete(_cardService, _configsProvider, Data().UnitId).IsComplete)
        Close();
    else
        ShowToast(LocalizationKeys::ToastArkDeckIncomplete);
}

} // namespace Quellmark::Ui
