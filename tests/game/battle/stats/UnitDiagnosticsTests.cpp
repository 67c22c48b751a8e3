/*
 * Checks the plain arithmetic behind the unit diagnostics: the time between casts, the scaling of
 * a damage breakdown and the mana figures. Every input is written out in the test, so no fixture
 * or config is needed. The cases centre on limits, such as a zero rate, a reduction out of range
 * or a locked mana bar, where the result is a fixed marker or a clamped value.
 */
#include "game/battle/stats/UnitCooldownCalculator.h"
#include "game/contracts/battle/UnitDiagnostics.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

TEST(UnitCooldownCalculatorTest, GathersAFullBarThenWaitsOutTheLock)
{
    // A bar of 100 filled at 10 per second takes 10 s, and the lock adds 2 s.
    EXPECT_FLOAT_EQ(UnitCooldownCalculator::Compute(100, 10, 2, 0), 12);
    // The reduction shortens only the filling, not the lock: 10 * 0.5 + 2 = 7.
    EXPECT_FLOAT_EQ(UnitCooldownCalculator::Compute(100, 10, 2, 0.5f), 7);
    // With the reduction held at 0.9 the filling takes 10 * 0.1 = 1 s, and the lock makes it 3 s.
    EXPECT_FLOAT_EQ(UnitCooldownCalculator::Compute(100, 10, 2, 0.95f), 3) << "the reduction stops at 0.9";
    EXPECT_FLOAT_EQ(UnitCooldownCalculator::Compute(100, 10, 2, -0.5f), 12) << "no slowdown from a negative rate";
    // Without a bar to fill or a rate to fill it there is no finite cooldown, so the passive
    // marker is returned.
    EXPECT_FLOAT_EQ(UnitCooldownCalculator::Compute(0, 10, 2, 0), UnitCooldownCalculator::Passive);
    EXPECT_FLOAT_EQ(UnitCooldownCalculator::Compute(100, 0, 2, 0), UnitCooldownCalculator::Passive);
    EXPECT_FLOAT_EQ(UnitCooldownCalculator::GetWeaponCooldownReduction(nullptr, 3), 0);
}

TEST(UnitDamageBreakdownTest, ScalesTheValueButNotAMultiplyingComponent)
{
    const UnitDamageBreakdown add{.HasFormula = true,
                                  .Total = 120,
                                  .OutgamePart = 100,
                                  .IngameComponent = 20,
                                  .Op = IngameUpgradeOp::Add,
                                  .IngameCoeffPerLevel = 5,
                                  .UpgradeLevel = 4};
    // In an adding breakdown each part is an amount in the same unit as the total, so all of them
    // double, the gain per level included. The level itself is a count and stays.
    const auto doubled = add.Scaled(2);
    EXPECT_FLOAT_EQ(doubled.Total, 240);
    EXPECT_FLOAT_EQ(doubled.OutgamePart, 200);
    EXPECT_FLOAT_EQ(doubled.IngameComponent, 40);
    EXPECT_FLOAT_EQ(doubled.IngameCoeffPerLevel, 10);
    EXPECT_EQ(doubled.UpgradeLevel, 4);

    const UnitDamageBreakdown mul{.HasFormula = true,
                                  .Total = 140,
                                  .OutgamePart = 100,
                                  .IngameComponent = 1.4f,
                                  .Op = IngameUpgradeOp::Mul,
                                  .IngameBase = 1,
                                  .IngameCoeffPerLevel = 0.1f};
    // Only the amount of 100 is scaled: 300 * 1.4 = 420. Scaling the factor too would apply the 3
    // twice and give 1260.
    const auto tripled = mul.Scaled(3);
    EXPECT_FLOAT_EQ(tripled.Total, 420);
    EXPECT_FLOAT_EQ(tripled.IngameComponent, 1.4f);
    EXPECT_FLOAT_EQ(tripled.IngameBase, 1);
}

TEST(UnitDiagnosticsTest, NamesTheTargetStatAndTheManaPace)
{
    EXPECT_EQ(TargetStatOf(UnitSkillType::CoinMining), UnitFormulaTargetStat::Mining);
    EXPECT_EQ(TargetStatOf(UnitSkillType::MindControl), UnitFormulaTargetStat::Duration);
    EXPECT_EQ(TargetStatOf(UnitSkillType::ChainLightningOrbs), UnitFormulaTargetStat::Damage);

    UnitManaDiagnostics mana{.MaxMana = 100, .BaseRecoveryRate = 10, .RecoveryMultiplier = 2, .ManaLockRemaining = 1};
    EXPECT_FLOAT_EQ(mana.EffectiveRecoveryPerSecond(), 0) << "locked";
    // The time to full uses the unlocked rate of 10 * 2 = 20 per second, so 100 takes 5 s; the
    // remaining lock is not added.
    EXPECT_FLOAT_EQ(mana.SecondsToFull(), 5);
    mana.ManaLockRemaining = 0;
    EXPECT_FLOAT_EQ(mana.EffectiveRecoveryPerSecond(), 20);
    // A rate of zero never fills the bar, and -1 stands for that instead of a division by zero.
    mana.BaseRecoveryRate = 0;
    EXPECT_FLOAT_EQ(mana.SecondsToFull(), -1);
}

} // namespace
} // namespace Quellmark
