/*
 * Checks the timed and permanent buffs that the controller writes straight onto a unit's fields. A
 * test starts a buff, lets time pass with TickBuffDurations and reads the multipliers, where 1
 * means no effect.
 */
#include "game/battle/support/FixedRng.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/UnitBuffController.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class UnitBuffControllerTest : public ::testing::Test
{
protected:
    Testing::FixedRng Rng;
    // With both services null, the tests see nothing but the numbers on the units; the random pick
    // comes from the fixed roll.
    UnitBuffController Buffs{nullptr, nullptr, Rng};
    ActiveUnit Unit;
};

TEST_F(UnitBuffControllerTest, ATimedBuffNeitherRestartsNorStacksAndEndsNeutral)
{
    EXPECT_TRUE(Buffs.TryStartBerserk(&Unit, 2, 0, 1.5f));
    EXPECT_FLOAT_EQ(Unit.BerserkMoveSpeedMul, 1) << "a multiplier of 0 is stored as 1";
    // The refused start must leave everything of the first: 2 s and 1.5, not 5 and 3.
    EXPECT_FALSE(Buffs.TryStartBerserk(&Unit, 5, 3, 3));
    EXPECT_FLOAT_EQ(Unit.BerserkRemaining, 2);
    EXPECT_FLOAT_EQ(Unit.BerserkManaRecoveryMul, 1.5f);
    // A missing unit and a duration of 0 are refused with false.
    EXPECT_FALSE(Buffs.TryStartSteampack(nullptr, 2, 2, 2, 2, 2));
    EXPECT_FALSE(Buffs.TryStartSteampack(&Unit, 0, 2, 2, 2, 2));
    Buffs.TickBuffDurations(Unit, 2);
    EXPECT_FLOAT_EQ(Unit.BerserkRemaining, 0);
    EXPECT_FLOAT_EQ(Unit.BerserkManaRecoveryMul, 1) << "neutral in the update in which the time runs out";
}

// After 1 of 3 s, a start without the refresh flag leaves 2 s; with it the time is back at 3 and
// the damage factor becomes 4. Once permanent, even a refresh is refused and the form lasts until
// it is cleared.
TEST_F(UnitBuffControllerTest, BattleFormRefreshesOnlyWhenAskedAndNeverWhenPermanent)
{
    EXPECT_TRUE(Buffs.TryStartBattleForm(&Unit, 3, 2, 1, 1, false));
    Buffs.TickBuffDurations(Unit, 1);
    EXPECT_FALSE(Buffs.TryStartBattleForm(&Unit, 3, 2, 1, 1, false));
    EXPECT_FLOAT_EQ(Unit.BattleFormRemaining, 2);
    EXPECT_TRUE(Buffs.TryStartBattleForm(&Unit, 3, 4, 1, 1, true));
    EXPECT_FLOAT_EQ(Unit.BattleFormRemaining, 3);
    EXPECT_FLOAT_EQ(Unit.BattleFormDamageMul, 4);
    Unit.BattleFormPermanent = true;
    EXPECT_FALSE(Buffs.TryStartBattleForm(&Unit, 9, 4, 1, 1, true));
    Buffs.TickBuffDurations(Unit, 100);
    EXPECT_FLOAT_EQ(Unit.BattleFormRemaining, 3) << "a permanent form never counts down";
    Buffs.ClearBattleFormState(&Unit);
    EXPECT_FALSE(Unit.BattleFormPermanent);
    EXPECT_FLOAT_EQ(Unit.BattleFormDamageMul, 1);
}

TEST_F(UnitBuffControllerTest, TheRandomManaBuffPicksAmongUnitsWithMana)
{
    auto without = std::make_shared<ActiveUnit>();
    auto first = std::make_shared<ActiveUnit>();
    auto second = std::make_shared<ActiveUnit>();
    first->Stats.ManaAmount = 10;
    second->Stats.ManaAmount = 10;
    EXPECT_FALSE(Buffs.ApplyManaRecoveryBuffToRandomUnit({without}, 2));
    // The index counts among the units with mana, so 1 is the second of the two. Counted over the
    // full list it would be the first.
    Rng.IntValue = 1;
    EXPECT_TRUE(Buffs.ApplyManaRecoveryBuffToRandomUnit({without, first, second}, 2));
    EXPECT_FLOAT_EQ(second->ManaRecoveryBuffMul, 2);
    EXPECT_TRUE(Buffs.ApplyManaRecoveryBuffToRandomUnit({without, first, second}, 3));
    EXPECT_FLOAT_EQ(second->ManaRecoveryBuffMul, 3) << "the second replaces the first";
    EXPECT_FLOAT_EQ(first->ManaRecoveryBuffMul, 1);
    // A multiplier of 0 is refused, although the unit qualifies.
    EXPECT_FALSE(Buffs.ApplyManaRecoveryBuffToRandomUnit({first}, 0));
}

// The -1 is stored as the neutral 1, and a rate of 0 leaves the effect handle empty.
TEST_F(UnitBuffControllerTest, ATapDanceRateOfZeroOrLessLeavesOnlyTheMultipliers)
{
    Buffs.ApplyTapDancer(&Unit, 1.5f, -1, 0);
    EXPECT_FLOAT_EQ(Unit.TapDancerMoveSpeedMul, 1.5f);
    EXPECT_FLOAT_EQ(Unit.TapDancerManaRecoveryMul, 1);
    EXPECT_FALSE(Unit.TapDancerVfxHandle);
}

} // namespace
} // namespace Quellmark
