/*
 * Checks which runner the router hands its calls to, by comparing a journal of those calls with
 * the expected sequence. Journal runners stand in for the main, Ark and Horde waves, while
 * switchable modes in a registry decide which of them is addressed. Three tests share a fixture
 * and flip the modes between calls; the last builds its own router around a null runner. Order
 * matters: modes are asked as they were registered, and a started run holds on to its runner when
 * the modes change.
 */
#include "game/battle/waves/WaveServiceRouter.h"

#include "game/contracts/modes/RunMode.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Quellmark;

// Writes each call it gets into a shared journal, under its own name.
class JournalRunner final : public IWaveService
{
public:
    JournalRunner(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name))
        , _journal(journal)
    {}

    void StartWave() override { Note("Start"); }
    void StopWave() override { Note("Stop"); }
    void Update(float) override { Note("Update"); }
    void AdvanceWave() override {}
    std::int32_t GetWaveCountForStage(std::int32_t) override { return 0; }
    bool IsStageCleared() override { return false; }
    void ScheduleAutoPauseAtRemaining(float, std::int32_t) override {}
    bool IsTutorialPaused() const override { return false; }
    void ResumeAfterPause() override {}
    void LockAdvanceUntilSignal(std::string) override {}
    void UnlockAdvance() override {}
    void SpawnTutorialEnemy(std::int32_t, std::int32_t) override {}
    void SpawnTrackedEnemy(std::int32_t, std::int32_t) override {}
    ScaledEnemyData BuildScaledEnemyData(std::int32_t) override { return {}; }

private:
    // An entry is the runner's name, a dot and the call, such as "main.Update". With one journal
    // for several runners, the entries also show the order between them.
    void Note(const char* call) { _journal.push_back(_name + "." + call); }

    std::string _name;
    // Held by reference, so the journal has to outlive the runner.
    std::vector<std::string>& _journal;
};

// A mode that claims the run while the test says so.
class SwitchedMode final : public Contracts::RunMode
{
public:
    SwitchedMode(Contracts::RunModeKind kind, Contracts::WaveRunnerKind runner, bool claimsAlways = false)
        : RunMode(kind, Contracts::RunRules{}, runner)
        , Active(claimsAlways)
    {}

    bool ClaimsRun() const override { return Active; }

    // Public so that a test can flip it while the registry holds the same object; the next
    // ClaimsRun sees the change.
    bool Active;
};

struct RouterFixture : ::testing::Test
{
    RouterFixture()
    {
        // The Normal mode claims whenever it is asked, so it is registered last; placed earlier it
        // would hide the modes behind it.
        Modes.Register(ArkMode);
        Modes.Register(HordeMode);
        Modes.Register(
            std::make_shared<SwitchedMode>(Contracts::RunModeKind::Normal, Contracts::WaveRunnerKind::Normal, true));
    }

    // Members are built in this order, the journal before the runners that refer to it. The router
    // is built while the registry is still empty, because the constructor body registers the modes
    // afterwards, so these tests need it to look modes up when it is called.
    std::vector<std::string> Journal;
    JournalRunner Main{"main", Journal};
    JournalRunner Ark{"ark", Journal};
    JournalRunner Horde{"horde", Journal};
    std::shared_ptr<SwitchedMode> ArkMode =
        std::make_shared<SwitchedMode>(Contracts::RunModeKind::Ark, Contracts::WaveRunnerKind::Ark);
    std::shared_ptr<SwitchedMode> HordeMode =
        std::make_shared<SwitchedMode>(Contracts::RunModeKind::Horde, Contracts::WaveRunnerKind::Horde);
    Contracts::RunModeRegistry Modes;
    WaveServiceRouter Router{Main,
                             {{.Kind = Contracts::WaveRunnerKind::Horde, .Runner = &Horde},
                              {.Kind = Contracts::WaveRunnerKind::Ark, .Runner = &Ark}},
                             Modes};
};

TEST_F(RouterFixture, BetweenRunsTheModeThatWouldClaimARunNamesTheRunner)
{
    Router.Update(0.1f);
    HordeMode->Active = true;
    Router.Update(0.1f);
    // The modes are asked in their order: a run that both claim is an Ark run, whose waves are the Ark's
    // too. The run's set-up already treats such a run as an Ark run; asking the Horde first here, as the
    // router once did, would play Horde waves in a run set up for the Ark.
    ArkMode->Active = true;
    Router.Update(0.1f);
    EXPECT_EQ(Journal, (std::vector<std::string>{"main.Update", "horde.Update", "ark.Update"}));
}

TEST_F(RouterFixture, ARunKeepsItsRunnerUntilItStopsAndANewStartStopsTheOldOne)
{
    ArkMode->Active = true;
    Router.StartWave();
    HordeMode->Active = true;
    Router.Update(0.1f);
    ArkMode->Active = false;
    // The Ark has let go of its claim, yet its runner gets the stop: the router remembers which
    // one it started and stops it before the Horde's starts.
    Router.StartWave();
    Router.StopWave();
    Router.Update(0.1f);
    HordeMode->Active = false;
    Router.Update(0.1f);
    EXPECT_EQ(Journal, (std::vector<std::string>{"ark.Start", "ark.Update", "ark.Stop", "horde.Start", "horde.Stop",
                                                 "horde.Update", "main.Update"}));
}

TEST_F(RouterFixture, TheModeKeptForARunKeepsItsRunnerWhateverTheSessionsDo)
{
    ArkMode->Active = true;
    // BeginRun keeps the mode that claims at this moment. The switches flipped below then leave
    // the run with the Ark, even across a stop and a second start.
    Modes.BeginRun();
    ArkMode->Active = false;
    HordeMode->Active = true;
    Router.StartWave();
    Router.StopWave();
    Router.StartWave();
    Router.Update(0.1f);
    Modes.EndRun();
    // The kept mode is gone, but the stop still goes to the runner that was started. The update
    // after it asks the modes afresh and reaches the Horde.
    Router.StopWave();
    Router.Update(0.1f);
    EXPECT_EQ(Journal, (std::vector<std::string>{"ark.Start", "ark.Stop", "ark.Start", "ark.Update", "ark.Stop",
                                                 "horde.Update"}));
}

TEST(WaveServiceRouterTest, AModeWithoutItsRunnerPlaysTheNormalWaves)
{
    std::vector<std::string> journal;
    JournalRunner main{"main", journal};
    Contracts::RunModeRegistry modes;
    modes.Register(std::make_shared<SwitchedMode>(Contracts::RunModeKind::Ark, Contracts::WaveRunnerKind::Ark, true));
    WaveServiceRouter router{main, {{.Kind = Contracts::WaveRunnerKind::Ark, .Runner = nullptr}}, modes};
    router.StartWave();
    EXPECT_EQ(journal, (std::vector<std::string>{"main.Start"}));
}

} // namespace
