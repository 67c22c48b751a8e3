/*
 * Plays whole waves through `ArkWaveRunner` and checks the arithmetic of `ArkSpawnPlan` on its
 * own. A test puts a stage row into the configs, begins the session, calls `StartWave` and then
 * moves time forward with `Update`. Enemies appear on the fake board, and deaths are reported back
 * as messages on the shared log. What happened is read from the wave model, the board, the
 * session's diagnostics and the fakes for defeats and progress commits.
 */
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkSpawnPlan.h"
#include "game/modes/ark/battle/ArkWaveRunner.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quellmark::Modes {
namespace {

using Tavrik::Services::MainInstaller;

// An offset of 0 stands for "not set": the plan then gives an elite its default of -0.7, while a
// row with -1.2 keeps its own.
EnemyConfig Enemy(std::int32_t id, std::int32_t hp, std::int32_t attack, float hpBarOffset = 0)
{
    EnemyConfig row;
    row.Id = id;
    row.BaseHp = hp;
    row.AttackDamage = attack;
    row.HpBarYOffset = hpBarOffset;
    return row;
}

// The runner is given most of its partners directly, but the statechart and the progress service
// are bound in `MainInstaller`. That registry is shared by the whole process, so each test binds
// its own fakes and removes them again.
class ArkWaveRunnerTest : public ::testing::Test
{
protected:
    ArkWaveRunnerTest()
    {
        ::Testing::PutArkRows<EnemyConfig>(
            configs, {Enemy(101, 100, 10), Enemy(102, 50, 7), Enemy(201, 1000, 40), Enemy(202, 800, 30, -1.2f)},
            [](const EnemyConfig& row) { return row.Id; });
        MainInstaller::Bind<Contracts::IGameStatechart>(
            std::static_pointer_cast<Contracts::IGameStatechart>(statechart));
        MainInstaller::Bind<Contracts::IArkProgressService>(
            std::static_pointer_cast<Contracts::IArkProgressService>(progress));
        game.Player().SetMaxHp(100);
        game.Player().CurrentHp.SetValue(100);
    }
    ~ArkWaveRunnerTest() override
    {
        // Disposed while both services are still bound and the log and board still exist. Removing
        // the bindings afterwards keeps this test's fakes from reaching the next one.
        runner.Dispose();
        MainInstaller::Clean<Contracts::IGameStatechart>();
        MainInstaller::Clean<Contracts::IArkProgressService>();
    }

    // Stores a copy as the only stage. Later edits to the caller's `stage` count only after
    // another call, and the wave has to be started again to use them.
    void SetStage(ArkStageConfig stage)
    {
        ::Testing::PutArkRows<ArkStageConfig>(configs, {stage}, [](const ArkStageConfig& row) { return row.Id; });
    }
    // Coefficients of 1 leave hit points and attack as the enemy row has them, so a test sets only
    // the columns it is about.
    static ArkStageConfig Stage(std::int32_t id = 6012)
    {
        ArkStageConfig stage;
        stage.Id = id;
        stage.HpCoefficient = 1;
        stage.AttackCoefficient = 1;
        return stage;
    }
    // Moves time in whole steps: `Tick(1)` is four updates of 0.25. The small tolerance keeps
    // rounding in the running sum from adding one step too many. A length that is no multiple of
    // the step is rounded up.
    void Tick(float seconds, float step = 0.25f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += step)
            runner.Update(step);
    }
    void KillAll()
    {
        auto alive = std::exchange(board.Alive, {});
        for (const auto& [id, placed] : alive)
            log.PublishSafe(EnemyDiedMessage{.ConfigId = placed.Data.ConfigId,
                                             .InstanceId = id,
                                             .IsBoss = placed.Data.IsBoss,
                                             .IsActualKill = true});
    }
    // Counts what stands on the board. Publishing a death message does not take the enemy off; a
    // test has to erase it itself.
    std::int32_t Placed(std::int32_t configId) const
    {
        std::int32_t count = 0;
        for (const auto& [id, placed] : board.Alive)
            count += placed.Data.ConfigId == configId ? 1 : 0;
        return count;
    }
    GamePhase Phase() { return game.Wave().Phase.Value(); }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    ::Testing::ArkFakeBoard board;
    ::Testing::ArkFakeModules modules;
    std::shared_ptr<::Testing::ArkFakeStatechart> statechart = std::make_shared<::Testing::ArkFakeStatechart>();
    std::shared_ptr<::Testing::ArkFakeProgress> progress = std::make_shared<::Testing::ArkFakeProgress>();
    GameSessionModel game{PlayerConfig{}};
    ArkSessionState session;
    // Comes last because it is built from the members above and must be destroyed before them. One
    // fake board fills both the board and the arena role.
    ArkWaveRunner runner{{.Configs = configs,
                          .MessageBroker = log,
                          .Board = board,
                          .Arena = board,
                          .Session = session,
                          .GameSession = game,
                          .Modules = &modules}};
};

TEST(ArkSpawnPlanTest, ListsAndNumbersReadAsTheRowsWriteThem)
{
    EXPECT_EQ(ArkSpawnPlan::ParseInts(""), std::vector<std::int32_t>{});
    // Blank and unreadable parts become 0 instead of being skipped, so later values keep their
    // position and still match the ids in the neighbouring columns.
    EXPECT_EQ(ArkSpawnPlan::ParseInts("3||x|-2"), (std::vector<std::int32_t>{3, 0, 0, -2}));
    EXPECT_EQ(ArkSpawnPlan::ParseFloats("0.5|2"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(ArkSpawnPlan::ScaleHp(100, 1.5f), 150);
    // The product, 4,000,000,000, does not fit and stops at the largest 32-bit value instead of
    // wrapping round.
    EXPECT_EQ(ArkSpawnPlan::ScaleToInt(2'000'000'000, 2.0f), 2'147'483'647);
    // Scaling down cuts the fraction, 2.5 to 2, but does not go below 1, so a reduction can't
    // remove an enemy or leave it without hit points.
    EXPECT_EQ(ArkSpawnPlan::ScaleDownToIntMin1(5, 0.5f), 2);
    EXPECT_EQ(ArkSpawnPlan::ScaleDownHpMin1(1000, 0.0f), 1);
}

TEST_F(ArkWaveRunnerTest, GroupsTakeTheirCountsAndIntervalsByPositionAndReleaseOneEachAtTheStart)
{
    auto stage = Stage();
    // The single count belongs to 101; 102 has none at its position and gets 1. Id 999 has no
    // enemy row and is left out, so the total is 5 + 1 = 6.
    stage.EnemyIds = "101|102|999";
    stage.EnemyCounts = "5";
    SetStage(stage);
    session.Begin(12);
    runner.StartWave();

    EXPECT_EQ(Phase(), GamePhase::Spawning);
    EXPECT_EQ(game.Wave().CurrentStageId.Value(), 6012);
    EXPECT_EQ(game.Wave().TotalEnemiesToSpawn, 6);
    EXPECT_EQ(Placed(101), 1);
    EXPECT_EQ(Placed(102), 1);
    // With no interval in the row one enemy follows per second: the first stood at 0 s, the second
    // comes at 1 s and the fifth at 4 s. The phase turns to fighting once the last one is placed.
    Tick(1);
    EXPECT_EQ(Placed(101), 2);
    Tick(3);
    EXPECT_EQ(Placed(101), 5);
    EXPECT_EQ(Phase(), GamePhase::Fighting);
    EXPECT_EQ(game.Wave().EnemiesAlive.Value(), 6);
}

TEST_F(ArkWaveRunnerTest, ModulesShrinkTheGroupsAndWeakenTheElitesWhichShowTheirBars)
{
    auto stage = Stage();
    stage.HpCoefficient = 0;
    stage.AttackCoefficient = 2;
    stage.EnemyIds = "101|102";
    stage.EnemyCounts = "5|1";
    stage.EliteEnemyIds = "201|202";
    stage.EliteEnemyCounts = "2";
    SetStage(stage);
    // Values are percentages. Half of 5 is cut to 2, and half of 1 is raised back to 1. Elite
    // counts are not touched.
    modules.Set(ArkModuleEffectType::NormalEnemyCountReduction, {50});
    // A reduction by 100 percent would leave 0 hit points; the floor makes it 1.
    modules.Set(ArkModuleEffectType::EliteHealthReduction, {100});
    // A negative reduction is ignored, not turned into a bonus: the attack stays 40 * 2 = 80.
    modules.Set(ArkModuleEffectType::EliteEnemyDamageReduction, {-5});

    const auto plan = ArkSpawnPlan::Build(configs, stage, runner.BuildModuleModifiers());
    ASSERT_EQ(plan.NormalGroups().size(), 2u);
    EXPECT_EQ(plan.NormalGroups()[0].TotalCount, 2);
    EXPECT_EQ(plan.NormalGroups()[1].TotalCount, 1);
    // A coefficient of 0 keeps the row's hit points; attack is doubled.
    EXPECT_EQ(plan.NormalGroups()[0].Data.Hp, 100);
    EXPECT_EQ(plan.NormalGroups()[0].Data.AttackDamage, 20);
    ASSERT_EQ(plan.EliteEntries().size(), 2u);
    EXPECT_EQ(plan.EliteEntries()[0].Data.Hp, 1);
    EXPECT_EQ(plan.EliteEntries()[0].Data.AttackDamage, 80);
    EXPECT_TRUE(plan.EliteEntries()[0].Data.ShowHpBar);
    EXPECT_FLOAT_EQ(plan.EliteEntries()[0].Data.HpBarYOffset, -0.7f);
    EXPECT_FLOAT_EQ(plan.EliteEntries()[1].Data.HpBarYOffset, -1.2f);
    EXPECT_EQ(plan.EliteEntries()[0].Count, 2);
    EXPECT_FLOAT_EQ(plan.EliteEntries()[1].SpawnTimeSeconds, ArkSpawnPlan::DefaultEliteSpawnTimeSeconds);
    // 2 + 1 normal enemies and 2 + 1 elites; the second elite has no count of its own and gets 1.
    EXPECT_EQ(plan.TotalEnemyCount(), 6);
}

TEST_F(ArkWaveRunnerTest, ElitesComeAllAtOnceAtTheirSecondMarkedElite)
{
    auto stage = Stage();
    stage.EnemyIds = "101";
    stage.EnemyCounts = "1";
    stage.EliteEnemyIds = "201";
    stage.EliteEnemyCounts = "3";
    stage.EliteSpawnTimes = "2";
    SetStage(stage);
    session.Begin(6012);
    runner.StartWave();
    // The one normal enemy is out from the start, yet the phase stays at spawning because elites
    // are still due. The next quarter second reaches exactly 2 s, which is enough to release the
    // three together.
    Tick(1.75f);
    EXPECT_EQ(Placed(201), 0);
    EXPECT_EQ(Phase(), GamePhase::Spawning);
    Tick(0.25f);
    EXPECT_EQ(Placed(201), 3);
    for (const auto& [id, placed] : board.Alive)
        EXPECT_EQ(placed.Elite, placed.Data.ConfigId == 201);
    EXPECT_EQ(Phase(), GamePhase::Fighting);
}

TEST_F(ArkWaveRunnerTest, AStageWithTimeLimit90IsLostAt90SecondsWithOneEnemyLeft)
{
    auto stage = Stage();
    stage.EnemyIds = "101";
    stage.EnemyCounts = "2";
    stage.TimeLimit = 90;
    SetStage(stage);
    session.Begin(6012);
    runner.StartWave();
    // The second enemy comes after one second. This second belongs to the 90, so 88.75 more make
    // 89.75, one step short of the limit.
    Tick(1);
    ASSERT_EQ(Phase(), GamePhase::Fighting);
    // One of the two falls; the other stands until the limit.
    log.PublishSafe(EnemyDiedMessage{.ConfigId = 101, .InstanceId = 1, .IsActualKill = true});
    // The message lowers the counter but leaves the board alone; erasing by hand makes the two
    // agree, and the diagnostics below read 1 for both.
    board.Alive.erase(1);
    EXPECT_EQ(game.Wave().EnemiesAlive.Value(), 1);
    Tick(88.75f);
    EXPECT_EQ(statechart->Defeats, 0);
    EXPECT_FALSE(runner.IsStageCleared());
    Tick(0.25f);
    EXPECT_EQ(statechart->Defeats, 1);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(session.RunDiagnostics().EndReason, "timeout");
    EXPECT_FLOAT_EQ(session.RunDiagnostics().ElapsedSeconds, 90);
    EXPECT_EQ(session.RunDiagnostics().AliveCounter, 1);
    EXPECT_EQ(session.RunDiagnostics().AliveFacades, 1);
    // Nothing more happens, and stopping the run keeps the time-out.
    Tick(5);
    // The first reason recorded stands: stopping writes an abort only for a run that has not
    // already ended.
    runner.StopWave();
    EXPECT_EQ(statechart->Defeats, 1);
    EXPECT_EQ(session.RunDiagnostics().EndReason, "timeout");
    EXPECT_TRUE(progress->Commits.empty());
}

TEST_F(ArkWaveRunnerTest, NoTimeLimitNeverTimesOutAndADeadBunkerIsNotDefeatedTwice)
{
    auto stage = Stage();
    stage.EnemyIds = "101";
    SetStage(stage);
    session.Begin(6012);
    runner.StartWave();
    // Whole-second steps, 400 in all, with an enemy still alive throughout.
    Tick(400, 1);
    EXPECT_EQ(statechart->Defeats, 0);

    stage.TimeLimit = 10;
    SetStage(stage);
    runner.StartWave();
    // The run goes past its limit of 10 with the player already dead, and the time-out must not
    // report a defeat on top of that.
    game.Player().IsAlive.SetValue(false);
    Tick(11);
    EXPECT_EQ(statechart->Defeats, 0);
    runner.StopWave();
    EXPECT_EQ(session.RunDiagnostics().EndReason, "");
}

TEST_F(ArkWaveRunnerTest, TheFirstClearAnswerCommitsOnceAndAnEmptyPlanClearsAtOnce)
{
    SetStage(Stage());
    session.Begin(6012);
    {
        ::Testing::ExpectLogError empty("스폰 큐가 비어");
        runner.StartWave();
        EXPECT_EQ(empty.Count(), 1);
    }
    // An empty plan is not cleared by `StartWave` itself; the first `Update` has to bring the wave
    // to fighting before the question can be answered with yes.
    EXPECT_FALSE(runner.IsStageCleared());
    runner.Update(0.016f);
    EXPECT_EQ(Phase(), GamePhase::Fighting);
    // Asking has a side effect: the first yes commits the progress and records the end reason. The
    // second call shows that a repeated question does not commit again.
    EXPECT_TRUE(runner.IsStageCleared());
    EXPECT_TRUE(runner.IsStageCleared());
    EXPECT_EQ(progress->Commits, std::vector<std::int32_t>{6012});
    EXPECT_EQ(session.RunDiagnostics().EndReason, "clear");
    runner.StopWave();
    EXPECT_EQ(session.RunDiagnostics().EndReason, "clear");
}

TEST_F(ArkWaveRunnerTest, StoppingRecordsAnAbortAndDeathsOfAnEarlierRunTouchNoCounter)
{
    auto stage = Stage();
    stage.EnemyIds = "101";
    stage.EnemyCounts = "3";
    stage.SpawnIntervals = "0";
    stage.CameraPositionY = 2.5f;
    SetStage(stage);
    session.Begin(6012);
    runner.StartWave();
    EXPECT_EQ(Placed(101), 1);
    EXPECT_FLOAT_EQ(board.CameraY, 2.5f);
    // With an interval of 0 the start still releases just one of the three; the other two follow
    // together in the next update, however short it is.
    runner.Update(0.016f);
    EXPECT_EQ(Placed(101), 3);
    runner.StopWave();
    EXPECT_EQ(session.RunDiagnostics().EndReason, "abort");
    EXPECT_FLOAT_EQ(board.CameraY, 0);

    runner.StartWave();
    const auto alive = game.Wave().EnemiesAlive.Value();
    // Instance 2 was placed in the stopped run. The new run does not know it, so its counter must
    // stay as it is; otherwise late deaths could clear a wave too early.
    log.PublishSafe(EnemyDiedMessage{.ConfigId = 101, .InstanceId = 2, .IsActualKill = true});
    EXPECT_EQ(game.Wave().EnemiesAlive.Value(), alive);
}

TEST_F(ArkWaveRunnerTest, AMissingStageStaysIdleAndABossGoesToItsAnchor)
{
    session.Begin(301);
    {
        ::Testing::ExpectLogError missing("ArkStageConfig 301");
        runner.StartWave();
        EXPECT_EQ(missing.Count(), 1);
    }
    // Without a stage row the runner remains idle: updates change nothing, and the stage does not
    // count as cleared either.
    runner.Update(1);
    EXPECT_EQ(Phase(), GamePhase::None);
    EXPECT_FALSE(runner.IsStageCleared());

    auto boss = Enemy(301, 5000, 50);
    boss.IsBoss = true;
    boss.SpawnAnchor = SpawnAnchor::Top;
    ::Testing::PutArkRows<EnemyConfig>(configs, {Enemy(101, 100, 10), boss},
                                       [](const EnemyConfig& row) { return row.Id; });
    auto stage = Stage();
    stage.EnemyIds = "301";
    SetStage(stage);
    session.Begin(12);
    runner.StartWave();
    ASSERT_EQ(Placed(301), 1);
    // The top anchor puts the boss at the spawn radius straight above the centre.
    EXPECT_FLOAT_EQ(board.Alive.begin()->second.Position.Y, board.SpawnRadius);
    EXPECT_EQ(game.Wave().BossesAlive.Value(), 1);
    EXPECT_EQ(std::ranges::count(log.Names, std::string("BossSpawnedMessage")), 1);
    // Enemies added while the wave runs raise its total: the boss and 2 more make 3.
    runner.SpawnTrackedEnemy(101, 2);
    EXPECT_EQ(game.Wave().TotalEnemiesToSpawn, 3);
}

} // namespace
} // namespace Quellmark::Modes
