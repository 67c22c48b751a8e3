#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IRunMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AssetCatalog;
class SceneObject;
} // namespace Engine

namespace Quellmark {
class GameSessionModel;
class ISkillService;
class IUnitService;
class IWaveService;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IActionBarVisibilityService;
class IBountyService;
class IDailyQuestService;
class ITutorialDirectorService;
} // namespace Quellmark::Contracts

namespace Quellmark::States {

// Starts a battle run and tears it down. Entering chooses the run's mode (a stage run, the first
// tutorial's or a side mode's), which resets the battle session, starts the battle services in their order as its
// rules say and opens its screen; leaving ends the mode's session, stops the services and clears what the
// run spawned, each of its four steps on its own so that one failure spares the rest. The steps a mode
// takes are this flow's, offered to it as the run's session.
class GameplaySessionFlow final : public std::enable_shared_from_this<GameplaySessionFlow>,
                                  private Contracts::IRunSession
{
public:
    static constexpr std::int32_t TutorialAIntroDelayMs = 2000;
    static constexpr std::string_view TutorialASequenceId = "TutorialA";
    static constexpr std::int32_t MedicUnitConfigId = 5;
    static constexpr std::int32_t TutorialStageId = 99;
    static constexpr std::int32_t FallbackStageId = 1;
    // The address of the damage-per-second overlay's template.
    static constexpr std::string_view DpsOverlayAddress = "Prefabs/UI/DpsOverlay";

    struct Services
    {
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
        std::shared_ptr<GameSessionModel> GameSession;
        std::shared_ptr<Tavrik::UiService::IUiService> Ui;
        std::shared_ptr<IAudioService> Audio;
        std::shared_ptr<IWaveService> Wave;
        std::shared_ptr<ISkillService> Skill;
        std::shared_ptr<IUnitService> Unit;
        std::shared_ptr<Contracts::IBountyService> Bounty;
        std::shared_ptr<Contracts::IDailyQuestService> DailyQuest;
        std::shared_ptr<Contracts::IActionBarVisibilityService> ActionBarVisibility;
        std::shared_ptr<Contracts::ITutorialDirectorService> TutorialDirector;
        std::function<bool()> IsTutorialAPending;
        std::shared_ptr<Engine::AssetCatalog> Catalog;
        std::shared_ptr<Contracts::IRunModes> Modes;
    };

    explicit GameplaySessionFlow(Services services);
    // Takes the battle's damage overlay down and lets go of every service, for the shutdown.
    void Dispose();

    void Enter();
    void Exit();

    // The bunker's maximum health from its base, the skins' flat bonus and the percent bonuses.
    static std::int32_t ComputeBunkerMaxHp(std::int32_t baseHp, float skinFlat, float percentBonus);

private:
    void ResetGameSession(bool useTutorialStage) override;
    std::int32_t BaseBunkerMaxHp() override;
    void ResetSideGameSession(std::int32_t bunkerMaxHp) override;
    void SetStartingCurrencies(std::int32_t minerals) override;
    void StartNormalMode(bool isTutorialRun) override;
    void ForceSummonUnits(const std::vector<std::int32_t>& unitIds) override;
    void ForceSummonUnlockedUnits() override;
    bool IsStageCleared() override;
    void RunExitStep(std::string_view name, const std::function<void()>& step) override;

    void ResetInGameUpgrades();
    void ResetRunServices();
    void StartCombat(const Contracts::RunRules& rules);
    void SpawnDpsOverlay();
    Engine::Task<> InstantiateDpsOverlayAsync();
    void ReleaseDpsOverlay();
    // Starts the sequence only if the run that asked for it is still the one on the board.
    Engine::Task<> StartTutorialAAfterIntroAsync(std::uint32_t run);
    void ForgetEarlierTutorialASignals();
    void OpenHud();

    static void RunIsolated(std::string_view name, const std::function<void()>& step);
    void EndRunSessions();
    void StopTrackingAndPresentation();
    void StopCombatServices();
    void CleanupSpawnedEntities();

    Services _services;
    Engine::Handle<Engine::SceneObject> _dpsOverlay;
    bool _dpsOverlayReleaseRequested = false;
    // Counts the runs begun and ended, so that a wait begun in one run knows when it has outlived it.
    std::uint32_t _run = 0;
    // The tutorial sequence that was already under way as the battle began: one that spans the battle
    // (a side mode's, which goes on with the result's own steps after it) is not this battle's to end.
    std::optional<std::string> _sequenceAtEnter;
    bool _dpsOverlayLoading = false;
};

} // namespace Quellmark::States
