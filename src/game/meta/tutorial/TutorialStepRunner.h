#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/meta/tutorial/TutorialStep.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class GameSessionModel;
class IGameTimeService;
class ITutorialDialogService;
class ITutorialHighlightService;
class ITutorialPointerService;
class TutorialGuardService;

namespace Contracts {
class IActionBarVisibilityService;
class ISkillGachaForceResultService;
class ITutorialDrawResults;
class ITutorialSignalService;
class ITutorialTargetRegistry;
class ITutorialWaveControl;
class ITutorialWorldFollowService;
} // namespace Contracts

// Performs one tutorial step.
class ITutorialStepRunner
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialStepRunner> Declared{"Quellmark.Tutorial",
                                                                                     "ITutorialStepRunner"};
    virtual ~ITutorialStepRunner() = default;
    // Ends when the step has ended.
    virtual Engine::Task<> ExecuteAsync(TutorialStep step) = 0;
    // Puts away whatever the steps left on screen and lets go of their pauses, guard state and waits:
    // a step still waiting afterwards changes nothing more when it wakes.
    virtual void Abandon() = 0;
};

// What the step runner drives; any of it may be absent, and a step whose service is absent ends at once.
struct TutorialStepRunnerServices
{
    ITutorialHighlightService* Highlight = nullptr;
    ITutorialPointerService* Pointer = nullptr;
    ITutorialDialogService* Dialog = nullptr;
    Contracts::ITutorialSignalService* Signals = nullptr;
    Contracts::ITutorialTargetRegistry* Targets = nullptr;
    IGameTimeService* GameTime = nullptr;
    Contracts::IActionBarVisibilityService* ActionBarVisibility = nullptr;
    Contracts::ITutorialDrawResults* DrawResults = nullptr;
    Contracts::ITutorialWaveControl* Waves = nullptr;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>* BattleCommands = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
    IGameSessionModel* GameSession = nullptr;
    TutorialGuardService* Guard = nullptr;
    Contracts::ITutorialWorldFollowService* WorldFollow = nullptr;
    Contracts::ISkillGachaForceResultService* SkillGachaResults = nullptr;
    IUnitCollectionService* UnitCollection = nullptr;
};

// Performs each of the step types by driving the tutorial's own services and a few battle and lobby
// services. All its timing is real time, so a paused or sped-up battle does not change it.
class TutorialStepRunner final : public ITutorialStepRunner, public std::enable_shared_from_this<TutorialStepRunner>
{
public:
    static constexpr float WorldTargetVisibleMargin = 0.05f;
    static constexpr float WorldTargetVisibleTimeoutSeconds = 8.0f;

    explicit TutorialStepRunner(TutorialStepRunnerServices services);

    // For the services that are made after the runner.
    void SetWaveService(Contracts::ITutorialWaveControl* waves) { _services.Waves = waves; }
    void SetUnitCollectionService(IUnitCollectionService* units) { _services.UnitCollection = units; }
    void SetDrawResults(Contracts::ITutorialDrawResults* drawResults) { _services.DrawResults = drawResults; }

    Engine::Task<> ExecuteAsync(TutorialStep step) override;
    void Abandon() override;

private:
    Engine::Task<> DialogueAsync(TutorialStep step);
    Engine::Task<> HighlightAsync(TutorialStep step);
    Engine::Task<> HideOverlaysAsync();
    Engine::Task<> PauseWaveAtAsync(TutorialStep step);
    Engine::Task<> GuidedActionAsync(TutorialStep step);
    Engine::Task<> WaitWorldTargetVisibleAsync(TutorialStep step);
    Engine::Task<> PlayUiAnimationAsync(TutorialStep step);
    void SetActionBarSlot(const TutorialStep& step);
    void GrantCurrency(const TutorialStep& step, bool gas);
    void GrantSummonRequirements(std::int32_t unitConfigId);
    void RequestPause();
    void ReleasePause();

    TutorialStepRunnerServices _services;
    // The one key of every pause that the runner asks for.
    const char _pauseKey = 0;
    // Grows with each Abandon; a step that wakes under an older one leaves things be.
    std::uint32_t _generation = 0;
};

// Waits `seconds` of real time, the first frame's time counted at once.
Engine::Task<> WaitRealSecondsAsync(float seconds);

} // namespace Quellmark
