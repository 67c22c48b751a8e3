/*
 * Connects one pass panel to the pass service for as long as the popup is open. Bind subscribes to
 * buttons, messages, store updates and ticks and then draws the panel; Dispose takes the same
 * subscriptions back. Clicks go to the pass service, and the view is redrawn from fresh snapshots
 * in BuildAndRefresh rather than patched piece by piece. Purchases and reward popups run as
 * coroutines that can outlast the click that began them, and the purchase checks _lifetime before
 * it touches the binder again.
 */
#include "game/meta/passes/ui/PassPanelBinder.h"

#include "engine/async/Waits.h"
#include "engine/core/Format.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IToastService.h"
#include "game/data/messages/EventMessages.h"
#include "game/meta/passes/ui/PassPopupView.h"
#include "game/meta/passes/ui/PassRewardItems.h"
#include "game/meta/passes/ui/PassTrackScrollView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/store/StorePurchase.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/rewards/ClaimedRewardsPopup.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/time/CountdownView.h"

#include <exception>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;

// Does nothing without a toast service; without localization the key itself is shown.
void ShowToast(std::string_view key)
{
    auto toasts = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IToastService>();
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    if (toasts)
        toasts->Show(localization ? localization->Get(key) : std::string(key), ToastSeconds);
}

} // namespace

// Only stores what it is given. The services are bare pointers the binder does not own, and
// nothing is subscribed until Bind.
PassPanelBinder::PassPanelBinder(Engine::Handle<PassPopupView> view, std::int32_t passId,
                                 Contracts::IPassService* passService,
                                 Tavrik::Services::IMessageBrokerService* messageBroker,
                                 Tavrik::UiService::IUiService* uiService,
                                 const Tavrik::Services::ITimeService* timeService,
                                 Tavrik::Services::ITickService* tickService, Contracts::IIapService* iapService,
                                 const ILocalizationService* localizationService)
    : _view(std::move(view))
    , _passId(passId)
    , _passService(passService)
    , _messageBroker(messageBroker)
    , _uiService(uiService)
    , _timeService(timeService)
    , _tickService(tickService)
    , _iapService(iapService)
    , _localizationService(localizationService)
{}

// Dispose has no effect if it already ran. Ending the lifetime afterwards is what tells a purchase
// still waiting that this binder is gone.
PassPanelBinder::~PassPanelBinder()
{
    Dispose();
    _lifetime.End();
}

void PassPanelBinder::Bind()
{
    // A second Bind without a Dispose between them does nothing, so no handler is added twice.
    if (!_view || !_passService || _bound)
        return;
    _bound = true;
    auto& view = *_view;
    view.SetEventShopButtonShown(_passId == Contracts::SkinPassId);
    for (std::size_t i = 0; i < view.TrackUnlockButtonCount(); ++i)
        if (auto button = view.TrackUnlockButton(i))
        {
            // The listener carries its track number, as the click itself brings none. It is kept
            // because Dispose has to hand the same listener to Unbind.
            _unlockListeners.push_back(
                {_lifetime, [this, track = static_cast<std::int32_t>(i)] { OnTrackUnlockClicked(track); }});
            ButtonBinding::Bind(button->Button(), _unlockListeners.back());
        }
    if (_messageBroker && !_subscribed)
    {
        _subscribed = true;
        _messageBroker->Subscribe<PassTierClaimedMessage>({this, &PassPanelBinder::OnTierClaimed});
        _messageBroker->Subscribe<PassSeasonResetMessage>({this, &PassPanelBinder::OnSeasonReset});
    }
    if (_iapService)
        _iapService->SubscribeProductsUpdated({this, &PassPanelBinder::OnIapProductsUpdated});
    if (view.TierList())
        view.TierList()->OnClaimRequested.Add({this, &PassPanelBinder::OnClaimRequested});
    ButtonBinding::Bind(view.ClaimAllButton(), {this, &PassPanelBinder::OnClaimAllClicked});
    if (_tickService)
        _tickService->SubscribeOnUpdate({this, &PassPanelBinder::OnTick});
    if (view.SeasonCountdown())
        view.SeasonCountdown()->Ended.Add({this, &PassPanelBinder::OnCountdownEnded});
    // Lets an overdue season roll over before the first draw, so that the panel does not open on
    // the old season's tiers. The reset message is already subscribed at this point.
    _passService->CheckSeasonReset(_passId);
    BuildAndRefresh();
}

void PassPanelBinder::Dispose()
{
    if (!_bound)
        return;
    _bound = false;
    if (_tickService)
        _tickService->UnsubscribeOnUpdate({this, &PassPanelBinder::OnTick});
    // The view may be gone before the binder. Its handlers are skipped then, but the subscriptions
    // to the services are still taken back.
    if (_view)
    {
        // Listeners were stored only for buttons that exist, so they have a counter of their own.
        // With buttons 0 and 2 present and 1 missing, listener 0 belongs to button 0 and listener
        // 1 to button 2.
        for (std::size_t i = 0, listener = 0; i < _view->TrackUnlockButtonCount(); ++i)
            if (auto button = _view->TrackUnlockButton(i); button && listener < _unlockListeners.size())
                ButtonBinding::Unbind(button->Button(), _unlockListeners[listener++]);
        ButtonBinding::Unbind(_view->ClaimAllButton(), {this, &PassPanelBinder::OnClaimAllClicked});
        if (_view->TierList())
            _view->TierList()->OnClaimRequested.Remove({this, &PassPanelBinder::OnClaimRequested});
        if (_view->SeasonCountdown())
            _view->SeasonCountdown()->Ended.Remove({this, &PassPanelBinder::OnCountdownEnded});
    }
    _unlockListeners.clear();
    if (_iapService)
        _iapService->UnsubscribeProductsUpdated({this, &PassPanelBinder::OnIapProductsUpdated});
    if (_messageBroker && _subscribed)
    {
        _subscribed = false;
        _messageBroker->Unsubscribe<PassTierClaimedMessage>(this);
        _messageBroker->Unsubscribe<PassSeasonResetMessage>(this);
    }
}

std::string PassPanelBinder::Localized(std::string_view key) const
{
    return _localizationService ? _localizationService->Get(key) : std::string(key);
}

// Reached tells whether progress covers the tier, NextReached whether it covers the one after.
// With tiers at 10, 30 and 60 and a progress of 35, the first has both, the second only Reached
// and the third neither. The last tier never has NextReached.
std::vector<PassTierItemData> PassPanelBinder::BuildTierItems(const std::vector<PassTierSnapshot>& tiers,
                                                              std::int32_t progress)
{
    std::vector<PassTierItemData> items;
    for (std::size_t i = 0; i < tiers.size(); ++i)
        items.push_back({
            .TierIndex = tiers[i].TierIndex,
            .RequiredProgress = tiers[i].RequiredProgress,
            .Rewards = tiers[i].Rewards,
            .Reached = progress >= tiers[i].RequiredProgress,
            .NextReached = i + 1 < tiers.size() && progress >= tiers[i + 1].RequiredProgress,
            .IsFirstTier = i == 0,
            .IsLastTier = i + 1 == tiers.size(),
        });
    return items;
}

// A tier counts from the exact value on. RefreshProgress uses the result as the index of the next
// tier, which holds only while the tiers come in rising order of RequiredProgress.
std::int32_t PassPanelBinder::CountReachedTiers(const std::vector<PassTierSnapshot>& tiers, std::int32_t progress)
{
    std::int32_t level = 0;
    for (const auto& tier : tiers)
        if (tier.RequiredProgress <= progress)
            ++level;
    return level;
}

// Tiers and progress are read once and passed on, so the list and the bar are drawn from the same
// state.
void PassPanelBinder::BuildAndRefresh()
{
    if (!_view || !_passService)
        return;
    const auto tiers = _passService->GetTiers(_passId);
    const auto progress = _passService->GetCurrentProgress(_passId);
    if (_view->TierList())
        _view->TierList()->UpdateContents(BuildTierItems(tiers, progress));
    RefreshProgress(tiers, progress);
    RefreshTrackUnlockButtons();
    RefreshSeasonCountdown();
}

// The bar runs from the tier last reached to the next one; with every tier reached it stands full.
void PassPanelBinder::RefreshProgress(const std::vector<PassTierSnapshot>& tiers, std::int32_t progress)
{
    const auto level = CountReachedTiers(tiers, progress);
    _view->SetLevel(level);
    const auto count = static_cast<std::int32_t>(tiers.size());
    if (count == 0)
    {
        // Without tiers there is no step to measure, and the indexing below would run past the
        // empty list.
        _view->SetProgress(0, 0);
        return;
    }
    if (level < count)
    {
        // With tiers at 10, 30 and 60 and a progress of 35, level is 2, previous 30 and next 60,
        // so the bar shows 5 of 30. At a progress of 4 nothing is reached, previous is 0 and it
        // shows 4 of 10.
        const auto previous = level == 0 ? 0 : tiers[level - 1].RequiredProgress;
        const auto next = tiers[level].RequiredProgress;
        _view->SetProgress(progress - previous, next - previous);
        return;
    }
    // The full bar keeps the size of the last step: tiers at 10, 30 and 60 give 30 of 30, and a
    // single tier at 10 gives 10 of 10.
    const auto last =
        count == 1 ? tiers[0].RequiredProgress : tiers[count - 1].RequiredProgress - tiers[count - 2].RequiredProgress;
    _view->SetProgress(last, last);
}

// The first case that fits decides the button: already unlocked, then a gem cost, then the store's
// price. A track with both a gem cost and a product therefore shows gems.
Price PassPanelBinder::BuildUnlockButtonPrice(std::int32_t trackIndex) const
{
    if (_passService->IsTrackUnlocked(_passId, trackIndex))
        return Price::SoldOut(Localized(LocalizationKeys::UiPassTrackPurchased));
    if (auto gems = _passService->TryGetTrackGemCost(_passId, trackIndex))
        return Price::Of(StageRewardType::Gem, *gems);
    // An empty price falls through to the plain unlock text; OnIapProductsUpdated draws the
    // buttons again when the store's products change.
    if (auto product = _passService->TryGetTrackIapProductId(_passId, trackIndex); product && _iapService)
        if (auto price = _iapService->GetLocalizedPrice(*product); !price.empty())
            return Price::Store(std::move(price));
    return Price::Store(Localized(LocalizationKeys::UiPassTrackUnlock));
}

void PassPanelBinder::RefreshTrackUnlockButtons()
{
    // The button's position is its track index. Missing buttons are skipped without shifting the
    // others.
    for (std::size_t i = 0; i < _view->TrackUnlockButtonCount(); ++i)
        if (_view->TrackUnlockButton(i))
            _view->SetTrackUnlockButtonState(i, BuildUnlockButtonPrice(static_cast<std::int32_t>(i)));
}

// No time left shows no time: the countdown is hidden until the next season gives it an end.
void PassPanelBinder::RefreshSeasonCountdown()
{
    auto remaining = _passService->TryGetSeasonRemaining(_passId);
    // The view wants a moment, not a duration: one hour left at 10:00 UTC becomes an end at 11:00.
    // Without a time service that moment cannot be worked out, so the countdown is hidden as well.
    if (!remaining || *remaining <= Engine::TimeSpan::Zero() || !_timeService)
        _view->SetSeasonEnd(std::nullopt);
    else
        _view->SetSeasonEnd(_timeService->DateTimeUtcNow() + *remaining);
}

// Only hides the countdown; starting the next season is left to OnTick.
void PassPanelBinder::OnCountdownEnded()
{
    if (_view)
        _view->SetSeasonEnd(std::nullopt);
}

// The countdown writes itself; once the season has run out the pass is asked every frame until it
// starts the next one, whose reset message rebuilds the panel.
void PassPanelBinder::OnTick(float)
{
    if (!_view || !_passService)
        return;
    // A pass that reports no remaining time at all is not asked, only one whose time has come down
    // to zero or below.
    if (auto remaining = _passService->TryGetSeasonRemaining(_passId);
        remaining && *remaining <= Engine::TimeSpan::Zero())
        _passService->CheckSeasonReset(_passId);
}

void PassPanelBinder::OnIapProductsUpdated()
{
    // New store products can change prices but not tiers, so only the unlock buttons are redrawn.
    if (_view && _passService)
        RefreshTrackUnlockButtons();
}

void PassPanelBinder::OnTierClaimed(const PassTierClaimedMessage& message)
{
    // Every bound panel hears the claims of all passes, so those of other passes are dropped here.
    if (message.PassId == _passId && _view)
        BuildAndRefresh();
}

void PassPanelBinder::OnSeasonReset(const PassSeasonResetMessage& message)
{
    if (message.PassId == _passId && _view)
        BuildAndRefresh();
}

void PassPanelBinder::OnTrackUnlockClicked(std::int32_t trackIndex)
{
    // A gem unlock is finished when the call returns, so the panel is redrawn at once. RequiresIap
    // only starts the purchase, which redraws when it is done. Other results leave the panel
    // unchanged.
    switch (_passService->TryUnlockTrack(_passId, trackIndex))
    {
    case PassTrackUnlockResult::Success: BuildAndRefresh(); break;
    case PassTrackUnlockResult::RequiresIap: StartTrackPurchaseAsync(trackIndex); break;
    default: break;
    }
}

Engine::Task<> PassPanelBinder::StartTrackPurchaseAsync(std::int32_t trackIndex)
{
    auto product = _passService->TryGetTrackIapProductId(_passId, trackIndex);
    // One purchase at a time per panel: further clicks return here until the running one has
    // ended.
    if (_isPurchasing || !product || !_iapService)
        co_return;
    _isPurchasing = true;
    // Taken before the first wait, because the popup can close and destroy this binder while the
    // store is busy.
    auto alive = _lifetime.Watch();
    auto* ui = _uiService;
    auto* store = _iapService;
    Contracts::IapPurchaseResult result;
    std::exception_ptr failure;
    try
    {
        if (ui)
            co_await ui->OpenUiAsync<LoadingSpinnerPopupPresenter>();
        result = co_await StorePurchase::BuyAsync(
            store, *product, Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IToastService>().get(),
            _localizationService);
    }
    catch (...)
    {
        // Held back rather than thrown on, so that the spinner is closed and the purchase flag
        // cleared first.
        failure = std::current_exception();
    }
    // Goes through the local pointer and comes before the lifetime check, so the spinner closes
    // even if the binder is gone.
    if (ui)
        ui->CloseUi<LoadingSpinnerPopupPresenter>();
    // Past this line members are used again, so a destroyed binder must stop here; a held failure
    // is then dropped with it.
    if (alive.expired())
        co_return;
    // Cleared before the rethrow, or a failed purchase would block the unlock buttons for the rest
    // of this opening.
    _isPurchasing = false;
    if (failure)
        std::rethrow_exception(failure);
    // The toast is for a purchase that failed after reaching the store; other outcomes show none
    // from here.
    if (result.Status == Contracts::IapPurchaseStatus::Failed && StorePurchase::ReachedStore(result))
        ShowToast(LocalizationKeys::ToastShopPurchaseFailed);
    if (_view)
        BuildAndRefresh();
}

// Matches by tier and track and ignores the reward's state, because it runs after the claim, when
// the rewards are no longer waiting to be claimed.
std::vector<RewardItem> PassPanelBinder::CollectClaimedRewards(std::int32_t tierIndex, std::int32_t trackIndex) const
{
    std::vector<RewardItem> items;
    for (const auto& tier : _passService->GetTiers(_passId))
        if (tier.TierIndex == tierIndex)
            for (const auto& reward : tier.Rewards)
                if (reward.TrackIndex == trackIndex)
                    items.push_back(PassRewardItems::ToRewardItem(reward));
    return items;
}

void PassPanelBinder::OnClaimRequested(std::int32_t tierIndex, std::int32_t trackIndex)
{
    std::vector<RandomBoxOpenResult> boxResults;
    // Any result but Success ends here without a popup. The box results are filled by the claim
    // and go to the popup with the rewards.
    if (_passService->TryClaim(_passId, tierIndex, trackIndex, boxResults) != PassClaimResult::Success)
        return;
    ShowRewardsAsync(CollectClaimedRewards(tierIndex, trackIndex), std::move(boxResults));
}

void PassPanelBinder::OnClaimAllClicked()
{
    // Gathered before the claim, since the filter looks for Claimable and the claim changes that
    // state. The list is shown only if the claim succeeds.
    std::vector<RewardItem> items;
    for (const auto& tier : _passService->GetTiers(_passId))
        for (const auto& reward : tier.Rewards)
            if (reward.State == PassTierState::Claimable)
                PassRewardItems::MergeOrAdd(items, PassRewardItems::ToRewardItem(reward));
    std::vector<RandomBoxOpenResult> boxResults;
    if (_passService->TryClaimAllTracks(_passId, boxResults))
        ShowRewardsAsync(std::move(items), std::move(boxResults));
}

// The units were given inside the claim: the claimed rewards' popup shows them with the rest, giving nothing.
Engine::Task<> PassPanelBinder::ShowRewardsAsync(std::vector<RewardItem> rewards,
                                                 std::vector<RandomBoxOpenResult> boxResults)
{
    // The callers do not wait for this task, so both lists are taken by value and live in the
    // coroutine until the popup call is done.
    co_await ClaimedRewardsPopup::ShowAsync(_uiService, std::move(rewards), std::move(boxResults), {});
}

} // namespace Quellmark
