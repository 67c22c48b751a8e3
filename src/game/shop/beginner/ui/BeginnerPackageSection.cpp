/*
 * Drives one beginner package on its view. Show stores the package and writes its texts, then
 * Refresh fills the day rows and hands over to UpdateActionButton, which settles what the button
 * says. Purchase and claim state is asked of the package service each time and not kept here.
 * While a day is awaited, a coroutine rewrites the button every second and calls Refresh when the
 * time comes; the generation number tells it when it has been replaced. Taps arrive at
 * OnActionClicked, and Stop ends the section's hold on services and view.
 */
#include "game/shop/beginner/ui/BeginnerPackageSection.h"

#include "engine/async/Waits.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/beginner/ui/BeginnerPackageRewardHelper.h"
#include "game/shop/beginner/ui/BeginnerPackageViewBase.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <cstdio>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

// All or nothing: one missing service empties the result, so the methods of the section test only
// the optional and then use each pointer without a test of its own.
std::optional<BeginnerPackageSection::Services> BeginnerPackageSection::Services::Resolve()
{
    Services services{
        .Packages = MainInstaller::ResolveOrNull<Contracts::IBeginnerPackageService>(),
        .Store = MainInstaller::ResolveOrNull<Contracts::IIapService>(),
        .Time = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>(),
        .Localization = MainInstaller::ResolveOrNull<ILocalizationService>(),
        .Configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>(),
        .Ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>(),
    };
    if (!services.Packages || !services.Store || !services.Time || !services.Localization || !services.Configs ||
        !services.Ui)
        return std::nullopt;
    return services;
}

// The package starts as the one with id -1, so until Show is called a refresh or a tap returns
// early.
BeginnerPackageSection::BeginnerPackageSection(Services services, Engine::Handle<BeginnerPackageViewBase> view)
    : _services(std::move(services))
    , _view(std::move(view))
{}

void BeginnerPackageSection::Show(const BeginnerPackageConfig& package)
{
    // Stopped before the early return, so that a countdown of the previous package can't write to
    // the button even when the new package has no valid id.
    StopCountdown();
    _package = package;
    if (!_services || !_view || _package.PackageId < 0)
        return;
    const auto& localization = *_services->Localization;
    _view->SetTitle(localization.Get(_package.DisplayNameKey));
    _view->SetDescription(localization.Get(_package.DescriptionKey));
    _view->SetActionButtonRedDotPath(Contracts::RedDotPaths::BeginnerPackageLeaf(_package.PackageId));
    Refresh();
}

void BeginnerPackageSection::Refresh()
{
    if (!_services || !_view || _package.PackageId < 0)
        return;
    const auto& packages = *_services->Packages;
    const std::int32_t id = _package.PackageId;
    const std::int32_t total = packages.GetTotalDays(id);
    // The row follows the first day that can be claimed, else the first still to come, so that what a
    // claim gives is in view before the tap.
    std::optional<std::int32_t> claimable;
    // With day 1 claimed, day 2 open and day 3 shut, claimable is 2 and index 1 is shown. With
    // days 1 and 2 claimed and day 3 shut, unclaimed is 3 and index 2 is shown. With every day
    // claimed both stay empty and the row starts at index 0.
    std::optional<std::int32_t> unclaimed;
    for (std::int32_t day = 1; day <= total; ++day)
    {
        const bool claimed = packages.IsDayClaimed(id, day);
        const bool canClaim = packages.CanClaimDay(id, day);
        if (canClaim && !claimable)
            claimable = day;
        if (!claimed && !unclaimed)
            unclaimed = day;
        const Engine::FormatArg args[] = {day};
        // Days count from 1 and rows from 0, hence the subtraction.
        _view->SetDayRewards(static_cast<std::size_t>(day - 1), packages.GetDayRewards(id, day), claimed, canClaim,
                             _services->Localization->Get(DayKey, args));
    }
    _view->ShowDayCount(static_cast<std::size_t>(total),
                        static_cast<std::size_t>(claimable.value_or(unclaimed.value_or(1)) - 1));
    // Comes last and may start a countdown, whose end calls Refresh again.
    UpdateActionButton();
}

// Tests the states in a fixed order: not purchased, days open, a day still to come, nothing left.
// Each branch stops the running countdown or replaces it, since one left running would overwrite
// the new text within a second.
void BeginnerPackageSection::UpdateActionButton()
{
    if (!_services || !_view || _package.PackageId < 0)
        return;
    const auto& packages = *_services->Packages;
    const auto& localization = *_services->Localization;
    const std::int32_t id = _package.PackageId;
    if (!packages.IsPurchased(id))
    {
        StopCountdown();
        auto price = _services->Store->GetLocalizedPrice(_package.ProductId);
        // Whether the button is enabled follows the store, and its text follows the price; an
        // empty price shows the loading text instead.
        _view->SetActionButton(_services->Store->IsInitialized(),
                               price.empty() ? localization.Get(LoadingKey) : std::move(price));
        return;
    }
    const auto claimable = packages.GetClaimableDays(id);
    if (!claimable.empty())
    {
        StopCountdown();
        std::string text = localization.Get(ClaimKey);
        // The number appears only when a tap claims more than one day: three open days add " (3)",
        // a single one adds nothing.
        if (claimable.size() != 1)
            text += " (" + std::to_string(claimable.size()) + ")";
        _view->SetActionButton(true, std::move(text));
        return;
    }
    if (!packages.IsAllClaimed(id))
    {
        // The first day not claimed, which a gap in the table may leave without a time.
        const std::int32_t total = packages.GetTotalDays(id);
        for (std::int32_t day = 1; day <= total; ++day)
        {
            if (packages.IsDayClaimed(id, day))
                continue;
            // A day whose time has passed without opening is a gap in the table: counting down to it
            // would end at once and start again.
            const auto next = packages.GetNextClaimUtc(id, day);
            if (next && *next > _services->Time->DateTimeUtcNow())
            {
                StartCountdown(*next);
                return;
            }
            // Only the first unclaimed day is looked at; later days never supply the time.
            break;
        }
    }
    // Reached when all days are claimed, and also when the first unclaimed day has no time ahead
    // of it.
    StopCountdown();
    _view->SetActionButton(false, localization.Get(ClaimedKey));
}

// 90061 seconds become "1d 01:01:01" and 86399 become "23:59:59"; a negative value reads
// "00:00:00". The hours are taken modulo 24 because whole days are written separately, which also
// keeps the clock at eight characters, within its buffer.
std::string BeginnerPackageSection::FormatCountdown(std::int64_t seconds)
{
    seconds = std::max<std::int64_t>(seconds, 0);
    const std::int64_t days = seconds / 86400;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return days >= 1 ? std::to_string(days) + "d " + clock : std::string(clock);
}

void BeginnerPackageSection::StartCountdown(Engine::DateTime targetUtc)
{
    // Raises the generation first, so an earlier countdown still waiting in its delay finds a
    // different number and ends. The new one gets the raised number, and the flag is set before it
    // begins because its loop tests the flag on entry.
    StopCountdown();
    _countdownActive = true;
    CountdownAsync(targetUtc, _countdownGeneration);
}

void BeginnerPackageSection::StopCountdown()
{
    // A waiting coroutine is not cancelled here; it notices the new number when its delay ends.
    ++_countdownGeneration;
    _countdownActive = false;
}

// The loop condition is tested again after every delay, because the section may have been stopped
// or shown another package in the meantime.
Engine::Task<> BeginnerPackageSection::CountdownAsync(Engine::DateTime targetUtc, std::int32_t generation)
{
    while (_countdownActive && generation == _countdownGeneration && _services && _view)
    {
        // The instants decide the end, never the whole seconds shown: with a fraction of a second left
        // the day is not open yet, and the button would only start this countdown again.
        const std::int64_t remaining = (targetUtc - _services->Time->DateTimeUtcNow()).Ticks();
        // The flag is cleared before Refresh, which may start the next day's countdown and set it
        // again; clearing it afterwards would end that new run.
        if (remaining <= 0)
        {
            // The day that opened now shows as claimable too, and the row moves to it.
            _countdownActive = false;
            Refresh();
            co_return;
        }
        // A second begun counts whole: the label never reads zero while the day is still shut.
        const std::int64_t seconds =
            (remaining + Engine::TimeSpan::TicksPerSecond - 1) / Engine::TimeSpan::TicksPerSecond;
        _view->SetActionButton(false, FormatCountdown(seconds));
        co_await Engine::RealDelay(1.0);
    }
    // Only the countdown still current marks the countdown ended, never one that a newer run overtook.
    if (generation == _countdownGeneration)
        _countdownActive = false;
}

// Asks the service at the moment of the tap instead of relying on the button's text. This is also
// where the services are checked for Claim and PurchaseAsync, which use them untested.
void BeginnerPackageSection::OnActionClicked()
{
    if (!_services || _package.PackageId < 0)
        return;
    if (_services->Packages->IsPurchased(_package.PackageId))
        Claim();
    else if (!_purchase.Busy())
        PurchaseAsync(_package.PackageId);
}

void BeginnerPackageSection::Claim()
{
    const std::int32_t id = _package.PackageId;
    const auto days = _services->Packages->GetClaimableDays(id);
    if (days.empty())
        return;
    // The days and their items are gathered before the claim, so the popup shows what was open at
    // the tap.
    std::optional<std::vector<RewardItem>> rewards =
        BeginnerPackageRewardHelper::BuildClaimRewardItems(*_services->Packages, *_services->Configs, id, days);
    std::vector<RandomBoxOpenResult> boxResults;
    // Any result other than success leaves the view as it is and shows no popup. The boxes opened
    // by the claim report their draws through boxResults.
    if (_services->Packages->ClaimAllAvailable(id, &boxResults) != Contracts::BeginnerPackageClaimResult::Success)
        return;
    RandomBoxRewardItemBuilder::Append(rewards, boxResults);
    Refresh();
    ShopRewardHelper::ShowRewardListPopupAsync(_services->Ui, std::move(*rewards));
}

Engine::Task<> BeginnerPackageSection::PurchaseAsync(std::int32_t packageId)
{
    // The lambda holds its own share of the service and a copy of the id, so Stop or a Show of
    // another package during the wait changes neither.
    auto packages = _services->Packages;
    co_await _purchase.RunAsync<Contracts::BeginnerPackagePurchaseResult>(
        _services->Ui, [packages, packageId] { return packages->PurchaseAsync(packageId); });
}

void BeginnerPackageSection::Stop()
{
    // The countdown loop also tests the services and the view, so a run that wakes after this
    // point touches neither.
    StopCountdown();
    _services.reset();
    _view = {};
}

} // namespace Quellmark::Ui
