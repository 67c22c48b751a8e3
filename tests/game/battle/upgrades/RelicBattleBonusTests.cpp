/*
 * Checks three relic bonuses that depend on a roll: a half-cost sale, gas at low health and gas
 * shortly after a run starts. Each test sets the relic's value before building its service, then
 * drives it by wave messages, health changes or loop frames. Results show up in the sale's state,
 * the proc log or the player's gas.
 */
#include "game/battle/upgrades/RelicBattleBonusServices.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/scene/SceneManager.h"
#include "framework/services/CommandService.h"
#include "framework/services/TickService.h"
#include "game/battle/support/FixedRng.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/BattleRelics.h"
#include "game/data/support/MessageLog.h"

#include <gtest/gtest.h>

#include <map>

namespace Quellmark {
namespace {

// An effect that a test has not set reads as 0, as if the relic were not owned.
class RelicValues final : public ::Testing::BattleRelics
{
public:
    std::map<std::int32_t, float> Values;

    float GetDamageMultiplier(ElementType) const override { return 1.0f; }
    float GetEffectValue(std::int32_t effectId) const override
    {
        const auto found = Values.find(effectId);
        return found == Values.end() ? 0.0f : found->second;
    }
    std::int32_t GetEffectCap(std::int32_t) const override { return 0; }
};

class RelicBattleBonusTest : public ::testing::Test
{
protected:
    // With the integer draw fixed at 0, the relic value decides a roll, and the 100 used by the
    // tests makes it succeed.
    RelicBattleBonusTest() { rng.IntValue = 0; }

    // Goes through the same log that the service was given, so the service must be built before
    // the wave is announced.
    void Spawning(std::int32_t waveIndex)
    {
        log.Publish(WavePhaseChangedMessage{.NewPhase = GamePhase::Spawning, .StageId = 1, .WaveIndex = waveIndex});
    }

    ::Testing::MessageLog log;
    ::Testing::FixedRng rng;
    RelicValues relics;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
};

TEST_F(RelicBattleBonusTest, ASaleStartsOnlyOnAJudgmentWaveAndLastsTwentySeconds)
{
    relics.Values[RelicIds::HalfCostSale] = 100;
    HalfCostSaleService sale(&relics, rng, log);
    const auto& procs = log.Record<RelicProcMessage>();
    for (const std::int32_t wave : {10, 81, 2})
        Spawning(wave);
    EXPECT_FALSE(sale.IsActive());

    Spawning(71);
    EXPECT_TRUE(sale.IsActive());
    EXPECT_EQ(procs.size(), 1u);
    // Half of 7 is 3.5 and rounds down to 3; a price of 1 stays at 1 rather than falling to 0.
    EXPECT_EQ(sale.ApplyDiscount(7), 3);
    EXPECT_EQ(sale.ApplyDiscount(1), 1);
    // 19.9 s and then 0.2 s make 20.1 s, just past the end. Had the wave in between restarted the
    // sale, it would still be active afterwards.
    sale.Update(19.9f);
    Spawning(1);
    EXPECT_EQ(procs.size(), 1u) << "no new roll while a sale runs";
    sale.Update(0.2f);
    EXPECT_FALSE(sale.IsActive());
    EXPECT_EQ(sale.ApplyDiscount(7), 7);
}

TEST_F(RelicBattleBonusTest, TheLowHealthGasRollsOnceAtAQuarter)
{
    relics.Values[RelicIds::LowHpGasBonus] = 100;
    LowHpGasBonusService bonus(&relics, rng, log, commands, session.Player());
    auto& player = session.Player();
    const std::int32_t gas = player.Gas.Value();
    // A quarter of 100 health is 25: 26 is still above it, and 25 itself counts.
    player.CurrentHp.SetValue(26);
    EXPECT_EQ(player.Gas.Value(), gas);
    player.CurrentHp.SetValue(25);
    EXPECT_EQ(player.Gas.Value(), gas + LowHpGasBonusService::GasBonusAmount);
    player.CurrentHp.SetValue(90);
    player.CurrentHp.SetValue(10);
    EXPECT_EQ(player.Gas.Value(), gas + LowHpGasBonusService::GasBonusAmount) << "once a run";
    bonus.ResetSession();
    // Health was already below a quarter at the reset, so the second grant needs no climb back
    // above 25 first.
    player.CurrentHp.SetValue(9);
    EXPECT_EQ(player.Gas.Value(), gas + 2 * LowHpGasBonusService::GasBonusAmount);
}

TEST_F(RelicBattleBonusTest, TheRunStartGasComesThreeSecondsInUnlessTheRunEndsFirst)
{
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    Tavrik::Services::TickService tick{loop};
    relics.Values[RelicIds::RunStartGasBonus] = 100;
    RunStartGasBonusService bonus(&relics, rng, log, commands, tick);
    const std::int32_t gas = session.Player().Gas.Value();

    bonus.StartSession();
    // 120 frames fall short of the three seconds and 200 pass them. The 200 frames after the stop
    // would bring the gas if the wait were still running.
    loop.RunFrames(120);
    bonus.StopSession();
    loop.RunFrames(200);
    EXPECT_EQ(session.Player().Gas.Value(), gas) << "a run that ends within 3 s never rolls";

    bonus.StartSession();
    loop.RunFrames(200);
    EXPECT_EQ(session.Player().Gas.Value(), gas + RunStartGasBonusService::GasBonusAmount);
    // Long enough for a second grant if the wait repeated.
    loop.RunFrames(400);
    EXPECT_EQ(session.Player().Gas.Value(), gas + RunStartGasBonusService::GasBonusAmount) << "once";
}

} // namespace
} // namespace Quellmark
