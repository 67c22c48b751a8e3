/*
 * Offers the popups that the lobby puts up by itself, one rule for each kind, and keeps a single
 * pass over the rules going at a time. RunAsync and RequestRerun both end in RunLoopAsync, which
 * hands the pass to the orchestrator; that in turn calls the TryShow methods registered by
 * BuildRules. A rule gives true only once its popup has been opened, and false when it had nothing
 * to show. The lobby and tutorial callbacks are asked anew at each test, because either answer can
 * change during a wait.
 */
#include "game/states/LobbyForcedPopupFlow.h"

#include "engine/async/Waits.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/contracts/shop/IFirstPurchaseService.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/meta/speedboost/IAdSpeedBoostService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LanguageSuggestionService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/beginner/ui/BeginnerPackagePopupPresenter.h"
#include "game/shop/firstpurchase/ui/FirstPurchasePopupPresenter.h"
#include "game/shop/special/ui/ForcedPackagePopupPresenter.h"
#include "game/states/FlowSupport.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/lobby/frame/LobbyPresenter.h"
#include "game/ui/lobby/membership/MembershipPopupPresenter.h"

namespace Quellmark::States {

// Both callbacks must hold a function, since they are called without a test, and they must stay
// callable as long as the flow is in use.
LobbyForcedPopupFlow::LobbyForcedPopupFlow(std::shared_ptr<Tavrik::UiService::IUiService> uiService,
                                           std::function<bool()> isLobbyActive,
                                           std::function<bool()> isAllTutorialsCompleted)
    : _uiService(std::move(uiService))
    , _isLobbyActive(std::move(isLobbyActive))
    , _isAllTutorialsCompleted(std::move(isAllTutorialsCompleted))
{
    BuildRules();
}

// The rules hold a plain pointer to this flow, so they may only be run while it lives. Exclusive
// is set for the language and expired membership rules alone.
void LobbyForcedPopupFlow::BuildRules()
{
    _orchestrator.Register({.Priority = -30, .Exclusive = true, .Label = "LanguageSuggestion", .TryShowAsync = [this] {
                                return TryShowLanguageSuggestionAsync();
                            }});
    _orchestrator.Register(
        {.Priority = -10, .Exclusive = true, .Label = "AdSpeedBoostExpiredMembership", .TryShowAsync = [this] {
             return TryShowExpiredMembershipAsync();
         }});
    _orchestrator.Register(
        {.Priority = 10, .Label = "FirstPurchase", .TryShowAsync = [this] { return TryShowFirstPurchaseAsync(); }});
    _orchestrator.Register(
        {.Priority = 20, .Label = "BeginnerPackage", .TryShowAsync = [this] { return TryShowBeginnerPackageAsync(); }});
    _orchestrator.Register(
        {.Priority = 30, .Label = "ReachPackage", .TryShowAsync = [this] { return TryShowReachPackageAsync(); }});
    _orchestrator.Register({.Priority = 40, .Label = "FailureStreak", .TryShowAsync = [this] {
                                return TryShowFailureStreakPackageAsync();
                            }});
    _orchestrator.Register(
        {.Priority = 50, .Label = "TimedPackage", .TryShowAsync = [this] { return TryShowTimedPackageAsync(); }});
}

// The common gate of the package offers. The rules test it before they ask a shop for an offer, so
// none is taken while the lobby could not show it.
bool LobbyForcedPopupFlow::CanPushPackage() const
{
    return _isLobbyActive() && _isAllTutorialsCompleted();
}

// The lobby may be left while the offer waits its two frames.
Engine::Task<bool> LobbyForcedPopupFlow::TryShowFirstPurchaseAsync()
{
    if (_firstPurchaseShown || !_isAllTutorialsCompleted())
        co_return false;
    auto firstPurchase = Bound<Contracts::IFirstPurchaseService>();
    if (!firstPurchase || !firstPurchase->IsVisible())
        co_return false;
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    // Asked again because of the two frames above. The shown mark is set only after this, so
    // leaving the lobby during the wait does not use up the offer.
    if (!_isLobbyActive())
        co_return false;
    _firstPurchaseShown = true;
    co_await _uiService->OpenUiAsync<Ui::FirstPurchasePopupPresenter>();
    co_return true;
}

Engine::Task<bool> LobbyForcedPopupFlow::TryShowBeginnerPackageAsync()
{
    auto packages = CanPushPackage() && !_beginnerPackageShown ? Bound<Contracts::IBeginnerPackageService>() : nullptr;
    if (!packages || !packages->HasAnyUnpurchased())
        co_return false;
    // Set before the wait for the popup, so the offer already counts as shown if the opening fails
    // or another pass follows.
    _beginnerPackageShown = true;
    co_await _uiService->OpenUiAsync<Ui::BeginnerPackagePopupPresenter>();
    co_return true;
}

Engine::Task<bool> LobbyForcedPopupFlow::TryShowReachPackageAsync()
{
    auto shop = CanPushPackage() ? Bound<Contracts::ISpecialShopService>() : nullptr;
    const auto packageId = shop ? shop->TryTakeReachForcedPopup() : std::nullopt;
    if (!packageId)
        co_return false;
    co_await _uiService->OpenUiAsync<Ui::ForcedPackagePopupPresenter>(
        Ui::ForcedPackagePopupData::ForPackage(*packageId));
    co_return true;
}

Engine::Task<bool> LobbyForcedPopupFlow::TryShowFailureStreakPackageAsync()
{
    auto shop = CanPushPackage() && !_failureStreakShown ? Bound<Contracts::ISpecialShopService>() : nullptr;
    const auto packageId = shop ? shop->TryTakeFailureStreakForcedPopup() : std::nullopt;
    if (!packageId)
        co_return false;
    // Marked only when there was a package to show; a pass that found none leaves the rule free to
    // ask again later.
    _failureStreakShown = true;
    co_await _uiService->OpenUiAsync<Ui::ForcedPackagePopupPresenter>(
        Ui::ForcedPackagePopupData::ForPackage(*packageId));
    co_return true;
}

Engine::Task<bool> LobbyForcedPopupFlow::TryShowTimedPackageAsync()
{
    auto shop = CanPushPackage() ? Bound<Contracts::ISpecialShopService>() : nullptr;
    const auto entry = shop ? shop->TryTakeLobbyTimedForcedPopup() : std::nullopt;
    if (!entry)
        co_return false;
    co_await _uiService->OpenUiAsync<Ui::ForcedPackagePopupPresenter>(Ui::ForcedPackagePopupData::FromEntry(*entry));
    co_return true;
}

// Also during the first-run tutorials: the one popup that may be forced then.
Engine::Task<bool> LobbyForcedPopupFlow::TryShowExpiredMembershipAsync()
{
    if (!_isLobbyActive())
        co_return false;
    auto boost = Bound<IAdSpeedBoostService>();
    if (!boost || !boost->HasPendingExpiredMembershipPopup())
        co_return false;
    // Consumed before the popup opens, so the pending mark is already gone while this waits, and a
    // later pass does not find it again.
    boost->ConsumeExpiredMembershipPopup();
    co_await _uiService->OpenUiAsync<Ui::MembershipPopupPresenter>();
    co_return true;
}

Engine::Task<bool> LobbyForcedPopupFlow::TryShowLanguageSuggestionAsync()
{
    if (!_isLobbyActive() || !_isAllTutorialsCompleted())
        co_return false;
    auto suggestions = Bound<ILanguageSuggestionService>();
    auto localization = Bound<ILocalizationService>();
    if (!suggestions || !localization)
        co_return false;
    const auto language = suggestions->TryGetSuggestion();
    if (!language)
        co_return false;

    // Kept in a local because the argument below only views its characters; the text has to live
    // until the message has been formatted.
    const auto languageName = localization->Get(LanguageDisplayNames::TranslatedKeyOf(*language));
    const Engine::FormatArg args[] = {std::string_view(languageName)};
    CommonMessagePopupData data;
    data.Title = localization->Get(LocalizationKeys::LanguageSuggestTitle);
    data.Message = localization->Get(LocalizationKeys::LanguageSuggestMessage, args);
    data.ConfirmText = localization->Get(LocalizationKeys::CommonConfirm);
    data.CancelText = localization->Get(LocalizationKeys::CommonCancel);
    data.ShowCancel = true;
    const auto chosen = *language;
    // The answer may come after this method has returned, so both handlers hold the service and
    // the language by value. They use the same language that the message named.
    data.OnConfirm = {this, [suggestions, chosen] { suggestions->Accept(chosen); }};
    data.OnCancel = {this, [suggestions, chosen] { suggestions->Decline(chosen); }};
    co_await _uiService->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
    co_return true;
}

// The entry for a caller that wants to wait for the pass. If one is already running, the task ends
// at once and only asks for another lap.
Engine::Task<> LobbyForcedPopupFlow::RunAsync()
{
    return RunLoopAsync(false);
}

// The task is not awaited, so the caller goes on at once. Outside the lobby the request is
// dropped, not kept for later.
void LobbyForcedPopupFlow::RequestRerun()
{
    if (_isLobbyActive())
        RunLoopAsync(true);
}

// Requests made during a lap are merged: three of them set the same flag and lead to one more lap,
// not three. Such a lap always runs with waitForForeignPopups true, whatever the first call
// passed.
Engine::Task<> LobbyForcedPopupFlow::RunLoopAsync(bool waitForForeignPopups)
{
    if (_running)
    {
        _rerunRequested = true;
        co_return;
    }
    _running = true;
    try
    {
        do
        {
            // Cleared before the lap and not after it, so that a request arriving while the lap
            // runs is still seen by the loop's test.
            _rerunRequested = false;
            co_await _orchestrator.RunAsync(
                _isLobbyActive, [this] { return IsAnyPopupVisibleOverLobby(); }, waitForForeignPopups);
            waitForForeignPopups = true;
        } while (_rerunRequested && _isLobbyActive());
    }
    catch (...)
    {
        // Without this a failed lap would leave the flow marked as running, and each later call
        // would only note a rerun that no loop picks up.
        _running = false;
        _rerunRequested = false;
        throw;
    }
    _running = false;
    _rerunRequested = false;
}

// Counts every visible presenter that is not the lobby's own, including the popups opened by this
// flow. The lobby alone gives false, as does an empty list; the lobby with a membership popup
// gives true.
bool LobbyForcedPopupFlow::IsAnyPopupVisibleOverLobby() const
{
    for (const auto& visible : _uiService->VisiblePresenters())
        if (visible.PresenterType() != Tavrik::Services::TypeKey::Of<Ui::LobbyPresenter>())
            return true;
    return false;
}

} // namespace Quellmark::States
