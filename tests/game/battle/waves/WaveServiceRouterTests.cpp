#include "game/battle/support/SwitchedHorde.h"
#include "game/battle/waves/WaveServiceRouter.h"

#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/IHordeSessionState.h"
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
    void Note(const char* call) { _journal.push_back(_name + "." + call); }

    std::string _name;
    std::vector<std::string>& _journal;
};

class SwitchedArk final : public Contracts::IArkSessionState
{
public:
    bool Active = false;
    bool IsActive() const override { return Active; }
    std::int32_t CurrentStage() const override { return 0; }
    void Begin(std::int32_t) override {}
    void End() override {}
    std::optional<std::int32_t> TryConsumeEndedStage() override { return std::nullopt; }
    const Contracts::ArkRunDiagnostics& RunDiagnostics() const override { return _diagnostics; }
    void SetRunDiagnostics(Contracts::ArkRunDiagnostics) override {}
    bool TryConsumeReturnToArkLobby() override { return false; }

private:
    Contracts::ArkRunDiagnostics _diagnostics;
};

struct RouterFixture : ::testing::Test
{
    std::vector<std::string> Journal;
    JournalRunner Main{"main", Journal};
    JournalRunner Ark{"ark", Journal};
    JournalRunner Horde{"horde", Journal};
    SwitchedArk ArkSession;
    ::Testing::SwitchedHorde HordeSession;
    WaveServiceRouter Router{Main, &Ark, &Horde, &ArkSession, &HordeSession};
};

TEST_F(RouterFixture, TheSessionChoosesTheRunnerAndHordeGoesFirst)
{
    Router.Update(0.1f);
    ArkSession.Active = true;
    Router.Update(0.1f);
    HordeSession.Active = true;
    Router.Update(0.1f);
    EXPECT_EQ(Journal, (std::vector<std::string>{"main.Update", "ark.Update", "horde.Update"}));
}

TEST_F(RouterFixture, ARunKeepsItsRunnerUntilItStopsAndANewStartStopsTheOldOne)
{
    ArkSession.Active = true;
    Router.StartWave();
    HordeSession.Active = true;
    Router.Update(0.1f);
    Router.StartWave();
    Router.StopWave();
    Router.Update(0.1f);
    HordeSession.Active = false;
    ArkSession.Active = false;
    Router.Update(0.1f);
    EXPECT_EQ(Journal, (std::vector<std::string>{"ark.Start", "ark.Update", "ark.Stop", "horde.Start", "horde.Stop",
                                                 "horde.Update", "main.Update"}));
}

TEST(WaveServiceRouterTest, AModeWithoutItsRunnerPlaysTheNormalWaves)
{
    std::vector<std::string> journal;
    JournalRunner main{"main", journal};
    SwitchedArk ark;
    ark.Active = true;
    WaveServiceRouter router{main, nullptr, nullptr, &ark, nullptr};
    router.StartWave();
    EXPECT_EQ(journal, (std::vector<std::string>{"main.Start"}));
}

} // namespace
