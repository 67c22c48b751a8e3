/*
 * Runs the Ark lobby screen from opening to closing: it puts up a loading cover, enters the season
 * through the season service and then opens the lobby, the result or the intro panel. OnOpened
 * starts the entry without waiting for it, so the screen can close or open again while the entry
 * is under way; the opening's number and the completion source taken by each run keep such runs
 * apart. OnClosed takes back what OnOpened set up, including the hidden main lobby canvas.
 */
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"

#include "engine/animation/Animator.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/ui/Canvas.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/packages/IArkPackageService.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/ui/lobby/ArkCountdownFormatter.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"
#include "game/modes/ark/ui/lobby/ArkIntroStage.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStage.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyServiceLookup.h"
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/remote/IRemoteConfigService.h"

// The lobby's life and its entry into the season; its panels and its buttons' handlers are beside it.

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<ArkLobbyPresenter> registrar;

constexpr std::string_view MissingViewError = "[Ark] ArkLobbyPresenter 에 ArkLobbyView 참조가 없습니다.";
constexpr std::string_view MissingSeasonError = "[Ark] IArkSeasonService 미해석으로 아크 진입을 중단했다.";
// The main lobby is looked up by this name at run time, so it has to equal the name its presenter
// is registered under; otherwise the lookup finds nothing and the canvas stays as it is.
constexpr std::string_view LobbyPresenterName = "Quellmark.Ui.LobbyPresenter";

} // namespace

// Both sources start out completed, so that a wait on either before the first opening ends at once
// instead of hanging.
ArkLobbyPresenter::ArkLobbyPresenter()
{
    _seasonEntryCompletion.TrySetResult();
    _battleStageSettled.TrySetResult();
}

// The broker was given a pointer to this object, so the subscription must not outlive it. If
// OnClosed has already removed it, the flag makes this call do nothing.
ArkLobbyPresenter::~ArkLobbyPresenter()
{
    StopStatListener();
}

void ArkLobbyPresenter::OnInitialized()
{
    // OnOpened, OnClosed and OnDestroy test this flag before they touch the view, since View() is
    // used without a check of its own.
    _hasView = static_cast<bool>(Owner().GetComponent<ArkLobbyView>());
    if (!_hasView)
    {
        DevLog::LogError(MissingViewError);
        return;
    }
    EnsureServicesResolved();
    HidePanels();
}

// Runs at initialization and again at each opening, so a broker or localization service that was
// missing the first time can still be picked up. The localization pointer is taken out by get()
// and does not keep the service alive.
void ArkLobbyPresenter::EnsureServicesResolved()
{
    ResolveOnce(_progressService);
    ResolveOnce(_slotService);
    ResolveOnce(_patrolService);
    if (!_messageBroker)
        _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    ResolveOnce(_toastService);
}

void ArkLobbyPresenter::ResolveSeasonGroup()
{
    ResolveOnce(_seasonService);
    ResolveOnce(_scheduleService);
    ResolveOnce(_banService);
    ResolveOnce(_packageService);
    ResolveOnce(_gachaService);
    ResolveOnce(_remoteConfig);
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    ResolveOnce(_tutorialSignalService);
    ResolveOnce(_tutorialProgressService);
    ResolveOnce(_tutorialDirectorService);
}

void ArkLobbyPresenter::OnOpened()
{
    if (!_hasView)
        return;
    // An entry still waiting from an earlier opening holds the old number and can tell that it is
    // stale: after a close and a reopening IsOpen() is true again, but 1 no longer equals 2.
    ++_opening;
    EnsureServicesResolved();
    ResolveSeasonGroup();
    _seasonEntryCompletion = Engine::CompletionSource<>();
    View().SetLoading(true);
    HidePanels();
    BindListeners();
    StartStatListener();
    if (const auto& panel = View().PanelView(); panel && panel->CurrencyBar())
        AddBinding(panel->CurrencyBar()->BindUntilUndone(MainInstaller::ResolveOrNull<IArkWalletModel>()));
    SetMainLobbyCanvasVisible(false);
    RunSeasonEntryAsync(_opening);
}

// What the open bound ends with the close by itself.
void ArkLobbyPresenter::OnClosed()
{
    // Comes before the view check and does not depend on the entry, so whoever waits for it is
    // released even while the season service has not answered.
    _seasonEntryCompletion.TrySetResult();
    if (!_hasView)
        return;
    StopStatListener();
    StopIntroPresentation();
    ReleaseIntroStage();
    StopBattleStage();
    SetMainLobbyCanvasVisible(true);
    StopCountdown();
    StopDeck();
    _isClaiming = false;
    _lastEnterResult.reset();
    View().SetLoading(false);
}

void ArkLobbyPresenter::OnDestroy()
{
    // These stops are repeated from OnClosed for a destroy that comes without a close before it.
    // The presentation is stopped before its stage is released.
    if (_hasView)
    {
        StopIntroPresentation();
        ReleaseIntroStage();
        StopBattleStage();
    }
    StopCountdown();
    UiPresenter::OnDestroy();
}

void ArkLobbyPresenter::HidePanels()
{
    auto& view = View();
    view.SetPanelActive(false);
    view.SetIntroActive(false);
    view.SetResultActive(false);
    view.SetSkipButtonActive(false);
}

void ArkLobbyPresenter::StartStatListener()
{
    // Without a broker the flag stays false, so the next opening tries again; once it is set, a
    // second call adds no second subscription.
    if (_statSubscribed || !_messageBroker)
        return;
    _messageBroker->Subscribe<ArkStatUpgradedMessage>({this, &ArkLobbyPresenter::OnStatUpgraded});
    _statSubscribed = true;
}

void ArkLobbyPresenter::StopStatListener()
{
    if (!_statSubscribed)
        return;
    _statSubscribed = false;
    if (_messageBroker)
        _messageBroker->Unsubscribe<ArkStatUpgradedMessage>(this);
}

// An upgrade bought from the lobby shows its tech power on the panel at once.
void ArkLobbyPresenter::OnStatUpgraded(const ArkStatUpgradedMessage&)
{
    if (!IsOpen())
        return;
    if (const auto& panel = View().PanelView())
    {
        // The total is read from the service, not from the message; without the service the panel
        // shows 0.
        const auto stats = MainInstaller::ResolveOrNull<Modes::IArkStatService>();
        panel->SetTechPower(stats ? stats->TechPower() : 0);
    }
}

void ArkLobbyPresenter::BindListeners()
{
    auto& view = View();
    if (const auto& panel = view.PanelView())
    {
        Bind(panel->StartButton(), {this, &ArkLobbyPresenter::OnStartClicked});
        Bind(panel->GoToLobbyButton(), {this, &ArkLobbyPresenter::OnCloseClicked});
        Bind(panel->RuleButton(), {this, &ArkLobbyPresenter::OnRuleClicked});
        Bind(panel->RewardListButton(), {this, &ArkLobbyPresenter::OnRewardListClicked});
        Bind(panel->StageInfoButton(), {this, &ArkLobbyPresenter::OnStageInfoClicked});
        Bind(panel->AttackPowerButton(), {this, &ArkLobbyPresenter::OnAttackPowerClicked});
        Bind(panel->RankingButton(), {this, &ArkLobbyPresenter::OnLobbyRankingClicked});
        Bind(panel->ShopButton(), {this, &ArkLobbyPresenter::OnShopClicked});
        Bind(panel->PatrolButton(), {this, &ArkLobbyPresenter::OnPatrolClicked});
    }
    if (const auto& intro = view.IntroPanelView())
    {
        Bind(intro->RuleButton(), {this, &ArkLobbyPresenter::OnRuleClicked});
        Bind(intro->RewardListButton(), {this, &ArkLobbyPresenter::OnRewardListClicked});
        Bind(intro->RankingButton(), {this, &ArkLobbyPresenter::OnIntroRankingClicked});
        Bind(intro->EnterButton(), {this, &ArkLobbyPresenter::OnIntroEnterClicked});
        Bind(intro->BackButton(), {this, &ArkLobbyPresenter::OnIntroBackClicked});
    }
    if (const auto& result = view.ResultPanelView())
    {
        Bind(result->ClaimButton(), {this, &ArkLobbyPresenter::OnClaimButtonClicked});
        Bind(result->RankingButton(), {this, &ArkLobbyPresenter::OnResultRankingClicked});
    }
    Bind(view.SkipButton(), {this, &ArkLobbyPresenter::OnIntroSkipClicked});
    // The animation's events reach the lobby for its whole life.
    if (!_animatorHeard && view.IntroAnimator())
    {
        // Added once under the flag, as another add at each opening would have one event handled
        // several times.
        view.IntroAnimator()->Events().Add({this, &ArkLobbyPresenter::OnIntroAnimationEvent});
        _animatorHeard = true;
    }
}

// The main lobby draws nothing under the Ark lobby; with no main lobby loaded there is nothing to hide.
void ArkLobbyPresenter::SetMainLobbyCanvasVisible(bool visible)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    const auto lobby = Tavrik::UiService::PresenterTypes::Find(LobbyPresenterName);
    if (!ui || !lobby)
        return;
    Tavrik::UiService::PresenterHandle presenter;
    try
    {
        presenter = ui->GetUi(*lobby);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return;
    }
    auto* main = presenter.TryGet();
    if (!main)
        return;
    auto canvas = main->Owner().GetComponent<Engine::Ui::Canvas>();
    if (!canvas)
        canvas = main->Owner().GetComponentInChildren<Engine::Ui::Canvas>(true);
    if (canvas && canvas->IsEnabled() != visible)
        canvas->SetEnabled(visible);
}

bool ArkLobbyPresenter::IsAlive() const
{
    return !DestroyToken().IsCancellationRequested();
}

Engine::Task<> ArkLobbyPresenter::RunSeasonEntryAsync(std::uint64_t opening)
{
    // Taken at the start because a later opening puts a new source into the member; a late end of
    // this run then completes its own source and not the newer one.
    auto completion = _seasonEntryCompletion;
    try
    {
        co_await RunSeasonEntryCoreAsync(opening);
    }
    catch (const Engine::CancelledError&)
    {
        // A cancelled entry ends quietly, with no log and no touch of the view, but those who wait
        // for it are still released.
        completion.TrySetResult();
        co_return;
    }
    catch (const std::exception& error)
    {
        // A failed entry must not leave the cover up over a screen that shows nothing.
        DevLog::LogError(std::string(LogTag) + " season entry failed: " + error.what());
        // Only the entry of the current opening may change the view or leave; a stale one would
        // close the screen that was opened after it.
        if (IsAlive() && IsOpen() && opening == _opening)
        {
            View().SetLoading(false);
            if (!View().IsAnyPanelShown())
                Leave();
        }
    }
    completion.TrySetResult();
}

Engine::Task<> ArkLobbyPresenter::RunSeasonEntryCoreAsync(std::uint64_t opening)
{
    if (_remoteConfig && _remoteConfig->ArkForceClose())
    {
        ShowToast(LocalizationKeys::ToastArkMaintenance);
        Leave();
        co_return;
    }
    if (!_seasonService)
    {
        DevLog::LogError(MissingSeasonError);
        ShowToast(LocalizationKeys::ToastArkEnterFailed);
        Leave();
        co_return;
    }
    // The wait is given only the destroy token, so a close does not cancel it. The state has to be
    // tested again on resuming, before the result is stored or a panel opened.
    auto result = co_await _seasonService->EnterSeasonAsync(DestroyToken());
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    if (!result.IsSuccess)
    {
        View().SetLoading(false);
        Leave();
        co_return;
    }
    _lastEnterResult = result;
    if (_packageService)
        _packageService->RefreshState();
    const auto maxCleared = _progressService ? _progressService->MaxClearedStage() : 0;
    // In a running season that is not new, a cleared stage or an earlier lobby entry leads
    // straight to the lobby panel, even with a reward pending. Otherwise the reward decides: with
    // one the result opens, without one the intro. So 3 cleared stages give the lobby, while a new
    // season with a reward waiting gives the result. Outside the schedule the lobby panel is not
    // opened, and the reward alone decides.
    if (result.IsScheduleActive)
    {
        if (!result.IsNewSeason && (maxCleared > 0 || _seasonService->HasEnteredLobbyThisSeason()))
            co_await OpenLobbyPanelAsync();
        else if (result.HasPendingReward)
            co_await OpenResultPanelAsync();
        else
            co_await OpenIntroPanelAsync(true);
    }
    else if (result.HasPendingReward)
        co_await OpenResultPanelAsync();
    else
        co_await OpenIntroPanelAsync(false);
}

Engine::Task<> ArkLobbyPresenter::HideLoadingAfterFramesAsync()
{
    for (int i = 0; i < LoadingHideDelayFrames; ++i)
        co_await Engine::EndOfFrame(DestroyToken());
    if (IsAlive())
        View().SetLoading(false);
}

void ArkLobbyPresenter::StartCountdown()
{
    // The old loop is cancelled first, so that two do not run side by side. The link to the
    // destroy token ends the loop even if StopCountdown is not called.
    StopCountdown();
    _countdownCts = Engine::CancellationSource::Linked({DestroyToken()});
    CountdownLoopAsync(_countdownCts->Token());
}

void ArkLobbyPresenter::StopCountdown()
{
    // Dropping the source alone would not tell the loop to end, since it holds its own token; the
    // cancel has to come before the reset.
    if (_countdownCts)
        _countdownCts->Cancel();
    _countdownCts.reset();
}

Engine::Task<> ArkLobbyPresenter::CountdownLoopAsync(Engine::CancellationToken token)
{
    while (!token.IsCancellationRequested() && _scheduleService)
    {
        // Refreshing before the wait puts the text up at once instead of after the first poll
        // interval.
        RefreshCountdowns();
        try
        {
            co_await Engine::RealDelay(CountdownPollSeconds, token);
        }
        catch (const Engine::CancelledError&)
        {
            co_return;
        }
    }
}

void ArkLobbyPresenter::RefreshCountdowns()
{
    if (!_scheduleService)
        return;
    auto& view = View();
    if (view.IsIntroShown())
    {
        // Before the start the intro counts down to it, so with two hours to go it shows two
        // hours; at zero or below it shows the time remaining instead. IsIntroShown must imply
        // that the panel view exists, as its handle is not tested again.
        const auto untilStart = _scheduleService->GetTimeUntilStart();
        view.IntroPanelView()->SetCountdown(ArkCountdownFormatter::Format(
            _localization, untilStart.Ticks() > 0 ? untilStart : _scheduleService->GetTimeRemaining()));
    }
    if (view.IsPanelShown())
        view.PanelView()->SetSeasonCountdown(
            ArkCountdownFormatter::FormatSeasonRemaining(_localization, _scheduleService));
}

std::string ArkLobbyPresenter::Localize(std::string_view key) const
{
    // Without localization the key itself serves as the text, so a toast still says something.
    return _localization ? _localization->Get(key) : std::string(key);
}

void ArkLobbyPresenter::ShowToast(std::string_view key) const
{
    if (_toastService)
        _toastService->Show(Localize(key), ToastDuration);
}

} // namespace Quellmark::Ui
