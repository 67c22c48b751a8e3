#include "../enemies/EnemyBattleFixture.h"

#include "game/battle/waves/DifficultyScaler.h"
#include "game/battle/waves/SpawnPatternSequencer.h"
#include "game/battle/waves/SplitSpawnLayout.h"
#include "game/data/messages/BattleMessages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Quellmark;
using Quellmark::Testing::EnemyBattle;

TEST(WaveServiceTest, TheFirstStageCountsDownSpawnsAtOnceAndGrantsEveryKill)
{
    EnemyBattle battle;
    auto& wave = battle.Session.Wave();
    battle.StartStage(1);
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Preparing);
    battle.Run(4.9f, 0.1f);
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Preparing);
    battle.Run(0.2f, 0.1f);
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Spawning);
    EXPECT_EQ(wave.EnemiesSpawned, 1) << "the first enemy comes with the wave";
    EXPECT_EQ(wave.EnemiesAlive.Value(), 1);
    EXPECT_FLOAT_EQ(battle.Board.EnemySpawnRadius(), 8.0f) << "the wave's own spawn circle";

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
    auto& wave = battle.Session.Wave();
    std::vector<GamePhase> phases;
    int bossClears = 0;
    Engine::LifetimeToken listener;
    battle.Broker.Subscribe<WavePhaseChangedMessage>(
        {listener, [&phases](const WavePhaseChangedMessage& message) { phases.push_back(message.NewPhase); }});
    battle.Broker.Subscribe<BossWaveClearedMessage>(
        {listener, [&bossClears](const BossWaveClearedMessage&) { ++bossClears; }});

    battle.Session.Wave().CurrentStageId.SetValue(1);
    battle.Session.Wave().CurrentWaveIndex.SetValue(20);
    battle.Session.Wave().Phase.SetValue(GamePhase::None);
    battle.Waves->StartWave();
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
    EnemyBattle battle(R"({"_configs":[
        {"Id":1,"StageId":1,"WaveIndex":1,"EnemyIds":"","SpawnWeights":"","EnemyCount":0,"SpawnInterval":1,
         "WaveDuration":10,"HpMultiplier":1,"DamageMultiplier":1,"SpeedMultiplier":1,"MineralMultiplier":1,
         "IsBossWave":true,"BossSpawnTimes":"50","BossEnemyIds":"16"},
        {"Id":2,"StageId":1,"WaveIndex":2,"EnemyIds":"1","SpawnWeights":"","EnemyCount":1,"SpawnInterval":1,
         "WaveDuration":10,"HpMultiplier":1,"DamageMultiplier":1,"SpeedMultiplier":1,"MineralMultiplier":1}]})");
    auto& wave = battle.Session.Wave();
    battle.StartStage(1);
    battle.Run(5.0f + 10.2f, 0.1f);
    EXPECT_EQ(wave.BossesAlive.Value(), 1) << "it came when the wave ran out";
    EXPECT_TRUE(wave.AwaitingBossKill.Value());
    battle.KillAll();
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 2);
}

TEST(WaveServiceTest, ASplitterBreaksIntoTwoCountedHalves)
{
    EnemyBattle battle;
    auto& wave = battle.Session.Wave();
    battle.StartStage(1);
    battle.Run(5.05f, 0.1f);
    battle.KillAll();
    battle.Waves->SpawnTrackedEnemy(5, 1);
    EXPECT_EQ(wave.EnemiesAlive.Value(), 1);
    battle.Spawner->Update(0.01f);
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
    battle.Waves->ScheduleAutoPauseAtRemaining(5.0f, 1);
    battle.Waves->LockAdvanceUntilSignal("guide");
    battle.Run(5.0f + 16.0f, 0.1f);
    EXPECT_TRUE(battle.Waves->IsTutorialPaused());
    EXPECT_NEAR(battle.Session.Wave().WaveElapsedSeconds, 15.0f, 1e-4f);

    battle.Waves->StopWave();
    EXPECT_FALSE(battle.Waves->IsTutorialPaused());
    battle.Spawner->DespawnAll();
    battle.StartStage(99);
    battle.Run(5.0f + 21.0f, 0.1f);
    EXPECT_EQ(battle.Session.Wave().CurrentWaveIndex.Value(), 2) << "the next run's waves move on";
}

TEST(WaveServiceTest, ScalingAndLayoutsFollowTheirRules)
{
    EXPECT_EQ(DifficultyScaler::ScaleHp(1'000'000, 3000.0f, 1000.0f), 3'000'000'000'000LL);
    EXPECT_EQ(DifficultyScaler::ScaleDamage(10, 1.5f, 1.5f), 22);
    const auto ring = SplitSpawnLayout::ComputePosition({1.0f, 1.0f}, 2.0f, 1, 4, 0.0f);
    EXPECT_NEAR(ring.X, 1.0f, 1e-5f);
    EXPECT_NEAR(ring.Y, 3.0f, 1e-5f);
    float remaining = 0.1f;
    EXPECT_TRUE(AttackWindupTimer::Tick(remaining, 0.1f));

    EnemyBattle battle;
    battle.Board.SetSpawnRadius(10.0f);
    const std::pair<SpawnPatternType, std::vector<float>> cases[] = {
        {SpawnPatternType::Cross, {90, 0, 270, 180, 90}},
        {SpawnPatternType::Taegeuk, {90, 270, 78, 258, 66, 246}},
    };
    for (const auto& [pattern, angles] : cases)
    {
        SpawnPatternSequencer sequencer(pattern, battle.Board, battle.Rng);
        for (const float angle : angles)
        {
            const auto at = sequencer.NextPosition();
            EXPECT_NEAR(at.X, 10.0f * std::cos(angle * 0.017453292f), 1e-3f) << angle;
            EXPECT_NEAR(at.Y, 10.0f * std::sin(angle * 0.017453292f), 1e-3f) << angle;
        }
    }
    SpawnPatternSequencer pendulum(SpawnPatternType::Pendulum, battle.Board, battle.Rng);
    for (int i = 0; i < 12; ++i)
        pendulum.NextPosition();
    EXPECT_NEAR(pendulum.NextPosition().X, 10.0f, 1e-3f) << "index 12 swings to 0 degrees";
}

} // namespace
