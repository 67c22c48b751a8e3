/*
 * Drives the wave service through whole battles in small time steps and checks the session's wave
 * and player state after each stretch. A run goes from a 5 s countdown into a wave whose clock,
 * spawns, bosses and rewards come from JSON rows, and then on to the next wave or the final fight.
 * Most tests use the service inside the battle fixture; those that need a zoom, relics or traits
 * build a second one over the same session, board and spawner. Such tests set stage, wave and
 * phase by hand before StartWave, and call Dispose at the end. The last test checks scaling, split
 * layout and spawn patterns directly.
 */
#include "../enemies/EnemyBattleFixture.h"

#include "engine/render/Camera.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/waves/DifficultyScaler.h"
#include "game/battle/waves/SpawnPatternSequencer.h"
#include "game/battle/waves/SplitSpawnLayout.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/support/BattleRelics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using namespace Quellmark;
using Quellmark::Testing::EnemyBattle;

TEST(WaveServiceTest, TheFirstStageCountsDownSpawnsAtOnceAndGrantsEveryKill)
{
    EnemyBattle battle;
    auto& wave = battle.Session.Wave();
    battle.StartStage(1);
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Preparing);
    // The countdown lasts 5 s: 4.9 s leaves it just short of its end, and the next 0.2 s carries
    // it over.
    battle.Run(4.9f, 0.1f);
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Preparing);
    battle.Run(0.2f, 0.1f);
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Spawning);
    EXPECT_EQ(wave.EnemiesSpawned, 1) << "the first enemy comes with the wave";
    EXPECT_EQ(wave.EnemiesAlive.Value(), 1);
    EXPECT_FLOAT_EQ(battle.Board.EnemySpawnRadius(), 10.3f) << "the wave's own spawn circle, outside its camera's view";

    // Read after the wave has begun, so that a reward paid at its start does not blur the sum for
    // the kill.
    const auto minerals = battle.Session.Player().Mineral.Value();
    battle.KillAll();
    EXPECT_EQ(wave.EnemiesAlive.Value(), 0);
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), minerals + battle.Data(1).MineralReward);
}

TEST(WaveServiceTest, ABossWaveHoldsUntilItsLastEnemyFallsAndThenTheStageIsFought)
{
    // Stage 1's last wave, 20, as the shipped row has it but with one boss, the charge-shot boss at 8 s.
    EnemyBattle battle{
        R"({"_configs":[{"Id":1020,"StageId":1,"WaveIndex":20,"EnemyIds":"2|7|10","SpawnWeights":"2|1|2",)"
        R"("EnemyCount":13,"SpawnInterval":1.1,"WaveDuration":30,"HpMultiplier":4.6,"DamageMultiplier":1.6,)"
        R"("SpeedMultiplier":1,"MineralMultiplier":1,"CameraOrthographicSize":0,"SpawnRadiusOverride":0,)"
        R"("SpawnPattern":9,"RewardType":1,"RewardAmount":50,"IsBossWave":true,"BossSpawnTimes":"8",)"
        R"("BossEnemyIds":"16","PerKillRewardOverride":0}]})"};
    // The 13 ordinary enemies come 1.1 s apart with the first at once, so the last is due about
    // 13.2 s into the wave, well inside its 30 s.
    auto& wave = battle.Session.Wave();
    std::vector<GamePhase> phases;
    int bossClears = 0;
    Engine::LifetimeToken listener;
    // Both handlers write to locals declared after the battle, which die before its broker does.
    // They are therefore unsubscribed by token at the end of the test.
    battle.Broker.Subscribe<WavePhaseChangedMessage>(
        {listener, [&phases](const WavePhaseChangedMessage& message) { phases.push_back(message.NewPhase); }});
    battle.Broker.Subscribe<BossWaveClearedMessage>(
        {listener, [&bossClears](const BossWaveClearedMessage&) { ++bossClears; }});

    // Setting the index by hand enters the run at wave 20 without playing the nineteen before it.
    battle.Session.Wave().CurrentStageId.SetValue(1);
    battle.Session.Wave().CurrentWaveIndex.SetValue(20);
    battle.Session.Wave().Phase.SetValue(GamePhase::None);
    battle.Waves->StartWave();
    // 5 s of countdown and 31 s of wave: one second more than the wave's 30 s, so the clock has
    // had time to run past its end if nothing held it.
    battle.Run(5.0f + 31.0f, 0.1f);
    EXPECT_TRUE(wave.IsBossWave);
    EXPECT_EQ(wave.BossesAlive.Value(), 1);
    EXPECT_TRUE(wave.AwaitingBossKill.Value());
    EXPECT_FLOAT_EQ(wave.WaveElapsedSeconds, 30.0f) << "held at its end";
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Spawning);

    battle.KillAll();
    EXPECT_EQ(bossClears, 1);
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Fighting) << "the last wave of the stage ends on its last kill";
    EXPECT_FALSE(wave.AwaitingBossKill.Value());
    EXPECT_EQ(phases.back(), GamePhase::Fighting);
    battle.Broker.Unsubscribe<WavePhaseChangedMessage>(listener);
    battle.Broker.Unsubscribe<BossWaveClearedMessage>(listener);
}

TEST(WaveServiceTest, ABossTimedPastItsWavesEndComesAtTheEndInsteadOfHoldingTheWaveForEver)
{
    // The first row names no ordinary enemies and a count of 0, so its boss is the one thing that
    // can keep the wave open. The boss is timed at 50 s in a wave of 10 s.
    EnemyBattle battle(R"({"_configs":[
        {"Id":1,"StageId":1,"WaveIndex":1,"EnemyIds":"","SpawnWeights":"","EnemyCount":0,"SpawnInterval":1,
         "WaveDuration":10,"HpMultiplier":1,"DamageMultiplier":1,"SpeedMultiplier":1,"MineralMultiplier":1,
         "IsBossWave":true,"BossSpawnTimes":"50","BossEnemyIds":"16"},
        {"Id":2,"StageId":1,"WaveIndex":2,"EnemyIds":"1","SpawnWeights":"","EnemyCount":1,"SpawnInterval":1,
         "WaveDuration":10,"HpMultiplier":1,"DamageMultiplier":1,"SpeedMultiplier":1,"MineralMultiplier":1}]})");
    auto& wave = battle.Session.Wave();
    battle.StartStage(1);
    // The run stops 0.2 s after the first wave's end, which is enough for the late boss to have
    // been brought in.
    battle.Run(5.0f + 10.2f, 0.1f);
    EXPECT_EQ(wave.BossesAlive.Value(), 1) << "it came when the wave ran out";
    EXPECT_TRUE(wave.AwaitingBossKill.Value());
    battle.KillAll();
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 2);
}

// A wave row of stage 1 with the given index and extra fields, otherwise a single grub on a plain clock.
std::string WaveRow(int id, int waveIndex, const std::string& extra)
{
    // The extra fields go in without a leading comma or braces; the comma is added here, and left
    // out when there are none, since a trailing comma would break the JSON.
    return R"({"Id":)" + std::to_string(id) + R"(,"StageId":1,"WaveIndex":)" + std::to_string(waveIndex) +
           R"(,"EnemyIds":"1","SpawnWeights":"","EnemyCount":1,"SpawnInterval":1,"WaveDuration":10,)" +
           R"("HpMultiplier":1,"DamageMultiplier":1,"SpeedMultiplier":1,"MineralMultiplier":1)" +
           (extra.empty() ? "" : "," + extra) + "}";
}

TEST(WaveServiceTest, ABossWavesTimerHoldsUntilItsLastEnemyDiesAndTheNextWaveStartsOnThatKill)
{
    EnemyBattle battle(R"({"_configs":[)" +
                       WaveRow(1, 1, R"("IsBossWave":true,"BossSpawnTimes":"2","BossEnemyIds":"16")") + "," +
                       WaveRow(2, 2, "") + "]}");
    auto& wave = battle.Session.Wave();
    battle.StartStage(1);
    // 14 s into a wave of 10 s. The boss has been out since second 2, so the remaining 4 s pass
    // with the clock held.
    battle.Run(5.0f + 14.0f, 0.1f);
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 1);
    EXPECT_TRUE(wave.AwaitingBossKill.Value());
    EXPECT_FLOAT_EQ(wave.WaveElapsedSeconds, 10.0f) << "the clock stands at the wave's end";
    EXPECT_EQ(wave.BossesAlive.Value(), 1);

    // The grub first: the boss still holds the wave.
    for (const auto& enemy : std::vector(battle.Spawner->ActiveEnemies()))
        if (enemy->IsAlive() && !enemy->Model()->IsBoss)
            battle.Kill(enemy);
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 1);
    EXPECT_TRUE(wave.AwaitingBossKill.Value());

    // No Update follows this kill, so the checks below see what the killing hit itself sets off.
    // The next wave goes straight to Spawning without another countdown, and its first enemy,
    // which arrives during the kill, is left alive.
    battle.KillAll();
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 2) << "the next wave starts on the killing hit";
    EXPECT_FALSE(wave.AwaitingBossKill.Value());
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Spawning);
    EXPECT_FLOAT_EQ(wave.WaveElapsedSeconds, 0.0f);
    EXPECT_EQ(wave.EnemiesAlive.Value(), 1) << "its first enemy came with it";
}

TEST(WaveServiceTest, ARunStartsFromTheBoardsOwnSpawnCircleAndZoomWhateverTheLastRunsWavesLeft)
{
    EnemyBattle battle(R"({"_configs":[)" + WaveRow(1, 1, "") + "," +
                       WaveRow(2, 2, R"("SpawnRadiusOverride":9,"CameraOrthographicSize":7)") + "]}");
    // The camera's size of 5 is the zoom that a new run has to come back to; the second row moves
    // it to 7.
    auto camera = battle.Scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetWindowViewport({0, 0, 540, 960});
    CameraController zoom(camera, -1.0f);
    // A second service over the battle's parts, given the zoom controller. The battle's own
    // service is not started in this test.
    WaveService waves(*battle.Configs, battle.Broker, *battle.Spawner, battle.Rng, battle.Commands, nullptr,
                      battle.Session, battle.Board, &zoom, nullptr, nullptr);
    auto& wave = battle.Session.Wave();
    // Phase goes back to None along with stage and wave, so that the second run begins from the
    // same state as the first.
    const auto startRun = [&] {
        wave.CurrentStageId.SetValue(1);
        wave.CurrentWaveIndex.SetValue(1);
        wave.Phase.SetValue(GamePhase::None);
        waves.StartWave();
    };
    startRun();
    // 170 frames of 0.1 s make 17 s: 5 s of countdown, 10 s of the first wave and 2 s of the
    // second, in which the zoom can reach its new size.
    for (int frame = 0; frame < 170; ++frame)
    {
        waves.Update(0.1f);
        zoom.Update(0.1f, 0.1f);
    }
    ASSERT_EQ(wave.CurrentWaveIndex.Value(), 2);
    EXPECT_FLOAT_EQ(battle.Board.EnemySpawnRadius(), 9.0f);
    EXPECT_FLOAT_EQ(zoom.OrthographicSize(), 7.0f);

    waves.StopWave();
    battle.Spawner->DespawnAll();
    // The checks follow with no frame in between, so StartWave itself has to put back the radius
    // and the zoom. Left to a later update, the new run would open on the old run's 9 and 7.
    startRun();
    EXPECT_FLOAT_EQ(battle.Board.EnemySpawnRadius(), 12.0f);
    EXPECT_FLOAT_EQ(zoom.OrthographicSize(), 5.0f);
    waves.Dispose();
}

class WaveRelics final : public ::Testing::BattleRelics
{
public:
    // Effect values by relic id. An id that is not listed gives 0, which the tests use for a relic
    // without effect.
    std::map<std::int32_t, float> Values;
    std::int32_t InterestCap = 0;
    float GetEffectValue(std::int32_t relicId) const override
    {
        const auto found = Values.find(relicId);
        return found == Values.end() ? 0.0f : found->second;
    }
    std::int32_t GetEffectCap(std::int32_t relicId) const override
    {
        // Just the interest has a cap here; other relics report 0. For the interest a cap of 0
        // means no limit, as the case that pays 11 with no cap set shows.
        return relicId == RelicIds::Interest ? InterestCap : 0;
    }
};

// Supplies the two trait effects that matter at a wave's start and reports the rest as zero or
// empty, so they cannot shift the expected sums.
class WaveTraits final : public Contracts::ITraitEffectService
{
public:
    std::int32_t MineralBonus = 0;
    std::int32_t BunkerHeal = 0;
    float GetUnitDamagePercent() override { return 0; }
    float GetUnitMoveSpeedPercent() override { return 0; }
    float GetManaRecoveryPercent() override { return 0; }
    float GetCriticalRatePercent() override { return 0; }
    float GetCriticalDamagePercent() override { return 0; }
    float GetElementDamagePercent(ElementType) override { return 0; }
    float GetBunkerMaxHpPercent() override { return 0; }
    float GetDamageTakenReductionPercent() override { return 0; }
    std::int32_t GetWaveMineralBonus() override { return MineralBonus; }
    std::int32_t GetWaveBunkerHeal() override { return BunkerHeal; }
    float GetBossDamagePercent() override { return 0; }
    float GetDebuffedEnemyFinalDamagePercent() override { return 0; }
    std::optional<std::int32_t> TryGetUnitTraitValue(std::int32_t, TraitEffectType) override { return {}; }
    void Invalidate() override {}
};

// The wave's own reward comes first, so the interest counts it; the relic bonus, the interest and a
// trait wave's bonus arrive together, and a trait wave heals the bunker even with no bonus to give.
TEST(WaveServiceTest, AWaveStartPaysItsRewardThenTheBonusesThatCountIt)
{
    struct Case
    {
        const char* Name;
        std::int32_t WaveIndex;
        float WaveBonus, Interest;
        std::int32_t InterestCap, TraitMinerals, TraitHeal;
        std::int32_t ExpectedMinerals, ExpectedHeal;
    };
    // The player starts with 950 and the row pays 50, so the bonuses build on 1000. A bonus of 2.2
    // becomes 3, and 10 % interest would be 100 but stops at 40. Wave 21 gives 1000 + 1 + 11 + 5 =
    // 1017. Waves 11 and 21 count as trait waves, wave 2 does not.
    const Case cases[] = {
        {"the wave's reward alone", 2, 0, 0, 0, 0, 0, 1000, 0},
        {"a relic bonus rounds up", 2, 2.2f, 0, 0, 0, 0, 1003, 0},
        {"1.1 % of 1000 is 11", 2, 0, 1.1f, 0, 0, 0, 1011, 0},
        {"the interest stops at its cap", 2, 0, 10, 40, 0, 0, 1040, 0},
        {"not a trait wave", 2, 0, 0, 0, 30, 15, 1000, 0},
        {"wave 11 takes the trait bonus and heals", 11, 0, 0, 0, 30, 15, 1030, 15},
        {"wave 11 heals without a bonus", 11, 0, 0, 0, 0, 15, 1000, 15},
        {"wave 21 adds everything", 21, 1, 1.1f, 0, 5, 0, 1017, 0},
    };
    for (const Case& c : cases)
    {
        EnemyBattle battle(R"({"_configs":[)" + WaveRow(1, c.WaveIndex, R"("RewardType":1,"RewardAmount":50)") + "]}");
        // Relics and traits are handed to the service as pointers, so they are declared before it
        // and outlive it.
        WaveRelics relics;
        relics.Values = {{RelicIds::WaveBonusMinerals, c.WaveBonus}, {RelicIds::Interest, c.Interest}};
        relics.InterestCap = c.InterestCap;
        WaveTraits traits;
        traits.MineralBonus = c.TraitMinerals;
        traits.BunkerHeal = c.TraitHeal;
        WaveService waves(*battle.Configs, battle.Broker, *battle.Spawner, battle.Rng, battle.Commands, nullptr,
                          battle.Session, battle.Board, nullptr, &relics, &traits);
        auto& player = battle.Session.Player();
        player.Mineral.SetValue(950);
        // Starting 100 below the maximum leaves room for the heal of 15, which a full bunker could
        // not show.
        player.CurrentHp.SetValue(player.MaxHp() - 100);
        auto& wave = battle.Session.Wave();
        wave.CurrentStageId.SetValue(1);
        wave.CurrentWaveIndex.SetValue(c.WaveIndex);
        wave.Phase.SetValue(GamePhase::None);
        waves.StartWave();
        // 51 frames of 0.1 s end just past the countdown. The first enemy is out but not killed,
        // so no kill reward mixes into the minerals.
        for (int frame = 0; frame < 51; ++frame)
            waves.Update(0.1f);
        EXPECT_EQ(wave.Phase.Value(), GamePhase::Spawning) << c.Name;
        EXPECT_EQ(player.Mineral.Value(), c.ExpectedMinerals) << c.Name;
        EXPECT_EQ(player.CurrentHp.Value(), player.MaxHp() - 100 + c.ExpectedHeal) << c.Name;
        waves.Dispose();
    }
}

// Every death of a counted enemy pays, the row's override replacing the enemy's own reward; the relic's
// proc adds 4 and is announced.
TEST(WaveServiceTest, AKillPaysTheRowsOverrideOrTheEnemysRewardAndTheRelicsProcOnTop)
{
    // The four combinations cover an override of 0, which means the enemy's own reward, and one of
    // 7, each with the relic off and on. Chances of 0 and 100 percent take the luck out of the
    // proc.
    for (const std::int32_t override : {0, 7})
        for (const float chance : {0.0f, 100.0f})
        {
            EnemyBattle battle(R"({"_configs":[)" +
                               WaveRow(1, 1, R"("PerKillRewardOverride":)" + std::to_string(override)) + "]}");
            WaveRelics relics;
            relics.Values = {{RelicIds::KillBonusMineral, chance}};
            WaveService waves(*battle.Configs, battle.Broker, *battle.Spawner, battle.Rng, battle.Commands, nullptr,
                              battle.Session, battle.Board, nullptr, &relics, nullptr);
            int procs = 0;
            Engine::LifetimeToken listener;
            battle.Broker.Subscribe<RelicProcMessage>({listener, [&procs](const RelicProcMessage& message) {
                                                           // Adds 1 for this relic's message and 0 for another
                                                           // relic's, so unrelated procs do not disturb the
                                                           // count.
                                                           procs += message.RelicId == RelicIds::KillBonusMineral;
                                                       }});
            auto& wave = battle.Session.Wave();
            wave.CurrentStageId.SetValue(1);
            wave.CurrentWaveIndex.SetValue(1);
            wave.Phase.SetValue(GamePhase::None);
            waves.StartWave();
            for (int frame = 0; frame < 51; ++frame)
                waves.Update(0.1f);
            // Taken once the wave runs, so the difference is the kill alone: with an override of 7
            // and a certain proc it is 7 + 4 = 11.
            const auto before = battle.Session.Player().Mineral.Value();
            battle.KillAll();
            const auto reward = override > 0 ? override : battle.Data(1).MineralReward;
            EXPECT_EQ(battle.Session.Player().Mineral.Value(), before + reward + (chance > 0 ? 4 : 0))
                << "override " << override << ", chance " << chance;
            EXPECT_EQ(procs, chance > 0 ? 1 : 0);
            battle.Broker.Unsubscribe<RelicProcMessage>(listener);
            waves.Dispose();
        }
}

TEST(WaveServiceTest, ASplitterBreaksIntoTwoCountedHalves)
{
    EnemyBattle battle;
    auto& wave = battle.Session.Wave();
    battle.StartStage(1);
    battle.Run(5.05f, 0.1f);
    // Clears the wave's own first enemy, so that the count of 1 below is the splitter alone.
    battle.KillAll();
    battle.Waves->SpawnTrackedEnemy(5, 1);
    EXPECT_EQ(wave.EnemiesAlive.Value(), 1);
    battle.Spawner->Update(0.01f);
    // The halves appear while the splitter dies and outlive this call. The count goes from 1 to 2:
    // the splitter leaves it and both halves join.
    battle.KillAll();
    EXPECT_EQ(wave.EnemiesAlive.Value(), 2);
    std::size_t halves = 0;
    for (const auto& enemy : battle.Spawner->ActiveEnemies())
        halves += enemy->IsAlive() && enemy->Model()->ConfigId == 6 ? 1 : 0;
    EXPECT_EQ(halves, 2u);
}

TEST(WaveServiceTest, StoppingARunLetsGoOfTheTutorialPauseAndLock)
{
    EnemyBattle battle;
    battle.StartStage(99);
    // The pause is set for 5 s before the end of wave 1. The clock stops at 15, so this wave lasts
    // 20 s.
    battle.Waves->ScheduleAutoPauseAtRemaining(5.0f, 1);
    battle.Waves->LockAdvanceUntilSignal("guide");
    // 16 s of wave time would pass without the pause, so a clock at 15 shows that it took hold.
    battle.Run(5.0f + 16.0f, 0.1f);
    EXPECT_TRUE(battle.Waves->IsTutorialPaused());
    EXPECT_NEAR(battle.Session.Wave().WaveElapsedSeconds, 15.0f, 1e-4f);

    battle.Waves->StopWave();
    EXPECT_FALSE(battle.Waves->IsTutorialPaused());
    battle.Spawner->DespawnAll();
    battle.StartStage(99);
    // 21 s is one second past the wave's end. A pause left over from the first run would stop the
    // clock at 15 and a leftover lock would hold it at 20; either way the index would stay at 1.
    battle.Run(5.0f + 21.0f, 0.1f);
    EXPECT_EQ(battle.Session.Wave().CurrentWaveIndex.Value(), 2) << "the next run's waves move on";
}

// The tutorial's enemies count and are announced as bosses; its lock keeps a wave at its end until the
// signal, and the wave moves on in the first frame after it.
TEST(WaveServiceTest, TheTutorialsEnemiesCountAsBossesAndItsLockHoldsTheWaveAtItsEnd)
{
    EnemyBattle battle(R"({"_configs":[)" + WaveRow(1, 1, "") + "," + WaveRow(2, 2, "") + "]}");
    auto& wave = battle.Session.Wave();
    int announced = 0;
    Engine::LifetimeToken listener;
    battle.Broker.Subscribe<BossSpawnedMessage>({listener, [&announced](const BossSpawnedMessage&) { ++announced; }});
    battle.StartStage(1);
    battle.Run(5.05f, 0.1f);
    // Two of enemy 16 are asked for in a wave whose row is not a boss wave; the count and the
    // message are expected once for each of them.
    battle.Waves->SpawnTutorialEnemy(16, 2);
    EXPECT_EQ(wave.BossesAlive.Value(), 2);
    EXPECT_EQ(announced, 2);
    battle.KillAll();
    EXPECT_EQ(wave.BossesAlive.Value(), 0);

    battle.Waves->LockAdvanceUntilSignal("guide");
    // 12 s would take the wave past its 10 s, so the unchanged index is the lock's doing.
    battle.Run(12.0f, 0.1f);
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 1);
    EXPECT_FLOAT_EQ(wave.WaveElapsedSeconds, 10.0f) << "it waits at its end";
    // Unlocking just lifts the hold. The index moves in the next Update, which is why it is
    // checked on both sides of that call.
    battle.Waves->UnlockAdvance();
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 1);
    battle.Waves->Update(0.1f);
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 2);
    battle.Broker.Unsubscribe<BossSpawnedMessage>(listener);
}

// Unreadable ids drop out and the weights pair with the ids kept; a weight of 0 or less, or none at all,
// counts as 1.
TEST(WaveServiceTest, AStreamPicksItsReadableEnemiesByTheirWeights)
{
    struct Case
    {
        const char* EnemyIds;
        const char* Weights;
        std::map<std::int32_t, double> Shares;
    };
    // In the first case x drops out and enemy 2 takes the 3, for 3 of 4 parts. In the second the
    // weights become 6, 1 and 1, so the shares are 6/8, 1/8 and 1/8. In the last the two missing
    // weights count as 1 beside the 2.
    const Case cases[] = {
        {"1|x|2", "1|3", {{1, 0.25}, {2, 0.75}}},
        {"1|2|4", "6|0|-1", {{1, 0.75}, {2, 0.125}, {4, 0.125}}},
        {"1|2", "", {{1, 0.5}, {2, 0.5}}},
        {"1|2|4", "2", {{1, 0.5}, {2, 0.25}, {4, 0.25}}},
    };
    constexpr int Count = 400;
    for (const Case& c : cases)
    {
        // 400 enemies at 0.001 s apart need about 0.4 s, and a wave of 600 s is in no danger of
        // ending first.
        EnemyBattle battle(R"({"_configs":[{"Id":1,"StageId":1,"WaveIndex":1,"EnemyIds":")" + std::string(c.EnemyIds) +
                           R"(","SpawnWeights":")" + c.Weights + R"(","EnemyCount":)" + std::to_string(Count) +
                           R"(,"SpawnInterval":0.001,"WaveDuration":600,"HpMultiplier":1,"DamageMultiplier":1,)"
                           R"("SpeedMultiplier":1,"MineralMultiplier":1}]})");
        battle.StartStage(1);
        // One step of 5 s uses up the countdown. The single step of 1 s after it has to bring out
        // the rest of the stream, so one update must be able to spawn many enemies.
        battle.Waves->Update(5.0f);
        battle.Waves->Update(1.0f);
        std::map<std::int32_t, int> counts;
        for (const auto& enemy : battle.Spawner->ActiveEnemies())
            ++counts[enemy->Model()->ConfigId];
        EXPECT_EQ(battle.Session.Wave().EnemiesSpawned, Count) << c.EnemyIds;
        // Compared before the loop below, because counts[id] adds an entry for an id that was
        // missing and would hide the gap.
        EXPECT_EQ(counts.size(), c.Shares.size()) << c.EnemyIds;
        // The tolerance of 0.06 lets a count stray by up to 24 of the 400 from its share.
        for (const auto& [id, share] : c.Shares)
            EXPECT_NEAR(counts[id] / static_cast<double>(Count), share, 0.06)
                << c.EnemyIds << " with weights " << c.Weights << ": enemy " << id;
    }
}

TEST(WaveServiceTest, ScalingAndLayoutsFollowTheirRules)
{
    // The product of 3 × 10^12 is far beyond 32 bits, so the scaled health has to be 64 bits wide.
    // The damage of 10 × 1.5 × 1.5 is 22.5 and gives 22: the half is not rounded up.
    EXPECT_EQ(DifficultyScaler::ScaleHp(1'000'000, 3000.0f, 1000.0f), 3'000'000'000'000LL);
    EXPECT_EQ(DifficultyScaler::ScaleDamage(10, 1.5f, 1.5f), 22);
    // Place 1 of 4 lies a quarter turn on from the start angle of 0, at 90 degrees. From the
    // centre (1, 1) with radius 2 that is (1, 3).
    const auto ring = SplitSpawnLayout::ComputePosition({1.0f, 1.0f}, 2.0f, 1, 4, 0.0f);
    EXPECT_NEAR(ring.X, 1.0f, 1e-5f);
    EXPECT_NEAR(ring.Y, 3.0f, 1e-5f);
    float remaining = 0.1f;
    // A step that uses up exactly the time left already counts as done.
    EXPECT_TRUE(AttackWindupTimer::Tick(remaining, 0.1f));

    EnemyBattle battle;
    battle.Board.SetSpawnRadius(10.0f);
    // Angles in degrees, in the order of the calls. Cross goes back a quarter turn each time and
    // is at 90 again on the fifth call. Taegeuk places opposite pairs, 90 and 270, and turns each
    // next pair back by 12 degrees, to 78 and 258, then 66 and 246.
    const std::pair<SpawnPatternType, std::vector<float>> cases[] = {
        {SpawnPatternType::Cross, {90, 0, 270, 180, 90}},
        {SpawnPatternType::Taegeuk, {90, 270, 78, 258, 66, 246}},
    };
    for (const auto& [pattern, angles] : cases)
    {
        // A new sequencer for each pattern, since the position depends on how many calls it has
        // had.
        SpawnPatternSequencer sequencer(pattern, battle.Board, battle.Rng);
        for (const float angle : angles)
        {
            const auto at = sequencer.NextPosition();
            // The factor turns degrees into radians; the expected point lies on the circle of
            // radius 10 around the origin.
            EXPECT_NEAR(at.X, 10.0f * std::cos(angle * 0.017453292f), 1e-3f) << angle;
            EXPECT_NEAR(at.Y, 10.0f * std::sin(angle * 0.017453292f), 1e-3f) << angle;
        }
    }
    SpawnPatternSequencer pendulum(SpawnPatternType::Pendulum, battle.Board, battle.Rng);
    // These calls use up indices 0 to 11. At index 12 an X equal to the full radius of 10 can only
    // be 0 degrees.
    for (int i = 0; i < 12; ++i)
        pendulum.NextPosition();
    EXPECT_NEAR(pendulum.NextPosition().X, 10.0f, 1e-3f) << "index 12 swings to 0 degrees";
}

} // namespace
