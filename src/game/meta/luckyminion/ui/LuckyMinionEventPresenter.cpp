/*
 * Runs the event screen: it resolves the services on opening, fills the view from them and turns
 * taps into spins, claims and popups. The service settles a spin first; the board then plays it, a
 * popup shows the rewards and FinishSpin puts the screen back. The coroutines check _isShown,
 * _isSpinning and _skipRequested around their waits, since the screen can close or the player can
 * skip meanwhile. The countdown and the walk each have a cancellation source that closing cancels,
 * while the guaranteed cycle's loading is tied to a sprite scope that closing drops.
 */
#include "game/meta/luckyminion/ui/LuckyMinionEventPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardSlotView.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardView.h"
#include "game/meta/luckyminion/ui/LuckyMinionCurrencyBarView.h"
#include "game/meta/luckyminion/ui/LuckyMinionNoticeTickerView.h"
#include "game/meta/luckyminion/ui/LuckyMinionProbabilityPopupPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardItemView.h"
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardListView.h"
#include "game/meta/luckyminion/ui/LuckyMinionQuestPopupPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionRecordPopupPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionShopPopupPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionTutorialPopupPresenter.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Keys = LocalizationKeys;

namespace {

const Tavrik::UiService::PresenterRegistrar<LuckyMinionEventPresenter> registrar;

// Yields a bare, non-owning pointer: the service must outlive its use here, and null stands for
// one that could not be resolved.
template <typename T>
T* Resolved()
{
    return MainInstaller::ResolveOrNull<T>().get();
}

} // namespace

std::string LuckyMinionEventPresenter::FormatRemainingTime(Engine::TimeSpan remaining,
                                                           const ILocalizationService& localization)
{
    // Zero and negative spans give the same fixed text, so an event that is over never shows a
    // negative time.
    if (remaining.Ticks() <= 0)
        return "00:00:00";
    const auto clock = TimeFormatUtil::ToHoursMinutesSeconds(remaining);
    // Only whole days count: 1 day and 30 minutes gives 1 and takes the localized text with both
    // arguments, while 23 hours and 59 minutes gives 0 and shows the clock alone.
    const auto days = static_cast<std::int32_t>(remaining.Days());
    if (days < 1)
        return clock;
    const Engine::FormatArg arguments[] = {days, clock};
    return localization.Get(Keys::LuckyMinionRemainTimeDays, arguments);
}

void LuckyMinionEventPresenter::OnOpened()
{
    _service = Resolved<ILuckyMinionEventService>();
    _uiService = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    _localization = Resolved<ILocalizationService>();
    _configsProvider = Resolved<Tavrik::DataExtensions::IConfigsProvider>();
    _randomBoxService = Resolved<IRandomBoxService>();
    _wallet = Resolved<IWalletModel>();
    _skinCatalog = Resolved<Contracts::ISkinCatalogService>();
    // The screen cannot work without these two; the other services are tested where they are used.
    // Leaving here keeps _isShown false and binds no handlers.
    if (!_service || !_localization)
        return;
    _isShown = true;
    // Each opening gets its own scope, and StartGuaranteedCycleAsync compares this pointer to tell
    // whether a finished load still belongs to the current opening. Without a catalog it stays
    // null and no cycle is loaded.
    if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
        _cycleSprites = std::make_shared<SpriteHandleScope>((*access)->Catalog());
    _loadedCycleBoxId = 0;

    auto& view = View();
    Bind(view.CloseButton(), {this, &LuckyMinionEventPresenter::OnCloseClicked});
    Bind(view.TutorialButton(), {this, &LuckyMinionEventPresenter::OnTutorialClicked});
    Bind(view.ProbabilityButton(), {this, &LuckyMinionEventPresenter::OnProbabilityClicked});
    Bind(view.ShopButton(), {this, &LuckyMinionEventPresenter::OnShopClicked});
    Bind(view.QuestButton(), {this, &LuckyMinionEventPresenter::OnQuestClicked});
    Bind(view.RecordButton(), {this, &LuckyMinionEventPresenter::OnRecordClicked});
    Bind(view.SelectedMinionBoxButton(), {this, &LuckyMinionEventPresenter::OnSelectedMinionBoxClicked});
    if (view.SkipAnimationToggle())
        Listen(view.SkipAnimationToggle(), &Engine::Ui::Toggle::ValueChanged,
               {this, &LuckyMinionEventPresenter::OnSkipToggleChanged});
    if (const auto& board = view.Board())
    {
        Bind(board->SpinButton(), {this, &LuckyMinionEventPresenter::OnSpinClicked});
        Bind(board->MultiSpinButton(), {this, &LuckyMinionEventPresenter::OnMultiSpinClicked});
    }
    if (view.ProgressList())
        Listen(view.ProgressList(), &LuckyMinionProgressRewardListView::ItemClicked,
               {this, &LuckyMinionEventPresenter::OnProgressItemClicked});
    if (const auto& bar = view.CurrencyBar())
    {
        bar->Bind(_wallet);
        Listen(bar, &LuckyMinionCurrencyBarView::Clicked, {this, &LuckyMinionEventPresenter::OnCurrencyBarClicked});
        // The lambda copies the handle and tests it again, because the bar may be gone by the time
        // the binding is released.
        AddBinding([bar] {
            if (bar)
                bar->Unbind();
        });
    }
    if (_messageBroker)
    {
        Subscribe<LuckyMinionTicketChangedMessage>(_messageBroker, {this, &LuckyMinionEventPresenter::OnTicketChanged});
        Subscribe<LuckyMinionRecordsUpdatedMessage>(_messageBroker,
                                                    {this, &LuckyMinionEventPresenter::OnRecordsUpdated});
    }

    // The order matters: BuildProgressItems creates the rows to which RefreshAll then gives their
    // states and segments.
    SetUpBoard();
    BuildProgressItems();
    RefreshAll();
    (void)ScrollToTargetRewardDelayed();
    view.SetSkipToggleWithoutNotify(_service->IsSkipAnimationEnabled());
    StartCountdown();
    RefreshNoticeTicker();
    (void)_service->GetRecordListAsync(Owner().DestroyToken(), false);
    // The season's mark is written once the popup has been requested, so later openings in that
    // season skip it.
    if (!_service->HasSeenTutorialThisSeason())
    {
        OnTutorialClicked();
        _service->MarkTutorialSeen();
    }
}

// The task is dropped, so the caller goes on without waiting for the popup to open. Without a UI
// service the tap does nothing.
template <typename Popup>
void LuckyMinionEventPresenter::OpenPopup()
{
    if (_uiService)
        (void)_uiService->OpenUiAsync<Popup>();
}

void LuckyMinionEventPresenter::OnTutorialClicked()
{
    OpenPopup<LuckyMinionTutorialPopupPresenter>();
}

void LuckyMinionEventPresenter::OnProbabilityClicked()
{
    OpenPopup<LuckyMinionProbabilityPopupPresenter>();
}

void LuckyMinionEventPresenter::OnShopClicked()
{
    OpenPopup<LuckyMinionShopPopupPresenter>();
}

void LuckyMinionEventPresenter::OnQuestClicked()
{
    OpenPopup<LuckyMinionQuestPopupPresenter>();
}

void LuckyMinionEventPresenter::OnRecordClicked()
{
    OpenPopup<LuckyMinionRecordPopupPresenter>();
}

void LuckyMinionEventPresenter::OnSelectedMinionBoxClicked()
{
    const auto& cycle = View().GuaranteedCycle();
    // Cycle items that are not skins carry the id 0, so a tap while one of them is current opens
    // nothing.
    if (cycle && cycle->CurrentSkinId() >= 1)
        SkinDetailBinder::Show(cycle->CurrentSkinId());
}

void LuckyMinionEventPresenter::OnClosed()
{
    // Cleared before anything is cancelled, so a coroutine woken by the cancellations below
    // already finds the screen closed.
    _isShown = false;
    StopCountdown();
    CancelAnimation();
    _isSpinning = false;
    _skipRequested = false;
    auto& view = View();
    if (view.NoticeTicker())
        view.NoticeTicker()->StopLoop();
    if (view.GuaranteedCycle())
        view.GuaranteedCycle()->Stop();
    if (view.Board())
        view.Board()->ResetAllSlotStates();
    if (view.ProgressList())
        view.ProgressList()->ClearItems();
    // The items and the loaded box id must be dropped together: if the id stayed, the next opening
    // would take the box as loaded and play an empty list.
    _cycleItems.clear();
    _loadedCycleBoxId = 0;
    // A cycle load that is still on its way finds the scope gone and stops.
    _isCycleLoading = false;
    if (_cycleSprites)
        _cycleSprites->Dispose();
    _cycleSprites.reset();
}

void LuckyMinionEventPresenter::OnCloseClicked()
{
    // The button is ignored during a spin. A close that comes another way ends in OnClosed, which
    // cancels the walk.
    if (!_isSpinning)
        Close(false);
}

// This helper keeps no record of the icons it has bound. Its callers do, through
// _slotTooltipsBound, _boundProgressIcons and _guaranteedIconBound.
void LuckyMinionEventPresenter::BindDetail(CurrencyIconView* icon)
{
    if (!icon)
        return;
    CurrencyDetailBinder::Bind(icon);
    RandomBoxDetailIconBinder::Bind(icon);
}

void LuckyMinionEventPresenter::SetUpBoard()
{
    const auto& board = View().Board();
    if (!board)
        return;
    // One weight per slot view, with 0 where the service names no slot. The animator reads the
    // list by ring position, so an index outside the ring is dropped: with 8 views, index 8 would
    // write past the end.
    std::vector<std::int32_t> weights(board->Slots().size(), 0);
    for (const auto& slot : _service->GetSlots())
    {
        board->SetSlotData(slot.SlotIndex, slot.RewardType, slot.RewardAmount, slot.RandomBoxId);
        if (slot.SlotIndex >= 0 && slot.SlotIndex < static_cast<std::int32_t>(weights.size()))
            weights[static_cast<std::size_t>(slot.SlotIndex)] = slot.Weight;
    }
    board->SetSlotWeights(std::move(weights));
    // The multi cost is the same product that SpinAsync compares with the tickets: a cost of 2 and
    // a count of 10 show 2 and 20.
    board->SetSpinCosts(_service->SpinTicketCost(), _service->SpinTicketCost() * _service->MultiSpinCount());
    if (_slotTooltipsBound)
        return;
    // The board gathers its slots once, so their icons are bound on the first opening only;
    // closing does not clear this flag.
    _slotTooltipsBound = true;
    for (const auto& slot : board->Slots())
        if (slot && slot->Icon())
            BindDetail(slot->Icon().TryGet());
}

void LuckyMinionEventPresenter::BuildProgressItems()
{
    const auto& list = View().ProgressList();
    if (!list)
        return;
    const auto snapshots = _service->GetProgressRewards();
    list->BuildItems(static_cast<std::int32_t>(snapshots.size()));
    const auto& items = list->Items();
    // Ids of icons that are no longer in the list are forgotten, so the set does not grow with
    // each rebuild. Icons that the list still uses keep their entry and are not bound again below.
    std::erase_if(_boundProgressIcons, [&items](std::uint64_t id) {
        return std::ranges::none_of(
            items, [id](const auto& item) { return item && item->Icon() && item->Icon()->InstanceId() == id; });
    });
    // Rows and snapshots are paired by position, and the loop ends with the shorter of the two.
    for (std::size_t i = 0; i < items.size() && i < snapshots.size(); ++i)
    {
        if (!items[i])
            continue;
        const auto& row = snapshots[i].Config;
        items[i]->SetData(row.Id, row.RewardType, row.RewardAmount, row.RequiredSpins, row.RandomBoxId);
        // The insertion reports true only for an id that is new to the set, so a row the list has
        // reused keeps its one binding.
        if (const auto& icon = items[i]->Icon(); icon && _boundProgressIcons.insert(icon->InstanceId()).second)
            BindDetail(icon.TryGet());
    }
}

void LuckyMinionEventPresenter::RefreshAll()
{
    View().SetTickets(_service->Tickets());
    if (View().Board())
        View().Board()->SetTotalSpinCount(_service->SeasonTotalSpins());
    RefreshProgress();
    RefreshGuaranteed();
}

void LuckyMinionEventPresenter::RefreshProgress()
{
    const auto& list = View().ProgressList();
    if (!list)
        return;
    const auto total = _service->SeasonTotalSpins();
    const auto snapshots = _service->GetProgressRewards();
    std::int32_t reached = 0;
    std::optional<std::int32_t> next;
    // Finds the thresholds on both sides of the total. The last threshold met in list order wins
    // as the lower one, so the rows are expected in ascending order; the upper one is the smallest
    // still ahead, whatever the order.
    for (const auto& snapshot : snapshots)
    {
        const auto required = snapshot.Config.RequiredSpins;
        if (required <= total)
            reached = required;
        else if (!next || required < *next)
            next = required;
    }
    // With thresholds 10, 30 and 60, a total of 40 lies between 30 and 60 and gives 10/30, about
    // 0.33; a total of 5 counts from 0 and gives 0.5. With nothing ahead, or no rows at all, the
    // bar is full. The next threshold is above the total and the reached one is not, so the
    // divisor stays positive.
    const float fill =
        !next ? 1.0f
              : std::clamp(static_cast<float>(total - reached) / static_cast<float>(*next - reached), 0.0f, 1.0f);
    list->SetProgress(fill, std::to_string(total));
    const auto& items = list->Items();
    for (std::size_t i = 0; i < items.size() && i < snapshots.size(); ++i)
    {
        if (!items[i])
            continue;
        items[i]->SetState(snapshots[i].Claimed, snapshots[i].CanClaim);
        // A segment covers the stretch from its own row to the following one. With rows at 10, 30
        // and 60 and a total of 40, the first clamps 30/20 to 1 and the second gets 10/30. The
        // last row has no follower and keeps 1, as does a row whose follower is not higher, which
        // also avoids a division by zero.
        float segment = 1.0f;
        if (i + 1 < snapshots.size())
        {
            const auto own = snapshots[i].Config.RequiredSpins;
            const auto following = snapshots[i + 1].Config.RequiredSpins;
            if (following > own)
                segment = std::clamp(static_cast<float>(total - own) / static_cast<float>(following - own), 0.0f, 1.0f);
        }
        items[i]->SetSegmentProgress(segment);
    }
}

void LuckyMinionEventPresenter::RefreshGuaranteed()
{
    auto& view = View();
    const auto jackpot = _service->GetJackpotSlot();
    const Engine::FormatArg remaining[] = {_service->RemainingSpinsForGuaranteed()};
    view.SetGuaranteedRemainText(_localization->Get(Keys::LuckyMinionGuaranteedRemain, remaining));
    if (!_guaranteedIconBound && view.GuaranteedIcon())
    {
        // This method runs on every refresh, so the flag keeps the icon from being bound again
        // after each spin.
        _guaranteedIconBound = true;
        BindDetail(view.GuaranteedIcon().TryGet());
    }
    // A jackpot without a box is a single plain reward, so the still icon takes the place of the
    // cycle, which is stopped in case it was running.
    if (jackpot.RandomBoxId < 1)
    {
        if (view.GuaranteedCycle())
            view.GuaranteedCycle()->Stop();
        view.SetGuaranteedIconVisible(true);
        view.SetGuaranteedReward(jackpot.RewardType, jackpot.RewardAmount);
        return;
    }
    view.SetGuaranteedIconVisible(false);
    (void)StartGuaranteedCycleAsync(jackpot.RandomBoxId);
}

Engine::Task<> LuckyMinionEventPresenter::StartGuaranteedCycleAsync(std::int32_t boxId)
{
    const auto& cycle = View().GuaranteedCycle();
    // One load at a time: a refresh that comes during a load returns here, and the running load
    // starts the cycle when it is done.
    if (!cycle || _isCycleLoading)
        co_return;
    // A loaded box is played from the kept items, and a cycle already running is left alone, so
    // the refresh after a spin does not restart it.
    if (_loadedCycleBoxId == boxId)
    {
        if (!cycle->IsPlaying())
            cycle->Play(_cycleItems);
        co_return;
    }
    if (!_randomBoxService || !_cycleSprites)
        co_return;
    _isCycleLoading = true;
    // The local copy keeps the scope object alive over the wait and marks the opening it belongs
    // to: after a close the member is null, and after a reopening it points elsewhere.
    auto sprites = _cycleSprites;
    const auto entries = _randomBoxService->GetEntries(boxId);
    std::vector<std::string> addresses;
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    // Empty addresses are kept in the list so that addresses[i] still matches entries[i] below;
    // only the loads leave them out.
    for (const auto& entry : entries)
    {
        addresses.push_back(_randomBoxService->ResolveEntryIconAddress(entry));
        if (!addresses.back().empty())
            loads.push_back(sprites->LoadAsync(addresses.back(), Owner().DestroyToken()));
    }
    try
    {
        co_await Engine::WhenAll(loads);
    }
    catch (const Engine::CancelledError&)
    {
        // A load that a close abandoned leaves the flag to the screen's next opening.
        if (sprites == _cycleSprites)
            _isCycleLoading = false;
        co_return;
    }
    // The screen may have closed, or closed and opened again, during the loads. The results are
    // then dropped and the loading flag is left alone, since it may belong to the new opening's
    // load.
    if (!_isShown || sprites != _cycleSprites)
        co_return;
    std::vector<LuckyMinionGuaranteedCycleView::CycleItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        const bool skin = entry.Kind == RandomBoxRewardKind::SkinShard;
        auto body = skin && _skinCatalog ? _skinCatalog->GetBody(entry.SkinId) : nullptr;
        auto sprite = addresses[i].empty() ? nullptr : sprites->TryGet(addresses[i]);
        // An entry with neither a sprite nor a body has nothing to show and is left out, so there
        // can be fewer items than entries.
        if (sprite || body)
            items.push_back({.Icon = std::move(sprite),
                             .BodySkin = std::move(body),
                             .DisplayName = _randomBoxService->ResolveEntryDisplayName(entry),
                             .SkinId = skin ? entry.SkinId : 0});
    }
    _isCycleLoading = false;
    _cycleItems = std::move(items);
    // Set only after the items are in place, because a matching id is what allows a later refresh
    // to play them without loading.
    _loadedCycleBoxId = boxId;
    if (const auto& shown = View().GuaranteedCycle())
        shown->Play(_cycleItems);
}

Engine::Task<> LuckyMinionEventPresenter::ScrollToTargetRewardDelayed()
{
    // The caller has long gone on when this resumes, so the screen, the list and the service are
    // tested after the wait and not before it.
    co_await Engine::EndOfFrame(Owner().DestroyToken());
    const auto& list = View().ProgressList();
    if (!_isShown || !list || !_service)
        co_return;
    const auto& items = list->Items();
    // A claimable row wins over an unclaimed one before it: for claimed, not yet reached,
    // claimable the target is 2. With nothing claimable it is the first unclaimed row, and with
    // everything claimed it stays -1 and the list does not move. The target test in both loops
    // stops at the first hit and skips the second search.
    std::int32_t target = -1;
    for (std::size_t i = 0; i < items.size() && target < 0; ++i)
        if (items[i] && items[i]->IsClaimable())
            target = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < items.size() && target < 0; ++i)
        if (items[i] && !items[i]->IsClaimed() && !items[i]->IsClaimable())
            target = static_cast<std::int32_t>(i);
    if (target >= 0)
        list->ScrollToItem(target);
}

void LuckyMinionEventPresenter::OnProgressItemClicked(std::int32_t rewardId)
{
    if (_isSpinning || !_service)
        return;
    // An empty result means that nothing was granted, so neither the popup nor the refresh
    // follows.
    auto claim = _service->TryClaimProgressReward(rewardId);
    if (!claim)
        return;
    ShowRewardPopup(claim->Granted, BuildBoxItems(claim->BoxGrants));
    RefreshProgress();
    (void)ScrollToTargetRewardDelayed();
}

void LuckyMinionEventPresenter::OnCurrencyBarClicked(StageRewardType type)
{
    CurrencyDetailBinder::Show(type, 0);
}

void LuckyMinionEventPresenter::OnSpinClicked()
{
    (void)SpinAsync(1);
}

void LuckyMinionEventPresenter::OnMultiSpinClicked()
{
    if (_service)
        (void)SpinAsync(_service->MultiSpinCount());
}

Engine::Task<> LuckyMinionEventPresenter::SpinAsync(std::int32_t count)
{
    // No wait lies between this test and the setting of the flag below, so a second tap on the
    // same thread cannot slip in between.
    if (_isSpinning || !_service)
        co_return;
    // Too few tickets while the event runs leads to the shop; a closed event is the service's to refuse.
    if (_service->IsEventActive() && _service->Tickets() < _service->SpinTicketCost() * count)
    {
        OnShopClicked();
        co_return;
    }
    // The outcome is fixed here, before anything moves on the board. The animation only presents
    // it, so skipping it or closing the screen does not change what was won.
    auto outcome = _service->TrySpin(count);
    if (!outcome || outcome->Results.empty())
        co_return;
    _isSpinning = true;
    _skipRequested = false;
    if (View().Board())
        View().Board()->SetSpinButtonsInteractable(false);
    try
    {
        if (!_service->IsSkipAnimationEnabled())
            co_await PlaySpinResultsAsync(outcome->Results);
        // The screen can close during the animation; the popup is then left out, but FinishSpin
        // still runs.
        if (_isShown)
            ShowSpinRewardPopup(outcome->Results, outcome->Guaranteed);
    }
    catch (...)
    {
        // An exception must not leave _isSpinning set, since that would block later spins,
        // progress claims and the close button. It is passed on once the state is restored.
        FinishSpin();
        throw;
    }
    FinishSpin();
}

// However the spin ended, the buttons come back; the screen is refreshed only while it is open.
void LuckyMinionEventPresenter::FinishSpin()
{
    _isSpinning = false;
    _skipRequested = false;
    auto& view = View();
    if (view.Board())
    {
        view.Board()->ResetAllSlotStates();
        view.Board()->SetSpinButtonsInteractable(true);
    }
    if (!_isShown || !_service)
        return;
    // Brings the toggle back in line with the stored choice, which a skip during the spin does not
    // alter.
    view.SetSkipToggleWithoutNotify(_service->IsSkipAnimationEnabled());
    RefreshAll();
    (void)ScrollToTargetRewardDelayed();
}

Engine::Task<> LuckyMinionEventPresenter::PlaySpinResultsAsync(std::vector<LuckyMinionSpinResult> results)
{
    const auto& board = View().Board();
    if (!board)
        co_return;
    const auto slotCount = static_cast<std::int32_t>(board->Slots().size());
    // Cancellation is the usual way for a skip or a close to end the walk, so it stops here and
    // SpinAsync continues normally. Other exceptions pass through to its cleanup.
    try
    {
        for (std::size_t i = 0; i < results.size() && !_skipRequested && _isShown; ++i)
        {
            // An index outside the ring is moved to the nearest slot: with 8 slots, 9 becomes 7.
            // The inner maximum keeps the upper bound at 0 for an empty ring, since clamping needs
            // a lower bound that is not above the upper one.
            const auto target = std::clamp(results[i].SlotIndex, 0, std::max(0, slotCount - 1));
            CancelAnimation();
            // Each result gets a fresh source, linked to the owner's destroy token, so the waits
            // end on a skip, on a close and when the owner is destroyed.
            _animationCts = std::make_unique<Engine::CancellationSource>(
                Engine::CancellationSource::Linked({Owner().DestroyToken()}));
            // Held as a local copy, because CancelAnimation destroys the source while this
            // coroutine may still be waiting.
            const auto token = _animationCts->Token();
            co_await board->PlaySpinAnimationAsync(target, token);
            // The walk can also finish without throwing although a skip or a close came in, so
            // both are tested before the reward effect plays.
            if (_skipRequested || !_isShown)
                co_return;
            board->PlayRewardVfx(target);
            // Dividing by 1000.0 turns milliseconds into seconds without losing the fraction: 250
            // gives 0.25, where an integer division would give 0.
            co_await Engine::RealDelay(RewardVfxDelayMs / 1000.0, token);
            board->ResetAllSlotStates();
            board->SetTotalSpinCount(_service->SeasonTotalSpins());
            // The pause stands between two results, so the popup does not wait for it after the
            // last one.
            if (i + 1 < results.size())
                co_await Engine::RealDelay(MultiSpinIntervalMs / 1000.0, token);
        }
    }
    catch (const Engine::CancelledError&)
    {}
}

void LuckyMinionEventPresenter::CancelAnimation()
{
    if (_animationCts)
        _animationCts->Cancel();
    _animationCts.reset();
}

void LuckyMinionEventPresenter::OnSkipToggleChanged(bool isOn)
{
    if (!_service)
        return;
    // Switching the toggle off is stored even during a spin; only switching it on while one runs
    // counts as a skip.
    if (!isOn || !_isSpinning)
    {
        _service->SetSkipAnimationEnabled(isOn);
        return;
    }
    // A tap during a spin skips this one only; the stored choice stays.
    _skipRequested = true;
    // The skip flag is already set at this point, so the walk that this wakes starts no further
    // result.
    CancelAnimation();
    View().SetSkipToggleWithoutNotify(_service->IsSkipAnimationEnabled());
}

void LuckyMinionEventPresenter::ShowSpinRewardPopup(const std::vector<LuckyMinionSpinResult>& results,
                                                    const LuckyMinionGuaranteedGrant& guaranteed)
{
    RewardAmounts amounts;
    std::optional<std::vector<RewardItem>> boxItems;
    const auto add = [&](StageRewardType type, std::int32_t amount, std::int32_t boxId,
                         const std::vector<RandomBoxOpenResult>& opened) {
        // Plain rewards of one type are summed: gem results of 50, 50 and 100 become one entry of
        // 200. Boxes are not merged; each gets its own item, and its opened contents go to the
        // builder after it.
        if (boxId < 1)
        {
            amounts[type] += amount;
            return;
        }
        if (!boxItems)
            boxItems.emplace();
        RewardItem box;
        // A box is shown with a count of at least 1, even when its result carries 0.
        box.Amount = std::max(1, amount);
        box.RandomBoxId = boxId;
        boxItems->push_back(box);
        RandomBoxRewardItemBuilder::Append(boxItems, opened);
    };
    for (const auto& result : results)
        add(result.RewardType, result.Amount, result.RandomBoxId, result.BoxResults);
    // The guaranteed grant goes through the same helper, so it joins the sums and boxes of the one
    // popup.
    if (guaranteed.Granted)
        add(guaranteed.RewardType, guaranteed.Amount, guaranteed.RandomBoxId, guaranteed.BoxResults);
    ShowRewardPopup(amounts, boxItems.value_or(std::vector<RewardItem>{}));
}

void LuckyMinionEventPresenter::ShowRewardPopup(const RewardAmounts& amounts, const std::vector<RewardItem>& boxItems)
{
    if ((amounts.empty() && boxItems.empty()) || !_uiService)
        return;
    RewardPopupData data;
    for (const auto& [type, amount] : amounts)
    {
        RewardItem item;
        item.Type = type;
        item.Amount = amount;
        data.Rewards.push_back(item);
    }
    // Plain rewards come first and the box items keep their own order behind them.
    data.Rewards.insert(data.Rewards.end(), boxItems.begin(), boxItems.end());
    (void)_uiService->OpenUiAsync<RewardPopupPresenter>(std::move(data));
}

std::vector<RewardItem> LuckyMinionEventPresenter::BuildBoxItems(const std::vector<LuckyMinionBoxGrant>& boxGrants)
{
    std::optional<std::vector<RewardItem>> items;
    for (const auto& grant : boxGrants)
    {
        if (!items)
            items.emplace();
        RewardItem box;
        // The grant's count is used as it is, unlike the spin popup, which raises it to at least
        // 1.
        box.Amount = grant.Count;
        box.RandomBoxId = grant.RandomBoxId;
        items->push_back(box);
        RandomBoxRewardItemBuilder::Append(items, grant.BoxResults);
    }
    return items.value_or(std::vector<RewardItem>{});
}

void LuckyMinionEventPresenter::StartCountdown()
{
    // Ends a countdown that is still running, so two loops never write the same text.
    StopCountdown();
    _countdownCts = std::make_unique<Engine::CancellationSource>();
    (void)CountdownAsync(_countdownCts->Token());
}

void LuckyMinionEventPresenter::StopCountdown()
{
    if (_countdownCts)
        _countdownCts->Cancel();
    _countdownCts.reset();
}

Engine::Task<> LuckyMinionEventPresenter::CountdownAsync(Engine::CancellationToken token)
{
    try
    {
        while (!token.IsCancellationRequested() && _service)
        {
            // The time is read from the service in each round and not counted down here, so late
            // wake-ups do not add up. Writing it before the wait makes the text appear at once.
            const auto remaining = _service->RemainingTime();
            View().SetRemainingTime(FormatRemainingTime(remaining, *_localization));
            // Tested after the text is written, so the final zero is shown before the loop ends.
            if (remaining.Ticks() <= 0)
                co_return;
            co_await Engine::RealDelay(1.0, token);
        }
    }
    catch (const Engine::CancelledError&)
    {}
}

void LuckyMinionEventPresenter::OnTicketChanged(const LuckyMinionTicketChangedMessage& message)
{
    View().SetTickets(message.NewAmount);
}

void LuckyMinionEventPresenter::OnRecordsUpdated(const LuckyMinionRecordsUpdatedMessage&)
{
    RefreshNoticeTicker();
}

void LuckyMinionEventPresenter::RefreshNoticeTicker()
{
    const auto& ticker = View().NoticeTicker();
    if (!ticker || !_service)
        return;
    std::vector<std::string> texts;
    for (const auto& record : _service->CachedRecords())
    {
        // Records without a reward, or whose reward has no name to show, are left out, so the
        // ticker can get fewer texts than there are records, or none.
        if (!record.RewardItem)
            continue;
        const auto name = TryResolveRewardName(record.RewardItem->ItemId);
        if (!name)
            continue;
        const Engine::FormatArg arguments[] = {record.NickName, record.SelectCount, *name};
        texts.push_back(_localization->Get(Keys::LuckyMinionNoticeFormat, arguments));
    }
    ticker->SetMessages(texts);
}

std::optional<std::string> LuckyMinionEventPresenter::TryResolveRewardName(const std::string& itemId) const
{
    // The box form is tried first. An id that parses as a box but has no known box gives no name
    // at all and is not tried as a currency.
    if (const auto boxId = ShopRewardHelper::TryParseRandomBoxId(itemId))
    {
        const auto box = _randomBoxService ? _randomBoxService->TryGetBox(*boxId) : std::nullopt;
        if (!box)
            return std::nullopt;
        auto name = _localization->Get(box->NameKey);
        return name.empty() ? std::nullopt : std::optional(name);
    }
    const auto type = Engine::TryParseEnum<StageRewardType>(itemId);
    if (!type || !_configsProvider)
        return std::nullopt;
    auto name = ShopRewardHelper::ResolveDisplayName(*_configsProvider, *type);
    // A type without a display name falls back to its enum name, whereas a box with an empty name
    // gives none and its notice is dropped.
    return name.empty() ? Engine::EnumToString(*type) : name;
}

} // namespace Quellmark::Ui
