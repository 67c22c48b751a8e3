#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"

#include "engine/async/Task.h"
#include "engine/core/EnumNames.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark {
class IAnalyticsService;
} // namespace Quellmark

namespace Quellmark::Contracts {

struct GameOverData;
class IResultScreenSteps;

// The kinds of run the game plays.
enum class RunModeKind : std::int32_t
{
    Normal = 0,
    Tutorial = 1,
    Ark = 2,
    Horde = 3,
};
ENGINE_ENUM_NAMES(RunModeKind, Normal, Tutorial, Ark, Horde)

// The wave runner that plays a run's waves.
enum class WaveRunnerKind : std::int32_t
{
    Normal = 0,
    Ark = 1,
    Horde = 2,
};
ENGINE_ENUM_NAMES(WaveRunnerKind, Normal, Ark, Horde)

// Which ancient weapons fight in a run.
enum class AncientWeaponUse : std::int32_t
{
    None = 0,
    All = 1,
    PassiveOnly = 2,
};
ENGINE_ENUM_NAMES(AncientWeaponUse, None, All, PassiveOnly)

// The ground the battle is fought on.
enum class RunBackground : std::int32_t
{
    // The selected stage's tiles and sprites.
    Stage = 0,
    Ark = 1,
    Horde = 2,
};
ENGINE_ENUM_NAMES(RunBackground, Stage, Ark, Horde)

// What the battle's services and screens do differently by mode; each reads its own line. The defaults
// are a stage run's.
struct RunRules
{
    // Combat: the battle skills fire by themselves, and which ancient weapons fight.
    bool SkillAutoFire = true;
    AncientWeaponUse AncientWeapons = AncientWeaponUse::All;
    RunBackground Background = RunBackground::Stage;
    // The unit that copies another's skill can be summoned and is listed on the unit panel.
    bool SkillCopyUnitSummonable = true;
    // The copying unit draws its element at random each cast instead of following the element ranks.
    bool CopyElementDrawnAtRandom = false;
    // A tap on a unit shows its info.
    bool UnitTapInfo = true;
    // The damage overlay ranks the skills as well as the units.
    bool SkillDamageRanked = true;
    // The sub-skills' procs in the combat log carry the names of the cards that grant them.
    bool SubSkillsNamedByCards = false;
    // The bunker wears the equipped skins and shows its health bar once the first wave spawns.
    bool BunkerSkinsWorn = true;
    bool BunkerHealthBarShown = true;
    // Boss waves drop stage boxes.
    bool StageBoxesDrop = true;
};

// What the gameplay flow offers a mode to reset, start and end its run.
class IRunSession
{
public:
    virtual ~IRunSession() = default;

    // A stage run's session: the bunker from the player's bonuses, the stage's minerals, wave 1 of the
    // selected stage, or of the tutorial's stage.
    virtual void ResetGameSession(bool useTutorialStage) = 0;
    // The bunker's health of the player's row, before any bonus.
    virtual std::int32_t BaseBunkerMaxHp() = 0;
    // A session that no stage sets up: the bunker at that health without overheal or shield, no minerals
    // or gas, an empty skill inventory, wave 1 of the stage the session already names.
    virtual void ResetSideGameSession(std::int32_t bunkerMaxHp) = 0;
    // The run starts with these minerals and no gas, in place of the stage's.
    virtual void SetStartingCurrencies(std::int32_t minerals) = 0;
    // The bounty session, the battle HUD and the action bar, and for the tutorial its first sequence.
    virtual void StartNormalMode(bool isTutorialRun) = 0;
    // These units take the field, in this order.
    virtual void ForceSummonUnits(const std::vector<std::int32_t>& unitIds) = 0;
    virtual void ForceSummonUnlockedUnits() = 0;
    virtual bool IsStageCleared() = 0;
    // One step of leaving the battle, on its own: a failure is logged under its name and spares the rest.
    virtual void RunExitStep(std::string_view name, const std::function<void()>& step) = 0;
};

// What the game-over flow lends the mode that settles its own run: the screens (to close the mode's
// HUD), the broker, the configs and the analytics, which may be absent.
struct RunSettlementServices
{
    std::shared_ptr<Tavrik::UiService::IUiService> Ui;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> MessageBroker;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    std::shared_ptr<IAnalyticsService> Analytics;
};

// One kind of run: whether the run about to start is its own, and what its run does differently from
// the start to the lobby it returns to.
class IRunMode
{
public:
    virtual ~IRunMode() = default;

    virtual RunModeKind Kind() const = 0;
    // Asked when a run starts, of each mode in its order; the first that claims the run plays it.
    virtual bool ClaimsRun() const = 0;
    virtual const RunRules& Rules() const = 0;
    virtual WaveRunnerKind WaveRunner() const = 0;

    virtual void ResetSession(IRunSession& session) = 0;
    // Clears what the mode's own services kept of an earlier run as any run is reset, after the battle's
    // own upgrades, whether or not the mode plays it.
    virtual void ResetCarriedOver(IRunSession& session) = 0;
    virtual void Start(IRunSession& session) = 0;
    // Ends the mode's own session as any run leaves the battle, whether or not the mode played it.
    virtual void End(IRunSession& session) = 0;
    // Stops the mode's own combat services as any run leaves the battle, after the battle skills and
    // before the ancient weapons, whether or not the mode played it.
    virtual void StopCombat(IRunSession& session) = 0;
    // The safe-area offset of the bottom panel of the mode's own battle HUD while that HUD is on screen,
    // for the battle's popups that sit above it; none when it has no HUD of its own on screen.
    virtual std::optional<float> HudBottomPanelOffsetY() const = 0;
    // Settles the ended run when the mode holds it (an Ark stage, a Horde run): takes it at once, grants
    // what it earned and gives the result screen's data, which the game-over flow opens. None leaves the
    // run to the flow's settlement of a stage run.
    virtual Engine::Task<std::optional<GameOverData>> SettleOwnRunAsync(RunSettlementServices services,
                                                                        bool isCleared) = 0;
    // The mode's own steps on the result screen of a run that it settled, for one show of that result;
    // none leaves the screen to a stage run's layout.
    virtual std::shared_ptr<IResultScreenSteps> ResultScreenSteps(const GameOverData& result) const = 0;
    // On the way back, once the lobby is loaded: the mode's own lobby, if its run asked for it. True when
    // that lobby opened over the main lobby, whose entry then skips its presentation once.
    virtual Engine::Task<bool> ReturnToLobbyAsync() = 0;
    // At every entry of the lobby, whichever mode played last: finishes what the mode's services left
    // pending when a game was killed, such as a claim whose answer never came.
    virtual Engine::Task<> FinishPendingAsync() = 0;
};

// The modes, in the order they are asked, and the one that plays the run in progress.
class IRunModes
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRunModes> Declared{"Quellmark.Contracts", "IRunModes"};

    virtual ~IRunModes() = default;

    // Chooses the mode of the run about to start and keeps it to the run's end, whatever the sessions
    // do meanwhile.
    virtual IRunMode& BeginRun() = 0;
    // Lets the ended run's mode go, once its result is over and the lobby reached.
    virtual void EndRun() = 0;
    // The mode kept for the run, or between runs the one that would claim a run now.
    virtual IRunMode& Current() const = 0;
    virtual bool IsRunKept() const = 0;
    // Ends each mode's own session as a run leaves the battle, in the modes' order, whichever mode
    // played it: a session left on would claim the next run.
    virtual void EndSessions(IRunSession& session) = 0;
    // Each mode's clear of what its services kept of an earlier run, and each mode's stop of its own
    // combat, in the modes' order, whichever mode plays the run.
    virtual void ResetCarriedOver(IRunSession& session) = 0;
    virtual void StopCombat(IRunSession& session) = 0;
    // The result screen's steps of the first mode, in the modes' order, that takes the result as its
    // own run's; none for a stage run's result.
    virtual std::shared_ptr<IResultScreenSteps> ResultScreenSteps(const GameOverData& result) const = 0;
    // Every mode's pending work at a lobby entry, side by side; done when all of it is.
    virtual Engine::Task<> FinishPendingAsync() = 0;
};

} // namespace Quellmark::Contracts
