/*
 * Drives the patrol popup from the patrol service's status. Opening finds the services, resets
 * what was last drawn and draws once; after that the tick, a claim and a finished fast patrol all
 * go through Refresh, which reads a new status and pushes it into the view. The reward cells are
 * redrawn only when the remembered hours or stage differ, so an action that must redraw them
 * resets that memory first. Both kinds of claim hand their result to a separate reward popup.
 */
#include "game/modes/ark/ui/shop/ArkPatrolPopupPresenter.h"

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/records/ArkResults.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/PressThisFrame.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <cmath>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Keys = LocalizationKeys;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkPatrolPopupPresenter> registrar;

std::string TwoDigits(std::int64_t value)
{
    return Engine::FormatValue(value, "D2");
}

// Type and amount are carried over, and the other fields of an item keep their defaults. Two
// grants of one type stay two items, in the order granted.
std::vector<RewardItem> ToRewardItems(const std::vector<ArkGrantedReward>& rewards)
{
    std::vector<RewardItem> items;
    for (const auto& reward : rewards)
    {
        RewardItem item;
        item.Type = reward.Type;
        item.Amount = reward.Amount;
        items.push_back(item);
    }
    return items;
}

} // namespace

std::string ArkPatrolPopupPresenter::FormatDuration(const ILocalizationService* localization, Engine::TimeSpan span)
{
    // The total is used so that days are not lost: 1 day, 2 hours and 5 minutes gives "26", "05"
    // and "00". The fraction is cut off, not rounded, because the minutes beside it already show
    // it.
    const auto hours = static_cast<std::int64_t>(std::trunc(span.TotalHours()));
    // The arguments read the texts where they stand.
    const std::string texts[] = {TwoDigits(hours), TwoDigits(span.Minutes()), TwoDigits(span.Seconds())};
    const Engine::FormatArg parts[] = {texts[0], texts[1], texts[2]};
    if (!localization)
        return std::string(Keys::UiArkPatrolAccumulatedFormat);
    return localization->Get(Keys::UiArkPatrolAccumulatedFormat, parts);
}

void ArkPatrolPopupPresenter::OnInitialized()
{
    auto& view = View();
    Bind(view.CloseButton(), {this, &ArkPatrolPopupPresenter::OnCloseClicked});
    Bind(view.BackgroundCloseButton(), {this, &ArkPatrolPopupPresenter::OnCloseClicked});
    Bind(view.ClaimButton(), {this, &ArkPatrolPopupPresenter::OnClaimClicked});
    Bind(view.FastButton(), {this, &ArkPatrolPopupPresenter::OnFastClicked});
    Bind(view.ChargeInfoButton(), {this, &ArkPatrolPopupPresenter::OnChargeInfoClicked});
}

void ArkPatrolPopupPresenter::OnOpened()
{
    // Each service is kept once found, and one that was missing is looked up again at the next
    // opening.
    if (!_patrolService)
        _patrolService = MainInstaller::ResolveOrNull<Modes::IArkPatrolService>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_tick)
        _tick = MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>();
    _isFastRunning = false;
    // -1 stands for nothing drawn yet. It differs from any count of zero or more, so the Refresh
    // below builds the rewards at each opening.
    _renderedHours = -1;
    _renderedStage = -1;
    SetTooltip(false, {});
    Refresh();
    // Without a tick service the popup still draws its first status, then redraws only after a
    // claim or a fast patrol.
    if (_tick)
        OnUpdate(_tick, {this, &ArkPatrolPopupPresenter::OnRefreshTick}, RefreshIntervalSeconds, true);
}

void ArkPatrolPopupPresenter::OnClosed()
{
    SetTooltip(false, {});
}

void ArkPatrolPopupPresenter::OnRefreshTick(float)
{
    if (IsOpen())
        Refresh();
}

std::string ArkPatrolPopupPresenter::Text(std::string_view key) const
{
    return _localization ? _localization->Get(key) : std::string(key);
}

void ArkPatrolPopupPresenter::Refresh()
{
    if (!_patrolService)
        return;
    auto& view = View();
    const auto status = _patrolService->GetStatus();
    // Both conditions must hold. In a running season with stage 0 the message asks for a clear;
    // once the season is over its own message is shown, whatever stage was reached.
    const bool unlocked = status.IsSeasonActive && status.MaxClearedStage > 0;
    view.SetLocked(!unlocked, unlocked                ? std::string()
                              : status.IsSeasonActive ? Text(Keys::UiArkPatrolNeedClear)
                                                      : Text(Keys::ToastArkSeasonEnded));
    const Engine::FormatArg cap[] = {_patrolService->MaxAccumulationHours()};
    const Engine::FormatArg stage[] = {status.MaxClearedStage};
    view.SetHeader(_localization ? _localization->Get(Keys::UiArkPatrolMaxTimeFormat, cap)
                                 : std::string(Keys::UiArkPatrolMaxTimeFormat),
                   _localization ? _localization->Get(Keys::UiArkStageFormat, stage)
                                 : std::string(Keys::UiArkStageFormat));
    view.SetAccumulatedTime(FormatDuration(_localization, status.AccumulatedTime));
    // The time text moves with each tick, the rewards do not: 2:10:05 and 2:10:06 both count 2
    // whole hours, so the second tick skips the rebuild.
    if (status.AccumulatedHours != _renderedHours || status.MaxClearedStage != _renderedStage)
    {
        _renderedHours = status.AccumulatedHours;
        _renderedStage = status.MaxClearedStage;
        RebuildRewards();
    }
    view.SetClaimButtonState(status.CanClaimAccumulated());
    // The local flag keeps the button off through the ticks that arrive while a fast patrol is
    // awaited, even if the status would allow another.
    view.SetFastButtonState(FastLabel(), status.CanExecuteFast() && !_isFastRunning,
                            _patrolService->IsFastAdRequired());
    // Kept in a local because the format argument reads the text in place and must not outlive it.
    // With 1 charge of 3 it is "1/3".
    const auto count = std::to_string(status.FastCharges) + "/" + std::to_string(status.MaxFastCharges);
    const Engine::FormatArg charges[] = {count};
    view.SetChargeInfo(_localization ? _localization->Get(Keys::UiArkPatrolChargeCountFormat, charges)
                                     : std::string(Keys::UiArkPatrolChargeCountFormat));
    // The tooltip can hold a countdown, so an open one is rewritten at each refresh.
    if (_tooltipVisible)
        view.SetChargeTooltip(true, BuildTooltip(status));
}

// Each hourly reward, in its order, with what is gathered of its kind so far.
void ArkPatrolPopupPresenter::RebuildRewards()
{
    const auto hourly = _patrolService->CalculateHourlyRewards();
    const auto gathered = _patrolService->CalculateAccumulatedRewards();
    std::vector<RewardItem> items;
    std::vector<std::string> hourlyTexts;
    bool hasReward = false;
    for (const auto& reward : hourly)
    {
        RewardItem item;
        item.Type = reward.Type;
        for (const auto& sum : gathered)
            if (sum.Type == reward.Type)
                item.Amount = sum.Amount;
        // One amount above zero is enough to show the cells. The rate texts are filled either way.
        hasReward = hasReward || item.Amount > 0;
        items.push_back(item);
        const Engine::FormatArg amount[] = {reward.Amount};
        hourlyTexts.push_back(_localization ? _localization->Get(Keys::UiArkPatrolHourlyFormat, amount)
                                            : std::string(Keys::UiArkPatrolHourlyFormat));
    }
    View().SetAccumulatedRewards(items, hourlyTexts, hasReward);
}

std::string ArkPatrolPopupPresenter::FastLabel() const
{
    return Text(_patrolService && _patrolService->IsFastAdRequired() ? Keys::UiArkPatrolWatchAd
                                                                     : Keys::UiArkPatrolExecute);
}

// Reads the patrol service without a check, so a caller must have found it first, as Refresh and
// OnChargeInfoClicked do. Full charges give a heading and the interval line; otherwise the time to
// the next charge stands between them.
std::string ArkPatrolPopupPresenter::BuildTooltip(const ArkPatrolStatus& status) const
{
    const Engine::FormatArg interval[] = {_patrolService->FastChargeIntervalHours(), ChargesPerInterval};
    const auto intervalLine = _localization ? _localization->Get(Keys::UiArkPatrolChargeIntervalDesc, interval)
                                            : std::string(Keys::UiArkPatrolChargeIntervalDesc);
    if (status.IsFastChargeFull())
        return Text(Keys::UiArkPatrolChargeFull) + "\n" + intervalLine;
    return Text(Keys::UiArkPatrolNextCharge) + "\n" + FormatDuration(_localization, status.TimeUntilNextCharge) + "\n" +
           intervalLine;
}

void ArkPatrolPopupPresenter::SetTooltip(bool visible, std::string message)
{
    _tooltipVisible = visible;
    View().SetChargeTooltip(visible, std::move(message));
}

void ArkPatrolPopupPresenter::OnCloseClicked()
{
    Close();
}

void ArkPatrolPopupPresenter::OnClaimClicked()
{
    if (!_patrolService)
        return;
    const auto result = _patrolService->ClaimAccumulated();
    // Forgets the drawn hours whether or not the claim succeeded, so Refresh rebuilds the rewards
    // even if the status comes back with the same hours and stage.
    _renderedHours = -1;
    Refresh();
    if (result.Success)
        ShowRewards(result);
}

void ArkPatrolPopupPresenter::OnFastClicked()
{
    if (_isFastRunning || !_patrolService)
        return;
    (void)ExecuteFastAsync();
}

Engine::Task<> ArkPatrolPopupPresenter::ExecuteFastAsync()
{
    _isFastRunning = true;
    // Turns the button off at once, as the next tick may be a second away.
    View().SetFastButtonState(FastLabel(), false, _patrolService->IsFastAdRequired());
    ArkPatrolClaimResult result;
    try
    {
        result = co_await _patrolService->ExecuteFastAsync();
    }
    catch (...)
    {
        // Cleared on failure too, or the button would stay off until the next opening. The error
        // then goes on to the task.
        _isFastRunning = false;
        throw;
    }
    _isFastRunning = false;
    // The popup may have closed during the wait. The view is then left alone and no reward popup
    // opens.
    if (!IsAlive() || !IsOpen())
        co_return;
    Refresh();
    if (result.Success)
        ShowRewards(result);
}

void ArkPatrolPopupPresenter::ShowRewards(const ArkPatrolClaimResult& result)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // A successful claim that granted nothing opens no popup.
    if (!ui || result.GrantedRewards.empty())
        return;
    RewardPopupData data;
    data.Rewards = ToRewardItems(result.GrantedRewards);
    data.TitleKey = std::string(result.IsFast ? Keys::UiArkPatrolFastTitle : Keys::UiArkPatrolNormalTitle);
    if (result.WasExchanged)
        data.DescriptionKey = std::string(Keys::UiArkRewardExchanged);
    (void)ui->OpenUiAsync<RewardPopupPresenter>(std::move(data), DestroyToken());
}

void ArkPatrolPopupPresenter::OnChargeInfoClicked()
{
    if (!_patrolService)
        return;
    if (_tooltipVisible)
    {
        SetTooltip(false, {});
        return;
    }
    SetTooltip(true, BuildTooltip(_patrolService->GetStatus()));
}

// A press anywhere but on the charge-info button puts the tooltip away; that button toggles it itself.
void ArkPatrolPopupPresenter::Update()
{
    if (!_tooltipVisible)
        return;
    // No value ends the check here, while an empty list of hits falls through the loop and hides
    // the tooltip.
    const auto hits = HitsOfPressThisFrame();
    if (!hits)
        return;
    // If a press on the button hid the tooltip here, the button's click would find it hidden and
    // open it again.
    for (const auto& hit : *hits)
        if (hit.Object && View().IsInsideChargeInfo(*hit.Object))
            return;
    SetTooltip(false, {});
}

} // namespace Quellmark::Ui
