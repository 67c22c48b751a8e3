/*
 * Checks the small models that hold the state of a battle: the player's hit points, stat
 * modifiers, wave counters and a voidling's life. The tests drive the models directly, with no
 * services, and count notifications where a change must be announced once or not at all. Clamping
 * at zero and at the upper limit is the rule they share most.
 */
#include "game/data/models/PlayerModel.h"
#include "game/data/models/VoidlingModel.h"
#include "game/data/models/WaveModel.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

TEST(PlayerModel, TheHealCapAddsTheOverhealShareTruncated)
{
    struct Case
    {
        std::int32_t MaxHp;
        std::int32_t Percent;
        std::int32_t Cap;
    };
    // For 999 at 10% the share is 99.9, cut to 99, which gives 1098. A negative percent counts as
    // 0. In the last case the sum would be 4,000,000,000, so the cap stops at the largest 32-bit
    // value.
    for (const Case c : {Case{1000, 15, 1150}, Case{1000, 0, 1000}, Case{999, 10, 1098}, Case{1000, -5, 1000},
                         Case{2'000'000'000, 100, 2'147'483'647}})
    {
        PlayerModel player(c.MaxHp, 0, 1.0f, 0);
        player.SetOverhealPercent(c.Percent);
        EXPECT_EQ(player.HealCapHp(), c.Cap) << c.MaxHp << " at " << c.Percent << "%";
    }
}

TEST(PlayerModel, LoweringTheMaximumClampsTheHitPointsAndRaisingItDoesNot)
{
    PlayerModel player(1000, 0, 1.0f, 0);
    int notifications = 0;
    Engine::LifetimeToken lifetime;
    player.CurrentHp.Observe({lifetime, [&](int, int) { ++notifications; }});

    player.SetMaxHp(1200);
    EXPECT_EQ(player.CurrentHp.Value(), 1000);
    EXPECT_EQ(notifications, 0);
    player.SetMaxHp(800);
    EXPECT_EQ(player.CurrentHp.Value(), 800);
    // A direct write is not clamped, so 900 stands above the maximum of 800. Setting the overheal
    // share then applies the cap again: -5 is stored as 0, the cap is 800, and the hit points drop
    // to it.
    player.CurrentHp.SetValue(900);
    player.SetOverhealPercent(-5);
    EXPECT_EQ(player.OverhealPercent(), 0);
    EXPECT_EQ(player.CurrentHp.Value(), 800);
}

TEST(PlayerModel, HoldsTheLowestShareOfHealthUntilARunStartsAnew)
{
    PlayerModel player(1000, 0, 1.0f, 0);
    EXPECT_FLOAT_EQ(player.LowestHpShare(), 1.0f);
    player.CurrentHp.SetValue(550);
    // Healing back up must not raise the recorded low, which stays at 550 / 1000.
    player.CurrentHp.SetValue(900);
    EXPECT_FLOAT_EQ(player.LowestHpShare(), 0.55f);
    // A higher maximum makes the same hit points a smaller share from then on.
    player.SetMaxHp(2000);
    player.CurrentHp.SetValue(1000);
    EXPECT_FLOAT_EQ(player.LowestHpShare(), 0.5f);
    player.CurrentHp.SetValue(0);
    EXPECT_FLOAT_EQ(player.LowestHpShare(), 0.0f);

    // Full hit points alone would leave the low at 0; the reset is what brings it back to 1.
    player.CurrentHp.SetValue(player.MaxHp());
    player.ResetLowestHp();
    EXPECT_FLOAT_EQ(player.LowestHpShare(), 1.0f);
}

TEST(StatModifierCollection, ComputesFlatThenPercentAndRemovesBySourceWithOneEvent)
{
    StatModifierCollection modifiers(4);
    int events = 0;
    Engine::LifetimeToken lifetime;
    modifiers.OnChanged().Add({lifetime, [&] { ++events; }});
    modifiers.Add({StatModifierType::Flat, 20.0f, "a"});
    modifiers.Add({StatModifierType::Percent, 50.0f, "b"});
    modifiers.Add({StatModifierType::Percent, -10.0f, "b"});
    // A type outside the known ones is held but adds nothing. The result is (100 + 20) * (1 + 0.5
    // - 0.1) = 168: percents are summed first, not multiplied one after another.
    modifiers.Add({StatModifierType{9}, 1000.0f, "c"});
    EXPECT_FLOAT_EQ(modifiers.ComputeFinal(100.0f), 168.0f);

    // Drops the events of the four additions. Of the calls below, removing both "b" entries raises
    // one event and the first Clear() another; a call that finds nothing to remove stays silent.
    events = 0;
    EXPECT_EQ(modifiers.Remove("b"), 2);
    EXPECT_EQ(modifiers.Remove("nobody"), 0);
    EXPECT_EQ(events, 1);
    modifiers.Clear();
    modifiers.Clear();
    EXPECT_EQ(events, 2);
}

TEST(WaveModel, CountersNeverGoBelowZeroAndAStageResetKeepsTheWaveAndPhase)
{
    WaveModel wave;
    // A decrement at zero is absorbed, so an extra death report cannot make the count negative.
    wave.DecrementBossesAlive();
    EXPECT_EQ(wave.BossesAlive.Value(), 0);
    wave.IncrementEnemiesAlive();
    wave.CurrentWaveIndex.SetValue(4);
    wave.Phase.SetValue(GamePhase::Fighting);
    wave.IsBossWave = true;
    wave.WaveElapsedSeconds = 3.0f;
    wave.ResetForNewStage();
    EXPECT_EQ(wave.EnemiesAlive.Value(), 0);
    EXPECT_FALSE(wave.IsBossWave);
    EXPECT_EQ(wave.WaveElapsedSeconds, 0.0f);
    EXPECT_EQ(wave.CurrentWaveIndex.Value(), 4);
    EXPECT_EQ(wave.Phase.Value(), GamePhase::Fighting);
}

TEST(VoidlingModel, DiesFromTheHitThatTakesItsLastPointAndIgnoresLaterHits)
{
    VoidlingModel voidling({.MaxHp = 10}, 3);
    EXPECT_FALSE(voidling.ApplyDamage(9));
    EXPECT_EQ(voidling.CurrentHp.Value(), 1);
    EXPECT_FALSE(voidling.ApplyDamage(0));
    // The largest 32-bit hit on the last point leaves 0, not a negative value. True is returned
    // for the killing hit alone, so a caller can act on the death once.
    EXPECT_TRUE(voidling.ApplyDamage(2'147'483'647));
    EXPECT_EQ(voidling.CurrentHp.Value(), 0);
    EXPECT_FALSE(voidling.IsAlive.Value());
    EXPECT_FALSE(voidling.ApplyDamage(1));
}

} // namespace
} // namespace Quellmark
