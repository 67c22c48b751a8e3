#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/modes/tutorial/TutorialRunMode.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
class AssetCatalog;
}

namespace Tavrik::StatechartMachine {
class IState;
class IStateFactory;
class IWaitActivity;
class Statechart;
} // namespace Tavrik::StatechartMachine

namespace Quellmark {
class GameSessionModel;
class IAnalyticsService;
class IGachaService;
class ISkillService;
class IUnitService;
class IWaveService;
struct EnemyDiedMessage;
struct LobbyForcedPopupPendingMessage;
struct PlayerDiedMessage;
struct WavePhaseChangedMessage;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IActionBarVisibilityService;
class IBountyService;
class IDailyQuestService;
class IGameSceneService;
class IPoolInitializer;
class IScreenFaderService;
class IRunModes;
class IStageRewardService;
class ITutorialDirectorService;
class ITutorialProgressService;
} // namespace Quellmark::Contracts

namespace Quellmark::States {

class GameOverFlow;
class GameplaySessionFlow;
class LobbyForcedPopupFlow;

// The one chart of the game: boot, title, lobby, battle and game over, with the title's straight path
// into the first tutorial battle. It owns the flows at the edges of a battle, hears the battle's deaths
// and phases, and decides at the end of every wave whether the tutorial, the stage or only the wave has
// ended. Its moves between screens fade out, swap scenes and fade in again.
class GameStatechart final : public Contracts::IGameStatechart, public std::enable_shared_from_this<GameStatechart>
{
public:
    static constexpr std::string_view TutorialASequenceId = "TutorialA";
    static constexpr std::string_view TutorialAClearedFlag = Modes::TutorialRunMode::TutorialAClearedFlag;
    static constexpr std::int32_t TutorialAStageId = 99;
    static constexpr std::string_view TutorialBGachaSequenceId = "TutorialB_Gacha";
    static constexpr std::string_view TutorialBGachaClearedFlag = "TutorialB_Gacha_Cleared";
    static constexpr std::string_view TutorialBUnitSequenceId = "TutorialB_Unit";
    static constexpr std::string_view TutorialBUnitClearedFlag = "TutorialB_Unit_Cleared";

    // What the flow works with; a service that is not bound yet is empty, and its steps are skipped.
    struct Services
    {
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
        std::shared_ptr<Tavrik::Services::IMessageBrokerService> MessageBroker;
        std::shared_ptr<IWaveService> Wave;
        std::shared_ptr<ISkillService> Skill;
        std::shared_ptr<IUnitService> Unit;
        std::shared_ptr<Contracts::IBountyService> Bounty;
        std::shared_ptr<IGachaService> Gacha;
        std::shared_ptr<Tavrik::UiService::IUiService> Ui;
        std::shared_ptr<Contracts::IGameSceneService> GameScene;
        std::shared_ptr<GameSessionModel> GameSession;
        std::shared_ptr<Tavrik::Services::ITickService> Tick;
        std::shared_ptr<Contracts::IPoolInitializer> PoolInitializer;
        std::shared_ptr<Contracts::IDailyQuestService> DailyQuest;
        std::shared_ptr<Contracts::IStageRewardService> StageReward;
        std::shared_ptr<IAudioService> Audio;
        std::shared_ptr<Contracts::IScreenFaderService> ScreenFader;
        std::shared_ptr<Contracts::ITutorialProgressService> TutorialProgress;
        std::shared_ptr<Contracts::ITutorialDirectorService> TutorialDirector;
        std::shared_ptr<Contracts::IActionBarVisibilityService> ActionBarVisibility;
        std::shared_ptr<IAnalyticsService> Analytics;
        // For the damage-per-second overlay.
        std::shared_ptr<Engine::AssetCatalog> Catalog;
        // The game's modes; without them the chart makes its own from the tutorial services.
        std::shared_ptr<Contracts::IRunModes> Modes;
    };

    // The chart is declared at once and starts with Run.
    static std::shared_ptr<GameStatechart> Create(Services services);
    ~GameStatechart() override;
    GameStatechart(const GameStatechart&) = delete;
    GameStatechart& operator=(const GameStatechart&) = delete;

    void Run() override;
    void Pause() override;
    void Reset() override;
    void Trigger(const Tavrik::StatechartMachine::IStatechartEvent& event) override;
    void TriggerDefeat() override;
    void TriggerStageClear() override;
    // Lets go of every service, for the shutdown: a task still waiting keeps the chart, not them.
    void Dispose();

    bool IsTutorialAPending() const;
    bool IsTutorialBGachaPending() const;
    bool IsTutorialBUnitPending() const;
    bool IsAllTutorialsCompleted() const;
    bool IsLobbyActive() const { return _isLobbyActive; }
    // The highest wave this run has started; a repeating stage rewinds the wave index, not this.
    std::int32_t RunHighestWave() const { return _runHighestWave; }

private:
    explicit GameStatechart(Services services);
    void Build();
    void BuildStatechart(Tavrik::StatechartMachine::IStateFactory& factory);
    void BuildGamePlayRegion(Tavrik::StatechartMachine::IStateFactory& factory,
                             const std::shared_ptr<Tavrik::StatechartMachine::IState>& gameOver);

    void OnTitleEnter();
    void OnLobbyEnter();
    void OnLobbyExit();
    void OnGamePlayEnter();
    void OnGamePlayExit();
    void OnSpawningEnter();
    void KeepSpawningActivity(std::shared_ptr<Tavrik::StatechartMachine::IWaitActivity> activity);
    void OnFightingEnter();
    void OnGameOverEnter();

    void OnPlayerDied(const PlayerDiedMessage& message);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnWavePhaseChanged(const WavePhaseChangedMessage& message);
    void OnLobbyForcedPopupPending(const LobbyForcedPopupPendingMessage& message);

    bool IsNobodyAlive() const;
    void TriggerEndOfWave();
    bool TryTriggerTutorialACleared();
    bool TryTriggerStageCleared();
    Engine::Task<> TriggerTutorialAClearedAfterSequenceAsync();

    // The moves between the screens (the chart waits for each) and the lobby's entry steps.
    Engine::Task<> BootAsync();
    Engine::Task<> TransitionTitleToLobbyAsync();
    Engine::Task<> TransitionTitleToTutorialAsync();
    Engine::Task<> TransitionToGameAsync();
    Engine::Task<> TransitionToLobbyAsync();
    Engine::Task<> TransitionToNextGameAsync();
    Engine::Task<> FadeOutAsync();
    Engine::Task<> FadeInAsync();
    Engine::Task<> InitializePoolsAsync();
    Engine::Task<> LoadLobbyAsync();
    void CloseTitle();
    void CloseAllOutgameUi();
    void RunLobbyEntryChecks();
    Engine::Task<> RefreshMailRedDotAsync();
    Engine::Task<> FinishPendingRunModeWorkAsync();
    Engine::Task<> FinishPendingCouponAsync();
    Engine::Task<> FinishPendingNicknameAsync();
    Engine::Task<> FinishPendingLinkAsync();
    Engine::Task<> RefreshNoticeRedDotAsync();
    Engine::Task<> RunLobbyEntryPresentationAsync();
    Engine::Task<> ShowLobbyNoticesAsync();
    Engine::Task<> TryStartLobbyTutorialAsync();

    Services _services;
    std::shared_ptr<Tavrik::StatechartMachine::Statechart> _statechart;
    std::shared_ptr<Tavrik::StatechartMachine::IWaitActivity> _spawningActivity;
    bool _isGameOverCleared = false;
    bool _tutorialAClearTriggerPending = false;
    bool _isLobbyActive = false;
    bool _skipLobbyEntryPresentation = false;
    // An end of wave found while "FightingState" is being entered, delivered once it is current.
    bool _endOfWaveHeld = false;
    bool _subscribed = false;
    std::int32_t _runHighestWave = 0;
    std::shared_ptr<LobbyForcedPopupFlow> _forcedPopupFlow;
    std::shared_ptr<GameplaySessionFlow> _gameplayFlow;
    std::shared_ptr<GameOverFlow> _gameOverFlow;
};

} // namespace Quellmark::States
