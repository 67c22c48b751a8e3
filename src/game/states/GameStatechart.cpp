/*
 * Drives the game from boot through title, lobby and battle to the game over, and back.
 * BuildStatechart declares the screens, with waiting states between them that fade and load
 * scenes; BuildGamePlayRegion nests the battle's loop of spawning and fighting. The battle's
 * broker messages reach the handlers here, which turn them into triggers, while the states'
 * entries start waves and call the gameplay and game over flows. Handlers and entries share a few
 * flags, and a flag that an entry reads has to be written before the trigger that leads to it.
 */
#include "game/states/GameStatechart.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/statechart/Statechart.h"
#include "framework/ui/IUiService.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IScreenFaderService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameSceneService.h"
#include "game/contracts/flow/IPoolInitializer.h"
#include "game/contracts/modes/ILuckyMinionQuestService.h"
#include "game/contracts/modes/ILuckyMinionShopService.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/contracts/quests/IDailyQuestService.h"
#include "game/contracts/quests/INewbieTrainingService.h"
#include "game/contracts/shop/ICouponService.h"
#include "game/contracts/shop/IShopService.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/meta/account/IAccountService.h"
#include "game/meta/mail/MailService.h"
#include "game/meta/notices/INoticeService.h"
#include "game/meta/profile/ProfileService.h"
#include "game/modes/tutorial/TutorialRunMode.h"
#include "game/platform/DevLog.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/states/FlowSupport.h"
#include "game/states/GameOverFlow.h"
#include "game/states/GameplaySessionFlow.h"
#include "game/states/LobbyForcedPopupFlow.h"
#include "game/states/RunModes.h"
#include "game/ui/lobby/frame/LobbyPresenter.h"
#include "game/ui/lobby/title/TitlePresenter.h"

#include <fmt/format.h>

namespace Quellmark::States {

using Contracts::GameEvents;
using Tavrik::StatechartMachine::IStateFactory;
using Tavrik::StatechartMachine::IWaitActivity;

std::shared_ptr<GameStatechart> GameStatechart::Create(Services services)
{
    // Building is a second step, so the callbacks that capture this are handed out when a
    // shared_ptr already owns the chart.
    std::shared_ptr<GameStatechart> chart(new GameStatechart(std::move(services)));
    chart->Build();
    return chart;
}

GameStatechart::GameStatechart(Services services)
    : _services(std::move(services))
{}

GameStatechart::~GameStatechart() = default;

void GameStatechart::Build()
{
    // Filled in before the flows are made: both receive a copy of the pointer, and GameOverFlow
    // throws when it is null.
    if (!_services.Modes)
        _services.Modes = CreateRunModes({_services.TutorialProgress, _services.TutorialDirector});
    // Handed over as callbacks, so the flow reads the lobby flag and the tutorial progress as they
    // are when it asks, not as they were at build time.
    _forcedPopupFlow = std::make_shared<LobbyForcedPopupFlow>(
        _services.Ui, [this] { return _isLobbyActive; }, [this] { return IsAllTutorialsCompleted(); });
    _gameplayFlow = std::make_shared<GameplaySessionFlow>(GameplaySessionFlow::Services{
        .Configs = _services.Configs,
        .GameSession = _services.GameSession,
        .Ui = _services.Ui,
        .Audio = _services.Audio,
        .Wave = _services.Wave,
        .Skill = _services.Skill,
        .Unit = _services.Unit,
        .Bounty = _services.Bounty,
        .DailyQuest = _services.DailyQuest,
        .ActionBarVisibility = _services.ActionBarVisibility,
        .TutorialDirector = _services.TutorialDirector,
        .IsTutorialAPending = [this] { return IsTutorialAPending(); },
        .Catalog = _services.Catalog,
        .Modes = _services.Modes,
    });
    // The highest wave is read through a callback because it changes during the run. It is put
    // back to 0 at the next battle's entry, not at the exit, so it still holds the run's value
    // when the game over settles.
    _gameOverFlow = std::make_shared<GameOverFlow>(GameOverFlow::Services{
        .GameSession = _services.GameSession,
        .MessageBroker = _services.MessageBroker,
        .Ui = _services.Ui,
        .Audio = _services.Audio,
        .Wave = _services.Wave,
        .Bounty = _services.Bounty,
        .DailyQuest = _services.DailyQuest,
        .StageReward = _services.StageReward,
        .TutorialProgress = _services.TutorialProgress,
        .Analytics = _services.Analytics,
        .Configs = _services.Configs,
        .RunHighestWave = [this] { return _runHighestWave; },
        .Modes = _services.Modes,
    });
    // Made after both flows, since the entry and exit actions it wires call into them without a
    // null test.
    _statechart = std::make_shared<Tavrik::StatechartMachine::Statechart>(
        [this](IStateFactory& factory) { BuildStatechart(factory); });
}

void GameStatechart::BuildStatechart(IStateFactory& f)
{
    // Each state is created before the first transition is declared, because the transitions name
    // their targets by these pointers and some lead back, as the way from the game over to the
    // lobby does.
    auto initial = f.Initial("RootInitial");
    auto boot = f.TaskWait("BootState");
    auto title = f.State("TitleState");
    auto titleToLobby = f.TaskWait("TransitionTitleToLobbyState");
    auto titleToTutorial = f.TaskWait("TransitionTitleToTutorialState");
    auto lobby = f.State("LobbyState");
    auto toGame = f.TaskWait("TransitionToGameState");
    auto gamePlay = f.Nest("GamePlayState");
    auto gameOver = f.State("GameOverState");
    auto toLobby = f.TaskWait("TransitionToLobbyState");
    auto toNextGame = f.TaskWait("TransitionToNextGameState");

    initial->Transition().Target(boot);
    // A task wait moves on to its target when its coroutine ends, so the target's entry finds the
    // fades and loads of the move already done.
    boot->WaitingFor({this, &GameStatechart::BootAsync}, "BootAsync").Target(title);
    title->OnEnter({this, &GameStatechart::OnTitleEnter});
    title->Event(GameEvents::TitleCompleted).Target(titleToLobby);
    title->Event(GameEvents::StartTutorial).Target(titleToTutorial);
    titleToLobby->WaitingFor({this, &GameStatechart::TransitionTitleToLobbyAsync}, "TransitionTitleToLobbyAsync")
        .Target(lobby);
    // The tutorial goes from the title straight into the battle. The lobby's entry, with its
    // checks and presentation, is first met after that run.
    titleToTutorial
        ->WaitingFor({this, &GameStatechart::TransitionTitleToTutorialAsync}, "TransitionTitleToTutorialAsync")
        .Target(gamePlay);
    lobby->OnEnter({this, &GameStatechart::OnLobbyEnter});
    lobby->OnExit({this, &GameStatechart::OnLobbyExit});
    lobby->Event(GameEvents::GameStartRequested).Target(toGame);
    toGame->WaitingFor({this, &GameStatechart::TransitionToGameAsync}, "TransitionToGameAsync").Target(gamePlay);

    gamePlay->OnEnter({this, &GameStatechart::OnGamePlayEnter});
    gamePlay->OnExit({this, &GameStatechart::OnGamePlayExit});
    // The region has no final state: the battle is left only through its leave state.
    gamePlay->Nest({[this, gameOver](IStateFactory& region) { BuildGamePlayRegion(region, gameOver); }, true, true});

    gameOver->OnEnter({this, &GameStatechart::OnGameOverEnter});
    gameOver->Event(GameEvents::ReturnToLobby).Target(toLobby);
    // Starting again from the game over skips the lobby, and takes its own move because the old
    // game scene has to go before the new one loads.
    gameOver->Event(GameEvents::GameStartRequested).Target(toNextGame);
    toLobby->WaitingFor({this, &GameStatechart::TransitionToLobbyAsync}, "TransitionToLobbyAsync").Target(lobby);
    toNextGame->WaitingFor({this, &GameStatechart::TransitionToNextGameAsync}, "TransitionToNextGameAsync")
        .Target(gamePlay);
}

// The battle's inner loop: spawning, fighting, then spawning again for the next wave, until one of
// three events ends the run. The outer game over state is passed in because the leave state
// targets it from inside the region.
void GameStatechart::BuildGamePlayRegion(IStateFactory& r,
                                         const std::shared_ptr<Tavrik::StatechartMachine::IState>& gameOver)
{
    auto initial = r.Initial("GamePlayInitial");
    auto spawning = r.Wait("SpawningState");
    auto fighting = r.State("FightingState");
    auto leave = r.Leave("LeaveToGameOver");

    initial->Transition().Target(spawning);
    spawning->OnEnter({this, &GameStatechart::OnSpawningEnter});
    // The wait ends when OnWavePhaseChanged completes the kept activity, on the message that the
    // phase became Fighting.
    spawning->WaitingFor({this, &GameStatechart::KeepSpawningActivity}, "KeepSpawningActivity").Target(fighting);
    // The three endings are accepted here as well as in the fighting state, since the player can
    // die while a wave is still coming in. AllEnemiesDead is left out: a field emptied during
    // spawning must not start the next wave.
    spawning->Event(GameEvents::PlayerDied).Target(leave);
    spawning->Event(GameEvents::TutorialACleared).Target(leave);
    spawning->Event(GameEvents::StageCleared).Target(leave);
    fighting->OnEnter({this, &GameStatechart::OnFightingEnter});
    fighting->Event(GameEvents::AllEnemiesDead).Target(spawning);
    fighting->Event(GameEvents::PlayerDied).Target(leave);
    fighting->Event(GameEvents::TutorialACleared).Target(leave);
    fighting->Event(GameEvents::StageCleared).Target(leave);
    leave->Transition().Target(gameOver);
}

// The chart's operations.

void GameStatechart::Run()
{
    // The flag keeps a second Run from registering the handlers twice. They are registered before
    // the chart runs, so messages published by its first entries are heard.
    if (!_subscribed)
    {
        auto& broker = *_services.MessageBroker;
        broker.Subscribe<PlayerDiedMessage>({this, &GameStatechart::OnPlayerDied});
        broker.Subscribe<EnemyDiedMessage>({this, &GameStatechart::OnEnemyDied});
        broker.Subscribe<WavePhaseChangedMessage>({this, &GameStatechart::OnWavePhaseChanged});
        broker.Subscribe<LobbyForcedPopupPendingMessage>({this, &GameStatechart::OnLobbyForcedPopupPending});
        _subscribed = true;
    }
    _statechart->Run();
}

void GameStatechart::Pause()
{
    _statechart->Pause();
}

void GameStatechart::Reset()
{
    // Clearing the flag lets a later Run subscribe again, and makes a repeated Reset skip the
    // broker, which Dispose has let go by then.
    if (_subscribed)
    {
        auto& broker = *_services.MessageBroker;
        broker.Unsubscribe<PlayerDiedMessage>(this);
        broker.Unsubscribe<EnemyDiedMessage>(this);
        broker.Unsubscribe<WavePhaseChangedMessage>(this);
        broker.Unsubscribe<LobbyForcedPopupPendingMessage>(this);
        _subscribed = false;
    }
    _statechart->Reset();
}

void GameStatechart::Dispose()
{
    // Comes first because unsubscribing still needs the broker held in _services, which the last
    // line empties. The flows hold copies of the services, so each is disposed on its own.
    Reset();
    if (_gameplayFlow)
        _gameplayFlow->Dispose();
    if (_gameOverFlow)
        _gameOverFlow->Dispose();
    _forcedPopupFlow.reset();
    _spawningActivity.reset();
    _services = {};
}

void GameStatechart::Trigger(const Tavrik::StatechartMachine::IStatechartEvent& event)
{
    _statechart->Trigger(event);
}

void GameStatechart::TriggerDefeat()
{
    // Written before the trigger, because the game over's entry reads it and may run inside the
    // Trigger call.
    _isGameOverCleared = false;
    Trigger(GameEvents::PlayerDied);
}

void GameStatechart::TriggerStageClear()
{
    _isGameOverCleared = true;
    Trigger(GameEvents::StageCleared);
}

// The tutorials.

bool GameStatechart::IsTutorialAPending() const
{
    return Modes::TutorialRunMode::IsTutorialAPending(_services.TutorialProgress.get(),
                                                      _services.TutorialDirector.get());
}

bool GameStatechart::IsTutorialBGachaPending() const
{
    // The tutorials form a chain: this one waits for the first to be cleared, and the unit
    // tutorial waits for this one. At most one of the two is therefore pending at a time. Without
    // the progress or the director neither is.
    const auto& progress = _services.TutorialProgress;
    return progress && _services.TutorialDirector && progress->IsCompleted(TutorialAClearedFlag) &&
           !progress->IsCompleted(TutorialBGachaClearedFlag);
}

bool GameStatechart::IsTutorialBUnitPending() const
{
    const auto& progress = _services.TutorialProgress;
    return progress && _services.TutorialDirector && progress->IsCompleted(TutorialBGachaClearedFlag) &&
           !progress->IsCompleted(TutorialBUnitClearedFlag);
}

bool GameStatechart::IsAllTutorialsCompleted() const
{
    // Without the progress service the answer is false, so missing progress counts as tutorials
    // still to do.
    const auto& progress = _services.TutorialProgress;
    return progress && progress->IsCompleted(TutorialAClearedFlag) &&
           progress->IsCompleted(TutorialBGachaClearedFlag) && progress->IsCompleted(TutorialBUnitClearedFlag);
}

// The states' actions.

void GameStatechart::OnTitleEnter()
{
    if (_services.Analytics)
        _services.Analytics->LogFirstLoading();
}

void GameStatechart::OnGamePlayEnter()
{
    // What the last run left is cleared before the flow sets up the new one. A held end of wave
    // carried over would otherwise end the new run's first wave as soon as its fighting began.
    _isGameOverCleared = false;
    _tutorialAClearTriggerPending = false;
    _endOfWaveHeld = false;
    _runHighestWave = 0;
    _gameplayFlow->Enter();
}

void GameStatechart::OnGamePlayExit()
{
    _gameplayFlow->Exit();
}

void GameStatechart::OnSpawningEnter()
{
    // Back from "FightingState" the wave is over and the next one starts; the run's first entry finds
    // the phase put back to None by the run's set-up.
    if (!_services.Wave)
        return;
    // The phase tells the two ways in apart: after a fight the wave is advanced before it is
    // started, while the run's first entry starts the current wave without skipping it.
    if (_services.GameSession->Wave().Phase.Value() == GamePhase::Fighting)
        _services.Wave->AdvanceWave();
    _services.Wave->StartWave();
}

void GameStatechart::KeepSpawningActivity(std::shared_ptr<IWaitActivity> activity)
{
    // Kept until the phase message completes it. If a run ended during spawning, the activity it
    // left is replaced here at the next spawning.
    _spawningActivity = std::move(activity);
}

void GameStatechart::OnFightingEnter()
{
    // The chart still counts "SpawningState" as current while this entry runs, so a trigger raised now
    // would reach it and enter "FightingState" again without end. The end of the wave is held and
    // delivered once the entry is over.
    if (IsNobodyAlive())
        _endOfWaveHeld = true;
}

void GameStatechart::OnGameOverEnter()
{
    // The flag was set by whichever trigger ended the run; the flow receives it by value, so a
    // later run's reset does not reach a settlement still going on.
    _gameOverFlow->Enter(_isGameOverCleared);
}

// The battle's messages.

void GameStatechart::OnPlayerDied(const PlayerDiedMessage&)
{
    TriggerDefeat();
}

void GameStatechart::OnEnemyDied(const EnemyDiedMessage&)
{
    // The phase test matters while a wave is coming in. If the first enemy dies before the second
    // appears, both counts are 0 though the wave has hardly begun; that moment is passed over, and
    // OnFightingEnter looks at the counts again.
    if (IsNobodyAlive() && _services.GameSession->Wave().Phase.Value() == GamePhase::Fighting)
        TriggerEndOfWave();
}

void GameStatechart::OnWavePhaseChanged(const WavePhaseChangedMessage& message)
{
    // Taken from each phase change, before the early return, so waves count from their earliest
    // message. Indices 1, 2, 3 and then a rewind to 1 leave 3.
    _runHighestWave = std::max(_runHighestWave, message.WaveIndex);
    if (message.NewPhase != GamePhase::Fighting)
        return;
    // The pointer is emptied before Complete, so a message arriving during the call, or a second
    // one for the same wave, finds nothing to complete.
    if (auto activity = std::exchange(_spawningActivity, nullptr))
        activity->Complete();
    // Has to follow Complete: that call leads into OnFightingEnter, which may hold an end of wave
    // for delivery here. The exchange delivers it once.
    if (std::exchange(_endOfWaveHeld, false))
        TriggerEndOfWave();
}

void GameStatechart::OnLobbyForcedPopupPending(const LobbyForcedPopupPendingMessage&)
{
    _forcedPopupFlow->RequestRerun();
}

bool GameStatechart::IsNobodyAlive() const
{
    // Enemies and bosses are counted apart, so a living boss keeps the wave open after the last
    // ordinary enemy. A count below 0 is taken as none.
    const auto& wave = _services.GameSession->Wave();
    return wave.EnemiesAlive.Value() <= 0 && wave.BossesAlive.Value() <= 0;
}

void GameStatechart::TriggerEndOfWave()
{
    // The order decides which ending wins: the tutorial's clear, then the stage's, and the next
    // wave when neither applies. The short circuit means one call takes a single path.
    if (TryTriggerTutorialACleared() || TryTriggerStageCleared())
        return;
    Trigger(GameEvents::AllEnemiesDead);
}

bool GameStatechart::TryTriggerTutorialACleared()
{
    if (_services.GameSession->Wave().CurrentStageId.Value() != TutorialAStageId)
        return false;
    // The answer is true for the tutorial's stage even when a clear is already waiting, so the
    // caller does not start another wave meanwhile. The flag is set before the task starts, which
    // keeps a second task from starting beside it.
    if (!_tutorialAClearTriggerPending)
    {
        _tutorialAClearTriggerPending = true;
        TriggerTutorialAClearedAfterSequenceAsync();
    }
    return true;
}

bool GameStatechart::TryTriggerStageCleared()
{
    // Without the wave service a stage cannot be found cleared, and the caller falls through to
    // the next wave.
    if (!_services.Wave || !_services.Wave->IsStageCleared())
        return false;
    _isGameOverCleared = true;
    Trigger(GameEvents::StageCleared);
    return true;
}

Engine::Task<> GameStatechart::TriggerTutorialAClearedAfterSequenceAsync()
{
    try
    {
        // Even without a director the clear comes a frame later, outside the message that reported
        // the last death. With one, it also waits until the tutorial's sequence is no longer the
        // current one, so the game over does not cut it off.
        co_await Engine::NextFrame();
        if (auto director = _services.TutorialDirector)
            co_await Engine::WaitUntil([director] { return director->CurrentSequenceId() != TutorialASequenceId; });
    }
    catch (...)
    {
        // A failed wait is logged and the clear still follows; otherwise the tutorial would have
        // no enemies left and no way to end.
        DevLog::LogError(
            fmt::format("[TutorialA] Deferred clear trigger failed: {}", Engine::DescribeCurrentFailure()));
    }
    _tutorialAClearTriggerPending = false;
    // The session may have moved to another stage during the wait, and a late clear must not end
    // that run.
    if (_services.GameSession->Wave().CurrentStageId.Value() == TutorialAStageId)
    {
        _isGameOverCleared = true;
        Trigger(GameEvents::TutorialACleared);
    }
}

// The moves between the screens.

Engine::Task<> GameStatechart::BootAsync()
{
    co_await Engine::NextFrame();
}

Engine::Task<> GameStatechart::FadeOutAsync()
{
    // Without a fader the task ends at once, so the moves between screens work the same, just
    // without the fade.
    if (_services.ScreenFader)
        co_await _services.ScreenFader->FadeOutAsync();
}

Engine::Task<> GameStatechart::FadeInAsync()
{
    if (_services.ScreenFader)
        co_await _services.ScreenFader->FadeInAsync();
}

Engine::Task<> GameStatechart::InitializePoolsAsync()
{
    if (_services.PoolInitializer)
        co_await _services.PoolInitializer->InitializePoolsIfNeededAsync();
}

void GameStatechart::CloseTitle()
{
    _services.Ui->CloseUi<Ui::TitlePresenter>(true);
}

Engine::Task<> GameStatechart::TransitionTitleToLobbyAsync()
{
    // The title is closed and the lobby built behind the fade. LoadLobbyAsync catches its own
    // failures, so the fade in is reached even when loading throws.
    co_await FadeOutAsync();
    CloseTitle();
    co_await LoadLobbyAsync();
    co_await FadeInAsync();
}

Engine::Task<> GameStatechart::TransitionTitleToTutorialAsync()
{
    co_await FadeOutAsync();
    CloseTitle();
    // Pools and scene load side by side, and both are waited for, because the battle's entry
    // follows as soon as this move ends.
    co_await Engine::WhenAll(InitializePoolsAsync(), _services.GameScene->LoadGameSceneAsync());
    co_await FadeInAsync();
}

Engine::Task<> GameStatechart::TransitionToGameAsync()
{
    co_await FadeOutAsync();
    co_await Engine::WhenAll(InitializePoolsAsync(), _services.GameScene->UnloadLobbySceneAsync(),
                             _services.GameScene->LoadGameSceneAsync());
    // The lobby's screens are closed after the scenes have changed and before the fade in, so
    // their removal stays behind the fade.
    CloseAllOutgameUi();
    co_await FadeInAsync();
}

Engine::Task<> GameStatechart::TransitionToLobbyAsync()
{
    co_await Engine::WhenAll(FadeOutAsync(), _services.GameScene->UnloadGameSceneAsync());
    co_await LoadLobbyAsync();
    // The run's mode is let go once the way back has taken it to its own lobby, over which the lobby's
    // entry skips its presentation once.
    if (auto modes = _services.Modes)
    {
        // The mode is asked while it is still current, before EndRun. The flag is set before this
        // task ends because the lobby's entry, which takes it, comes right after.
        if (co_await modes->Current().ReturnToLobbyAsync())
            _skipLobbyEntryPresentation = true;
        modes->EndRun();
    }
    co_await FadeInAsync();
}

Engine::Task<> GameStatechart::TransitionToNextGameAsync()
{
    // The old game scene is fully unloaded before the new one is loaded, unlike the way from the
    // lobby, where two different scenes change at once. EndRun is not called here, so the run's
    // mode is kept for the next game.
    co_await Engine::WhenAll(FadeOutAsync(), _services.GameScene->UnloadGameSceneAsync());
    CloseAllOutgameUi();
    co_await Engine::WhenAll(InitializePoolsAsync(), _services.GameScene->LoadGameSceneAsync());
    co_await FadeInAsync();
}

Engine::Task<> GameStatechart::LoadLobbyAsync()
{
    try
    {
        // A scene that fails to load skips the screen, the music and the warm-up together. The
        // warm-up is waited for, so it is over before the callers fade in.
        co_await _services.GameScene->LoadLobbySceneAsync();
        auto lobby = co_await _services.Ui->OpenUiAsync<Ui::LobbyPresenter>();
        if (_services.Audio)
            _services.Audio->PlayBgm(std::string(AudioIds::Bgm_Lobby), 0.5f);
        if (lobby)
            co_await lobby->WarmupAsync();
    }
    catch (...)
    {
        DevLog::LogError(fmt::format("[State] LoadLobby async failed: {}", Engine::DescribeCurrentFailure()));
    }
}

void GameStatechart::CloseAllOutgameUi()
{
    auto& ui = *_services.Ui;
    // The list is read afresh on each pass, since closing a screen changes it, and the last entry
    // goes first. The loop ends because each close takes its screen off the visible list; one that
    // stayed visible would keep it running.
    while (!ui.VisiblePresenters().empty())
    {
        const auto top = ui.VisiblePresenters().back();
        ui.CloseUi(top.PresenterType(), top.InstanceAddress(), false);
    }
}

// The lobby's entry and exit.

void GameStatechart::OnLobbyEnter()
{
    // Set before anything below starts, because the forced popup flow asks for it through its
    // callback.
    _isLobbyActive = true;
    RunLobbyEntryChecks();
    RefreshMailRedDotAsync();
    FinishPendingRunModeWorkAsync();
    FinishPendingCouponAsync();
    FinishPendingNicknameAsync();
    FinishPendingLinkAsync();
    RefreshNoticeRedDotAsync();
    // The skip is used up here, so the next entry presents as usual. It covers the presentation
    // alone: the checks and the pending work above have already been started.
    if (std::exchange(_skipLobbyEntryPresentation, false))
        return;
    RunLobbyEntryPresentationAsync();
}

void GameStatechart::RunLobbyEntryChecks()
{
    // Each check is skipped when its service is not bound. They run to their end before the entry
    // starts its tasks, so the daily resets come before the presentation.
    if (auto time = Bound<IGameTimeService>())
        time->RefreshSpeedLimit();
    if (auto training = Bound<Contracts::INewbieTrainingService>())
        training->CheckDayChange();
    if (auto cosmetics = Bound<Contracts::IProfileCosmeticService>())
        cosmetics->SweepExpiredFrameEffects();
    if (auto specialShop = Bound<Contracts::ISpecialShopService>())
        specialShop->RefreshPeriodicFreeRedDots();
    if (auto shop = Bound<Contracts::IShopService>())
        shop->CheckDailyReset();
    if (auto quests = Bound<Contracts::IDailyQuestService>())
        quests->CheckReset();
    if (auto luckyMinionShop = Bound<Contracts::ILuckyMinionShopService>())
        luckyMinionShop->CheckDailyReset();
    if (auto luckyMinionQuests = Bound<Contracts::ILuckyMinionQuestService>())
        luckyMinionQuests->CheckDailyReset();
}

Engine::Task<> GameStatechart::RefreshMailRedDotAsync()
{
    // The answer is not used here; the call is made for what it refreshes.
    if (auto mail = Bound<IMailService>())
        co_await mail->HasUnreadMailAsync({});
}

// What a mode's services left pending when a game was killed is finished at each lobby entry, so the
// first after the next start pays it, without the mode's own lobby.
Engine::Task<> GameStatechart::FinishPendingRunModeWorkAsync()
{
    if (auto modes = _services.Modes)
        co_await modes->FinishPendingAsync();
}

// A coupon use whose answer was lost, or whose game was killed, is sent again and granted at the next entry.
Engine::Task<> GameStatechart::FinishPendingCouponAsync()
{
    if (auto coupons = Bound<Contracts::ICouponService>())
        co_await coupons->FinishPendingAsync();
}

// So is a nickname change, and a link to a platform account.
Engine::Task<> GameStatechart::FinishPendingNicknameAsync()
{
    if (auto profile = Bound<IProfileService>())
        co_await profile->FinishPendingAsync();
}

Engine::Task<> GameStatechart::FinishPendingLinkAsync()
{
    if (auto account = Bound<IAccountService>())
        co_await account->FinishPendingLinkAsync({});
}

Engine::Task<> GameStatechart::RefreshNoticeRedDotAsync()
{
    if (auto notices = Bound<INoticeService>())
        co_await notices->GetNoticeListAsync(false, {});
}

Engine::Task<> GameStatechart::RunLobbyEntryPresentationAsync()
{
    // The review prompt is waited for, so nothing else appears over it. The tutorial is then
    // started without a wait and runs beside the notices, while the forced popups wait until the
    // notices are done.
    if (auto review = Bound<IReviewPromptService>())
        co_await review->TryShowAsync(ReviewPromptTrigger::Lobby);
    TryStartLobbyTutorialAsync();
    co_await ShowLobbyNoticesAsync();
    co_await _forcedPopupFlow->RunAsync();
}

Engine::Task<> GameStatechart::ShowLobbyNoticesAsync()
{
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    if (auto notices = Bound<INoticeService>())
        co_await notices->ShowLobbyAlertsAsync({});
}

Engine::Task<> GameStatechart::TryStartLobbyTutorialAsync()
{
    auto director = _services.TutorialDirector;
    if (!director)
        co_return;
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    // The unit tutorial is tested after the first sequence has ended, so finishing the one can
    // lead into the other in the same visit. If the first is left unfinished, the second test is
    // false and nothing more starts.
    if (IsTutorialBGachaPending())
        co_await director->RunFromConfigAsync(std::string(TutorialBGachaSequenceId), 0, false);
    if (IsTutorialBUnitPending())
        co_await director->RunFromConfigAsync(std::string(TutorialBUnitSequenceId), 0, false);
}

void GameStatechart::OnLobbyExit()
{
    // Cleared before the lobby closes, so a popup flow that asks during the close already finds
    // the lobby inactive.
    _isLobbyActive = false;
    _services.Ui->CloseUi<Ui::LobbyPresenter>(true);
}

} // namespace Quellmark::States
