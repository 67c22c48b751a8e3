/*
 * Drives a skill inventory through count updates, capacity bonuses, cooldown changes and a reset,
 * checking both the values it reports and the events it raises. The fixture lays out the slots and
 * subscribes before the test body runs, so the recorded changes and reset count cover just the
 * calls that body makes. Counts, the held list and capacity are all fed by the same slot updates,
 * which is why the tests mix skills and elements.
 */
#include "game/data/models/SkillInventoryModel.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

const SkillId Fire1{ElementType::Fire, 1};
const SkillId Ice1{ElementType::Ice, 1};
const SkillId Ice2{ElementType::Ice, 2};
const SkillId Thunder6{ElementType::Thunder, 6};

class SkillInventoryTest : public ::testing::Test
{
protected:
    SkillInventoryTest()
    {
        inventory.InitializeSlots({Fire1, Ice1, Ice2, Thunder6});
        inventory.OnSlotChanged().Add(
            {lifetime, [this](SkillId id, SkillSlotState slot) { changes.emplace_back(id, slot.Count); }});
        inventory.OnInventoryReset().Add({lifetime, [this] { ++resets; }});
    }

    SkillInventoryModel inventory;
    // Declared after the inventory, so it is destroyed first, while the model its handlers were
    // added to still exists.
    Engine::LifetimeToken lifetime;
    std::vector<std::pair<SkillId, int>> changes;
    int resets = 0;
};

TEST_F(SkillInventoryTest, CountChangesKeepTheHeldListInOrderAndRaiseOneEventEach)
{
    inventory.UpdateSlot(Ice1, 1, 0.0f, 0.0f);
    inventory.UpdateSlot(Fire1, 2, 0.0f, 0.0f);
    inventory.UpdateSlot(Ice1, 3, 0.0f, 0.0f);
    // Order follows when a skill was first held: raising Ice1 from 1 to 3 does not move it behind
    // Fire1.
    EXPECT_EQ(inventory.ActiveSkillIds(), (std::vector<SkillId>{Ice1, Fire1}));
    inventory.UpdateSlot(Fire1, 0, 0.0f, 0.0f);
    // The same count stores the cooldowns and says nothing.
    inventory.UpdateSlot(Ice1, 3, 1.5f, 2.0f);
    EXPECT_EQ(inventory.ActiveSkillIds(), (std::vector<SkillId>{Ice1}));
    EXPECT_FLOAT_EQ(inventory.GetCooldownRatio(Ice1), 0.75f);
    // Five updates give four events, because the last one left the count of Ice1 at 3.
    EXPECT_EQ(changes, (std::vector<std::pair<SkillId, int>>{{Ice1, 1}, {Fire1, 2}, {Ice1, 3}, {Fire1, 0}}));
}

TEST_F(SkillInventoryTest, CapacityCountsEveryCopyAndTheOverloadRaisesOnlyTheMaximum)
{
    inventory.UpdateSlot(Fire1, 20, 0.0f, 0.0f);
    inventory.UpdateSlot(Ice2, 5, 0.0f, 0.0f);
    // 20 + 5 copies fill the capacity of 25; the bonus of 2 then leaves room for a 26th and a
    // 27th.
    EXPECT_FALSE(inventory.HasCapacity());
    inventory.BonusCapacity = 2;
    inventory.UpdateSlot(Ice1, 1, 0.0f, 0.0f);
    EXPECT_TRUE(inventory.HasCapacity());
    inventory.UpdateSlot(Ice1, 2, 0.0f, 0.0f);
    EXPECT_FALSE(inventory.HasCapacity());
    inventory.OverloadCapacityBonus = 3;
    EXPECT_EQ(inventory.GetBaseCapacity(), 27);
    // The overload bonus is added on top of the base: 27 + 3 = 30, while the base stays 27.
    EXPECT_EQ(inventory.GetMaxCapacity(), 30);
    EXPECT_EQ(inventory.GetElementCount(ElementType::Ice), 7);
}

TEST_F(SkillInventoryTest, ResetEmptiesEverySlotButKeepsThemAndTheCapacity)
{
    inventory.UpdateSlot(Ice1, 2, 3.0f, 4.0f);
    inventory.GachaCount = 7;
    inventory.BonusCapacity = 2;
    inventory.Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inventory.AllSlots().size(), 4u);
    EXPECT_EQ(inventory.GetTotalCount(), 0);
    EXPECT_TRUE(inventory.ActiveSkillIds().empty());
    EXPECT_EQ(inventory.GachaCount, 0);
    EXPECT_EQ(inventory.BonusCapacity, 2);
    EXPECT_FLOAT_EQ(inventory.GetCooldownRemaining(Ice1), 0.0f);
}

TEST_F(SkillInventoryTest, CooldownsRunDownToExactlyZeroAndReductionsTouchOnlyRunningCells)
{
    inventory.UpdateSlot(Ice1, 1, 2.0f, 2.0f);
    inventory.UpdateSlot(Ice2, 1, 0.0f, 5.0f);
    inventory.UpdateSlot(Fire1, 1, 3.0f, 3.0f);
    // Ten seconds off a cooldown of three stop at zero. The comparison is exact, so no small
    // remainder is tolerated.
    EXPECT_EQ(inventory.TickCooldown(Fire1, 10.0f), 0.0f);

    inventory.ReduceElementCooldown(ElementType::Ice, 1.5f);
    // A negative reduction must be ignored; applied, it would lengthen the 0.5 s left on Ice1 to
    // 4.5 s.
    inventory.ReduceElementCooldown(ElementType::Ice, -4.0f);
    EXPECT_FLOAT_EQ(inventory.GetCooldownRemaining(Ice1), 0.5f);
    EXPECT_FLOAT_EQ(inventory.GetCooldownRemaining(Ice2), 0.0f);
    // This slot was never updated, so it has no duration to divide by, and the ratio is still 0.
    EXPECT_FLOAT_EQ(inventory.GetCooldownRatio(Thunder6), 0.0f);
}

TEST_F(SkillInventoryTest, AnIdOffTheGridIsRefused)
{
    EXPECT_THROW(inventory.GetCooldownRemaining(SkillId{ElementType::Void, 1}), Engine::IndexOutOfRangeError);
    // The two lookups differ for an unknown id: the cooldown query throws, while the slot query
    // answers with an empty slot.
    EXPECT_EQ(inventory.GetSlot(SkillId{ElementType::Void, 1}).Count, 0);
}

} // namespace
} // namespace Quellmark
