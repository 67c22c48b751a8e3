/*
 * Drives the Horde wave runner in quarter-second steps against a board that only takes notes, and
 * tries its kill and drop tracker on its own. The runner places enemies through the board and
 * learns of deaths from messages on the shared log, so KillAll plays the part of the battle.
 * Results are read from the game session's wave and player values and from the counters of the
 * Horde session. Waves have to be set before StartWave, and time passes only through Tick.
 */
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/RngService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/HordeStubs.h"
#include "game/data/support/MessageLog.h"
#include "game/modes/horde/HordeFakes.h"
#include "game/modes/horde/HordeSessionState.h"
#include "game/modes/horde/HordeWaveRunner.h"
#include "support/LogGuard.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

// A board that places every enemy whose id it knows and notes them by instance id.
class NotedBoard final : public Contracts::IWaveBoard
{
public:
    struct Placed
    {
        std::int32_t ConfigId;
        bool Elite;
    };
    // The runner never takes anything out of this map; an enemy stays until KillAll empties it.
    std::map<std::int32_t, Placed> Alive;
    std::int32_t NextId = 1;

    std::optional<ScaledEnemyData> ScaleEnemy(std::int32_t enemyId, const EnemyScaleFactors&,
                                              const EnemyScaleFactors&) const override
    {
        // Ids from 900 up stand for enemies without data. The boss wave test uses 950 for a boss
        // that can never be placed.
        if (enemyId >= 900)
            return std::nullopt;
        ScaledEnemyData data;
        data.ConfigId = enemyId;
        data.Hp = 10;
        data.MineralReward = 5;
        return data;
    }
    std::unique_ptr<Contracts::ISpawnPositions> SpawnPattern(SpawnPatternType) override
    {
        struct Origin final : Contracts::ISpawnPositions
        {
            Engine::Vector2 NextPosition() override { return {}; }
        };
        return std::make_unique<Origin>();
    }
    Engine::Vector2 RandomSpawnPosition() override { return {}; }
    Engine::Vector2 AnchoredSpawnPosition(SpawnAnchor) override { return {}; }
    std::int32_t SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2, bool elite) override
    {
        Alive[NextId] = {data.ConfigId, elite};
        // Ids start at 1 and are not reused, so a death message points to exactly one placing.
        return NextId++;
    }
    void ApplySpawnRadius(float) override {}
    void ApplyZoom(float) override {}
};

// The index doubles as the row's id. With half a second between spawns, four enemies are out in
// about two seconds, well inside a ten-second wave.
HordeWaveConfig Wave(std::int32_t index, std::int32_t count, float duration)
{
    HordeWaveConfig wave;
    wave.Id = index;
    wave.StageId = 101;
    wave.WaveIndex = index;
    wave.EnemyIds = "1";
    wave.EnemyCount = count;
    wave.SpawnInterval = 0.5f;
    wave.WaveDuration = duration;
    return wave;
}

class HordeWaveRunnerTest : public ::testing::Test
{
protected:
    // The runner is a member and so is already built when this body runs, before any table is
    // filled: it has to read the tables later. The session begins with the same 1, 1 and 101 that
    // the stage row holds. Only the boss grade gets a drop row.
    HordeWaveRunnerTest()
    {
        HordeStageConfig stage;
        stage.Id = 101;
        stage.ThemeId = 1;
        stage.Difficulty = 1;
        ::Testing::PutRows<HordeStageConfig>(configs, {stage}, [](const auto& row) { return row.Id; });
        ::Testing::PutRows<HordeEnemyDropConfig>(
            configs, {{.Id = 1, .Grade = HordeEnemyGrade::Boss, .MineralDropRate = 200, .GasDropRate = 100}});
        session.Begin(1, 1, 101);
    }

    void SetWaves(std::vector<HordeWaveConfig> waves)
    {
        ::Testing::PutRows<HordeWaveConfig>(configs, std::move(waves), [](const auto& row) { return row.Id; });
    }
    void Tick(float seconds)
    {
        // A quarter is exact in binary floating point, so the steps add up without drift:
        // Tick(4.75f) is 19 updates. A time between two quarters is rounded up to the next step.
        for (float t = 0; t < seconds; t += 0.25f)
            runner.Update(0.25f);
    }
    // Kills every enemy on the board, the message's boss flag left off.
    void KillAll()
    {
        // The map is emptied before the first message goes out, because a death can start the next
        // wave at once and place enemies while the loop still runs. Those newcomers stay alive.
        auto alive = std::exchange(board.Alive, {});
        for (const auto& [id, placed] : alive)
            log.Publish(EnemyDiedMessage{.ConfigId = placed.ConfigId,
                                         .MineralReward = 0,
                                         .InstanceId = id,
                                         .IsBoss = false,
                                         .IsActualKill = true});
    }
    GamePhase Phase() { return game.Wave().Phase.Value(); }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    NotedBoard board;
    // A fixed seed makes the runner's draws the same in every run of the test.
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(7)};
    GameSessionModel game{PlayerConfig{}};
    Tavrik::Services::CommandService<GameSessionModel> commands{game, log};
    HordeSessionState session;
    ::Testing::HordeUpgradesStub upgrades;
    // Declared last, since it is given references to the members above: it is built after them and
    // destroyed before them.
    HordeWaveRunner runner{{.Configs = configs,
                            .MessageBroker = log,
                            .Board = board,
                            .Rng = rng,
                            .Commands = commands,
                            .Session = session,
                            .Upgrades = upgrades,
                            .GameSession = game,
                            .Traits = nullptr}};
};

TEST_F(HordeWaveRunnerTest, WavesFollowEachOtherByTimeAndAFullClearCountsTheSettingsWaves)
{
    SetWaves({Wave(1, 4, 10), Wave(2, 4, 10)});
    runner.StartWave();
    EXPECT_EQ(Phase(), GamePhase::Preparing);
    EXPECT_EQ(game.Player().Mineral.Value(), 50);
    // 4.75 seconds are still preparation and 5.25 are not, which brackets its end without relying
    // on the exact step.
    Tick(4.75f);
    EXPECT_EQ(Phase(), GamePhase::Preparing);
    Tick(0.5f);
    EXPECT_EQ(Phase(), GamePhase::Spawning);
    EXPECT_EQ(game.Wave().CurrentWaveIndex.Value(), 1);

    // Killing wave 1's enemies does not shorten it; its timer starts wave 2.
    Tick(3);
    // Three seconds are enough for all four enemies to be out, so the wave has nothing left to
    // spawn or to fight.
    KillAll();
    EXPECT_EQ(game.Wave().CurrentWaveIndex.Value(), 1);
    // Together with the three seconds above this makes 10.5, just past the wave's 10.
    Tick(7.5f);
    EXPECT_EQ(game.Wave().CurrentWaveIndex.Value(), 2);
    EXPECT_EQ(session.Counters().ClearedWaves, 1);
    EXPECT_FALSE(runner.IsStageCleared());

    // The last wave ends as soon as its board is empty.
    Tick(3);
    KillAll();
    EXPECT_EQ(Phase(), GamePhase::Fighting);
    EXPECT_TRUE(runner.IsStageCleared());
    // Only two waves were played, yet the count goes from 1 to 20 and not to 2: a full clear is
    // credited with the whole number of waves.
    EXPECT_EQ(session.Counters().ClearedWaves, 20);
    // Two waves of four enemies each.
    EXPECT_EQ(session.Counters().NormalKills, 8);
}

TEST_F(HordeWaveRunnerTest, ABossWaveHoldsUntilItsBossDiesEvenWithoutTheBossFlag)
{
    auto boss = Wave(1, 2, 5);
    boss.IsBossWave = true;
    // The lists are matched by position: boss 2 is due at 9 seconds, after the wave's 5 have
    // passed, and boss 950 at 1 second, but the board cannot scale it.
    boss.BossSpawnTimes = "9|1";
    boss.BossEnemyIds = "2|950";
    boss.EliteEnemyIds = "3";
    boss.EliteEnemyCounts = "2";
    SetWaves({boss, Wave(2, 1, 5)});
    runner.StartWave();
    Tick(5.25f);
    ASSERT_EQ(Phase(), GamePhase::Spawning);
    // Placing an elite does not count; only its death does.
    EXPECT_EQ(session.Counters().EliteKills, 0);
    std::int32_t elites = 0;
    for (const auto& [id, placed] : board.Alive)
        elites += placed.Elite ? 1 : 0;
    EXPECT_EQ(elites, 2);

    // At the wave's end the late boss comes at once and the wave waits for it.
    Tick(5.25f);
    // About 10.5 seconds have gone by, so the wave's 5 are over but not the 9 of boss 2. It was
    // brought forward, and the index stays at 1 while it lives.
    EXPECT_TRUE(runner.BossWaveAwaitingKill());
    EXPECT_TRUE(game.Wave().AwaitingBossKill.Value());
    EXPECT_EQ(game.Wave().BossesAlive.Value(), 1);
    EXPECT_EQ(game.Wave().CurrentWaveIndex.Value(), 1);

    // The messages say IsBoss = false even for the boss, so its grade has to come from what was
    // noted for its instance id when it was placed. No Tick follows: the boss's death itself
    // starts wave 2.
    KillAll();
    EXPECT_EQ(game.Wave().BossesAlive.Value(), 0);
    EXPECT_FALSE(runner.BossWaveAwaitingKill());
    EXPECT_EQ(game.Wave().CurrentWaveIndex.Value(), 2);
    // One and not two, because boss 950 never reached the board and so must not be waited for or
    // counted.
    EXPECT_EQ(session.Counters().BossKills, 1);
    EXPECT_EQ(session.Counters().EliteKills, 2);
    // A boss drops two minerals and one gas for sure.
    EXPECT_GE(game.Player().Mineral.Value(), 52);
    // A rate of 100 percent is one sure gas, as 200 is two sure minerals on top of the 50 from the
    // start. These are lower bounds, so further drops do no harm.
    EXPECT_GE(game.Player().Gas.Value(), 1);
}

TEST_F(HordeWaveRunnerTest, AStageWithoutItsFirstWaveIsNeverClearedAndForeignDeathsCountForNothing)
{
    // Only a wave with index 2 exists, so the run finds no wave 1 to go to. Twelve seconds are
    // well past the preparation, yet the phase does not move on, and this must not pass for a
    // finished stage.
    SetWaves({Wave(2, 4, 10)});
    runner.StartWave();
    Tick(12);
    EXPECT_EQ(Phase(), GamePhase::Preparing);
    EXPECT_FALSE(runner.IsStageCleared());
    // Id 77 was never handed out by the board. An unknown id is ignored even when its message
    // claims to be a boss.
    log.Publish(
        EnemyDiedMessage{.ConfigId = 1, .MineralReward = 0, .InstanceId = 77, .IsBoss = true, .IsActualKill = true});
    EXPECT_EQ(session.Counters().NormalKills + session.Counters().BossKills, 0);
    EXPECT_EQ(session.Counters().ClearedWaves, 0);
}

TEST_F(HordeWaveRunnerTest, NoRunStartsWithoutTheSessionOrTheStage)
{
    SetWaves({Wave(1, 4, 10)});
    session.End(false);
    ::Testing::ExpectLogError inactive("StartWave");
    // The start is given up before it sets a phase, so the phase stays None where a real start
    // shows Preparing. The six seconds after it would be enough for a real run to begin spawning.
    runner.StartWave();
    EXPECT_EQ(inactive.Count(), 1);
    Tick(6);
    EXPECT_EQ(Phase(), GamePhase::None);
    EXPECT_TRUE(board.Alive.empty());
}

// A tracker over empty tables and no upgrades, with a fixed draw.
struct HordeKillDropTrackerTest : ::testing::Test
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    GameSessionModel game{PlayerConfig{}};
    Tavrik::Services::CommandService<GameSessionModel> commands{game, log};
    ::Testing::HordeUpgradesStub upgrades;
    // The fixed seed makes the draws repeatable, though the test below accepts either result where
    // chance decides.
    HordeKillDropTracker tracker{configs, upgrades, commands, std::mt19937(3)};
};

TEST_F(HordeKillDropTrackerTest, EachHundredPercentIsOneSureUnit)
{
    tracker.ResetForRun();
    // 250 percent is two sure units and a 50 percent chance of a third, hence 2 or 3. Exact
    // hundreds leave nothing to chance, and zero or less gives nothing. Fifty rounds let both
    // results of the draw turn up.
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(tracker.RollCountByPercent(100), 1);
        EXPECT_EQ(tracker.RollCountByPercent(0), 0);
        EXPECT_EQ(tracker.RollCountByPercent(-5), 0);
        const auto count = tracker.RollCountByPercent(250);
        EXPECT_TRUE(count == 2 || count == 3) << count;
    }
    tracker.Register(4, HordeEnemyGrade::Elite);
    // Untracking hands back the grade and removes the entry, so a second message for the same
    // death cannot count twice.
    EXPECT_EQ(tracker.TryUntrack(4), HordeEnemyGrade::Elite);
    EXPECT_FALSE(tracker.TryUntrack(4));
}

// Every placing is a new id: the enemies that left, or a run's end, hand their entries on, so once a run's
// crowd has been as large, tracking one allocates nothing.
TEST_F(HordeKillDropTrackerTest, ACrowdAsLargeAsAnEarlierOneIsTrackedWithoutAllocating)
{
    // Sets the high mark of 20 entries before the measuring starts; this part may allocate.
    for (std::int32_t id = 1; id <= 20; ++id)
        tracker.Register(id, HordeEnemyGrade::Normal);
    tracker.Clear();

    // From here to the comparison the crowd goes 20, 10, 20, 0, 20 and so never passes the earlier
    // mark. Nothing else that could allocate belongs in between, or it would be counted too.
    const auto before = Bench::AllocationCount();
    for (std::int32_t id = 21; id <= 40; ++id)
        tracker.Register(id, HordeEnemyGrade::Normal);
    for (std::int32_t id = 21; id <= 30; ++id)
        tracker.TryUntrack(id);
    for (std::int32_t id = 41; id <= 50; ++id)
        tracker.Register(id, HordeEnemyGrade::Elite);
    tracker.Clear();
    for (std::int32_t id = 51; id <= 70; ++id)
        tracker.Register(id, HordeEnemyGrade::Boss);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);

    // Enemy 41 was still tracked when Clear ran, so only Clear can have removed it.
    EXPECT_FALSE(tracker.TryUntrack(41)) << "the run's end forgets every enemy";
    // The first and the last of the final crowd show that entries used again carry their new
    // grade, not the one from an earlier enemy.
    EXPECT_EQ(tracker.TryUntrack(51), HordeEnemyGrade::Boss);
    EXPECT_EQ(tracker.TryUntrack(70), HordeEnemyGrade::Boss);
}

} // namespace
} // namespace Quellmark::Modes
