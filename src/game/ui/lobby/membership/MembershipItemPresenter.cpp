/*
 * Runs one membership's entry, from the offer to buy it to the daily claim. Bind connects the view
 * and the broker, fills the texts taken from the catalogue and calls Refresh, which shows the
 * bought or the unbought state. Clicks lead to Claim or BuyAsync, while status and claim messages
 * and the end of the countdown lead back to Refresh, so the state shown is always asked from the
 * membership service. Dispose undoes Bind.
 */
#include "game/ui/lobby/membership/MembershipItemPresenter.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"
#include "game/ui/kit/time/CountdownView.h"
#include "game/ui/lobby/membership/MembershipItemView.h"

#include <array>
#include <cmath>
#include <exception>

namespace Quellmark::Ui {

namespace {

constexpr std::string_view GemSprite = "icon_gem";

std::string Number(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

// Only stores its arguments; nothing is shown or subscribed until Bind.
MembershipItemPresenter::MembershipItemPresenter(Engine::Handle<MembershipItemView> view, std::int32_t membershipId,
                                                 std::shared_ptr<Contracts::IMembershipService> memberships,
                                                 std::shared_ptr<Contracts::IIapService> iap,
                                                 std::shared_ptr<Tavrik::Services::ITimeService> time,
                                                 std::shared_ptr<Tavrik::Services::IMessageBrokerService> broker,
                                                 std::shared_ptr<ILocalizationService> localization,
                                                 std::shared_ptr<Tavrik::UiService::IUiService> ui)
    : _view(std::move(view))
    , _membershipId(membershipId)
    , _memberships(std::move(memberships))
    , _iap(std::move(iap))
    , _time(std::move(time))
    , _broker(std::move(broker))
    , _localization(std::move(localization))
    , _ui(std::move(ui))
{}

// The button, countdown and broker hold callbacks to this object, so they have to be released
// before it goes.
MembershipItemPresenter::~MembershipItemPresenter()
{
    Dispose();
}

// Searches the catalogue anew on each call. The result is null without a service or when no row
// carries the id, so callers test it.
const MembershipConfig* MembershipItemPresenter::Row() const
{
    if (!_memberships)
        return nullptr;
    for (const MembershipConfig& row : _memberships->GetCatalog())
        if (row.MembershipId == _membershipId)
            return &row;
    return nullptr;
}

void MembershipItemPresenter::Bind()
{
    // Keeps a second Bind from adding the same handlers twice.
    if (_bound)
        return;
    _bound = true;
    if (auto* view = _view.TryGet())
    {
        ButtonBinding::Bind(view->ActionButton(), {this, &MembershipItemPresenter::OnActionClicked});
        if (auto countdown = view->Countdown())
            countdown->Ended.Add({this, &MembershipItemPresenter::OnCountdownEnded});
    }
    if (_broker)
    {
        _broker->Subscribe<MembershipStatusChangedMessage>({this, &MembershipItemPresenter::OnStatusChanged});
        _broker->Subscribe<MembershipDailyRewardClaimedMessage>({this, &MembershipItemPresenter::OnClaimed});
    }
    FillGemTexts();
    Refresh();
}

void MembershipItemPresenter::Dispose()
{
    if (!_bound)
        return;
    _bound = false;
    StopCountdown();
    // The view can be gone before the presenter, hence TryGet; the broker's subscriptions are
    // dropped either way.
    if (auto* view = _view.TryGet())
    {
        ButtonBinding::Unbind(view->ActionButton(), {this, &MembershipItemPresenter::OnActionClicked});
        if (auto countdown = view->Countdown())
            countdown->Ended.Remove({this, &MembershipItemPresenter::OnCountdownEnded});
    }
    if (_broker)
    {
        _broker->Unsubscribe<MembershipStatusChangedMessage>(this);
        _broker->Unsubscribe<MembershipDailyRewardClaimedMessage>(this);
    }
}

void MembershipItemPresenter::FillGemTexts()
{
    auto* view = _view.TryGet();
    const MembershipConfig* row = Row();
    if (!view || !row)
        return;
    // Several gem rows add up, and other reward types don't count. With 300 gems at purchase, 100
    // a day and 30 days, the total is 300 + 100 * 30 = 3300. The 64-bit sum makes the
    // multiplication 64-bit as well.
    std::int64_t daily = 0;
    for (const MembershipDailyRewardConfig& reward : _memberships->GetDailyRewards(_membershipId))
        if (reward.RewardType == StageRewardType::Gem)
            daily += reward.RewardAmount;
    const std::int64_t total = row->ImmediatePurchaseGem + daily * row->DurationDays;
    view->SetGemAmounts(Number(row->ImmediatePurchaseGem), Number(daily),
                        CurrencySpriteHelper::Format(GemSprite, " " + Number(total)));
    // Only this tier gets the speed-play label; any other gets the ad-removal one.
    const bool vvip = row->Tier == MembershipTier::Vvip;
    view->SetTier(row->Tier, _localization ? _localization->Get(row->DisplayNameKey) : std::string(),
                  _localization ? _localization->Get(vvip ? LocalizationKeys::MembershipLabelSpeedPlay
                                                          : LocalizationKeys::MembershipLabelAdRemove)
                                : std::string());
}

void MembershipItemPresenter::Refresh()
{
    auto* view = _view.TryGet();
    if (!view)
        return;
    // Without a membership service the entry counts as not bought.
    const bool active = _memberships && _memberships->IsActive(_membershipId);
    view->SetPurchasedState(active);
    if (active)
        ShowBought();
    else
        ShowNotBought();
}

// Also the way back from ShowBought: overlays, claim text, badge node and countdown are reset, so
// a membership that has run out doesn't keep them.
void MembershipItemPresenter::ShowNotBought()
{
    auto& view = *_view;
    const MembershipConfig* row = Row();
    std::string price = row && _iap ? _iap->GetLocalizedPrice(row->ProductId) : std::string();
    // No row, no store service and an empty price all end in the general buy caption, so the
    // button isn't left blank while a localization is there.
    if (price.empty() && _localization)
        price = _localization->Get(LocalizationKeys::MembershipBuyButton);
    view.SetPriceText(std::move(price));
    view.SetActionButtonInteractable(_iap && _iap->IsInitialized());
    view.SetClaimedOverlayVisible(false);
    view.SetImmediateClaimedOverlayVisible(false);
    view.SetClaimStateText({});
    if (auto dot = view.ClaimRewardRedDot())
        dot->SetNodePath({});
    StopCountdown();
}

void MembershipItemPresenter::ShowBought()
{
    auto& view = *_view;
    if (auto expiry = _memberships->GetExpireUtc(_membershipId); expiry && _time && _localization)
    {
        // A started day counts as whole: 2.1 days left reads 3. An expiry already past gives 0.
        // The upper bound comes before the cast, because converting a double too large for the
        // integer is undefined.
        const double days = std::ceil((*expiry - _time->DateTimeUtcNow()).TotalDays());
        const auto left = static_cast<std::int64_t>(std::max(0.0, std::min(days, 1.0e9)));
        const std::array args{Engine::FormatArg(left)};
        view.SetRemainingDaysText(_localization->Get(LocalizationKeys::MembershipRemainDays, args));
    }
    if (auto dot = view.ClaimRewardRedDot())
        dot->SetNodePath(Contracts::RedDotPaths::MembershipNode(_membershipId));
    view.SetImmediateClaimedOverlayVisible(true);
    // Three cases follow: a claim is open, today's is taken with more to come, or none are left.
    // Each one sets the button, the overlay, the text and the countdown, so nothing of the
    // previous case stays behind.
    if (_memberships->CanClaimDaily(_membershipId))
    {
        StopCountdown();
        view.SetActionButtonInteractable(true);
        view.SetClaimedOverlayVisible(false);
        view.SetClaimStateText(_localization ? _localization->Get(LocalizationKeys::MembershipClaimDaily)
                                             : std::string());
    }
    else if (!_memberships->IsDailyClaimExhausted(_membershipId))
    {
        // Only this case runs the countdown, since only here is there a next claim to wait for.
        view.SetActionButtonInteractable(false);
        view.SetClaimedOverlayVisible(true);
        view.SetClaimStateText({});
        StartCountdown();
    }
    else
    {
        StopCountdown();
        view.SetActionButtonInteractable(false);
        view.SetClaimedOverlayVisible(false);
        view.SetClaimStateText({});
    }
}

// The kit's countdown keeps no task of its own, so a countdown stopped or replaced never holds back
// the next one.
void MembershipItemPresenter::StartCountdown()
{
    auto* view = _view.TryGet();
    auto countdown = view ? view->Countdown() : Engine::Handle<CountdownView>();
    if (!countdown || !_time)
        return;
    // StopCountdown switches the object off, so it is switched on again here. The target is the
    // next midnight in UTC, not local time: at 21:30 UTC it lies two and a half hours ahead.
    countdown->Owner().SetActive(true);
    // A whole day left, as on the stroke of midnight, reads "1d 00:00:00" in every language.
    countdown->CountTo(_time->DateTimeUtcNow().Date().AddDays(1), CountdownFormat::DaysLetterClock);
}

void MembershipItemPresenter::StopCountdown()
{
    auto* view = _view.TryGet();
    auto countdown = view ? view->Countdown() : Engine::Handle<CountdownView>();
    if (!countdown)
        return;
    countdown->Stop();
    countdown->Owner().SetActive(false);
}

// Asks the service again instead of assuming that a claim has opened. If it hasn't, ShowBought
// simply starts the next countdown.
void MembershipItemPresenter::OnCountdownEnded()
{
    Refresh();
}

void MembershipItemPresenter::OnStatusChanged(const MembershipStatusChangedMessage&)
{
    Refresh();
}

void MembershipItemPresenter::OnClaimed(const MembershipDailyRewardClaimedMessage&)
{
    Refresh();
}

// One button serves both actions. The membership is checked at the tap, so one that has run out
// since the last Refresh leads to a purchase.
void MembershipItemPresenter::OnActionClicked()
{
    if (_memberships && _memberships->IsActive(_membershipId))
        Claim();
    else
        BuyAsync();
}

// Relies on OnActionClicked having tested the service. Any result but Success ends here without a
// popup.
void MembershipItemPresenter::Claim()
{
    if (_memberships->TryClaimDailyReward(_membershipId) != Contracts::MembershipDailyClaimResult::Success)
        return;
    Refresh();
    std::vector<RewardItem> rewards;
    // The popup lists every daily reward of this membership, not just the gems counted in
    // FillGemTexts.
    for (const MembershipDailyRewardConfig& reward : _memberships->GetDailyRewards(_membershipId))
    {
        RewardItem item;
        item.Type = reward.RewardType;
        item.Amount = reward.RewardAmount;
        rewards.push_back(item);
    }
    if (!rewards.empty())
        ShopRewardHelper::ShowRewardListPopupAsync(_ui, std::move(rewards));
}

Engine::Task<> MembershipItemPresenter::BuyAsync()
{
    // Turns away a second tap while a purchase is still running.
    if (_purchasing || !_memberships)
        co_return;
    _purchasing = true;
    // The presenter may be destroyed while the purchase is awaited. What is needed afterwards is
    // therefore copied into locals first, and the watch tells whether the members may still be
    // touched.
    auto alive = _lifetime.Watch();
    auto memberships = _memberships;
    auto ui = _ui;
    const MembershipConfig* row = Row();
    // Taken as a number now, so the catalogue row isn't needed after the wait.
    const std::int32_t gems = row ? row->ImmediatePurchaseGem : 0;
    auto result = Contracts::MembershipPurchaseResult::Failed;
    std::exception_ptr failure;
    try
    {
        const std::int32_t membershipId = _membershipId;
        result = co_await SpinnerPurchase{}.RunAsync<Contracts::MembershipPurchaseResult>(
            ui, [memberships, membershipId] { return memberships->PurchaseAsync(membershipId); });
    }
    catch (...)
    {
        // Held back so that the purchasing flag is cleared on failure too; the exception is thrown
        // on right after.
        failure = std::current_exception();
    }
    // Cleared before the reward popup is awaited, so only the purchase itself blocks the button.
    // From here on only locals are used.
    if (!alive.expired())
        _purchasing = false;
    if (failure)
        std::rethrow_exception(failure);
    // A membership without gems at purchase shows no popup, as there would be nothing in it.
    if (result == Contracts::MembershipPurchaseResult::Success && gems >= 1)
    {
        RewardItem item;
        item.Type = StageRewardType::Gem;
        item.Amount = gems;
        co_await ShopRewardHelper::ShowPurchaseRewardPopupAsync(ui, item);
    }
}

} // namespace Quellmark::Ui
