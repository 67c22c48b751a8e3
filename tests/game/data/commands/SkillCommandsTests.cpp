/*
 * Drives the skill commands through a CommandService built over a new GameSessionModel and checks
 * what they do to the inventory and what they publish. Tests prepare slots directly on the
 * inventory or by a command, send the commands under test, then read the slots back. Published
 * messages land in the shared log, while slot changes reach the changes list through the
 * subscription made in the fixture's constructor.
 */
#include "game/data/commands/SkillCommands.h"

#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

const SkillId Fire1{ElementType::Fire, 1};
const SkillId Fire2{ElementType::Fire, 2};
const SkillId Ice1{ElementType::Ice, 1};
const SkillId Ice3{ElementType::Ice, 3};

class SkillCommandsTest : public ::testing::Test
{
protected:
    SkillCommandsTest()
    {
        // Slots are set up before the subscription is added, so changes holds nothing from this
        // step. The constructor body runs after the members are built, so lifetime and changes are
        // ready for the callback.
        inventory.InitializeSlots({Fire1, Fire2, Ice1, Ice3});
        inventory.OnSlotChanged().Add(
            {lifetime, [this](SkillId id, SkillSlotState slot) { changes.emplace_back(id, slot.Count); }});
    }

    Testing::MessageLog log;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
    // Refers into session, which therefore has to be declared first.
    SkillInventoryModel& inventory = session.SkillInventory();
    Engine::LifetimeToken lifetime;
    std::vector<std::pair<SkillId, int>> changes;
};

TEST_F(SkillCommandsTest, AcquiringKeepsARunningCooldownAndTakesTheMaximumOnlyForAnEmptyTotal)
{
    const auto& acquired = log.Record<SkillAcquiredMessage>();
    commands.ExecuteCommand(AcquireSkillCommand{.SkillId = Fire1, .SkillConfigId = 101, .MaxCooldown = 6.0f});
    EXPECT_FLOAT_EQ(inventory.GetCooldownTotal(Fire1), 6.0f);
    EXPECT_FLOAT_EQ(inventory.GetCooldownRemaining(Fire1), 0.0f);

    // A cooldown of 4 ticked by 1 leaves 3. The second acquisition brings 6 again, but the total
    // is no longer zero, so 4 and 3 stand while the count rises to 2.
    inventory.ResetCooldown(Fire1, 4.0f);
    inventory.TickCooldown(Fire1, 1.0f);
    commands.ExecuteCommand(AcquireSkillCommand{.SkillId = Fire1, .SkillConfigId = 101, .MaxCooldown = 6.0f});
    EXPECT_EQ(inventory.GetSlot(Fire1).Count, 2);
    EXPECT_FLOAT_EQ(inventory.GetCooldownTotal(Fire1), 4.0f);
    EXPECT_FLOAT_EQ(inventory.GetCooldownRemaining(Fire1), 3.0f);
    ASSERT_EQ(acquired.size(), 2u);
    EXPECT_EQ(acquired[1].SkillId, Fire1);
    EXPECT_EQ(acquired[1].SkillConfigId, 101);
}

TEST_F(SkillCommandsTest, AMergeEmptiesOrLowersTheSourceAndItsResultIsReadyAtOnce)
{
    // Fire1 holds exactly the 3 copies that its merge takes, so it ends at zero with its total
    // wiped; Ice1 holds 5, keeps 2 and its remaining 2.0. Clearing changes afterwards drops the
    // notices of this setup.
    inventory.UpdateSlot(Fire1, 3, 2.0f, 5.0f);
    inventory.UpdateSlot(Ice1, 5, 2.0f, 5.0f);
    inventory.UpdateSlot(Fire2, 1, 3.0f, 8.0f);
    changes.clear();

    commands.ExecuteCommand(MergeSkillCommand{.SourceSkillId = Fire1, .ResultSkillId = Fire2, .MergeCount = 3});
    commands.ExecuteCommand(MergeSkillCommand{.SourceSkillId = Ice1, .ResultSkillId = Ice3, .MergeCount = 3});
    EXPECT_EQ(inventory.GetSlot(Fire1).Count, 0);
    EXPECT_FLOAT_EQ(inventory.GetCooldownTotal(Fire1), 0.0f);
    EXPECT_EQ(inventory.GetSlot(Ice1).Count, 2);
    EXPECT_FLOAT_EQ(inventory.GetCooldownRemaining(Ice1), 2.0f);
    EXPECT_EQ(inventory.ActiveSkillIds(), (std::vector<SkillId>{Ice1, Fire2}));

    // The result arrives by a second command. Fire2 goes from 1 to 2, loses its remaining 3 and
    // keeps its total of 8, while the empty Ice3 takes the offered 9. Two merges and two adds make
    // the four changes.
    commands.ExecuteCommand(AddMergedSkillCommand{.ResultSkillId = Fire2, .ResultMaxCooldown = 9.0f});
    commands.ExecuteCommand(AddMergedSkillCommand{.ResultSkillId = Ice3, .ResultMaxCooldown = 9.0f});
    EXPECT_EQ(inventory.GetSlot(Fire2).Count, 2);
    EXPECT_FLOAT_EQ(inventory.GetCooldownRemaining(Fire2), 0.0f);
    EXPECT_FLOAT_EQ(inventory.GetCooldownTotal(Fire2), 8.0f);
    EXPECT_FLOAT_EQ(inventory.GetCooldownTotal(Ice3), 9.0f);
    EXPECT_EQ(inventory.ActiveSkillIds(), (std::vector<SkillId>{Ice1, Fire2, Ice3}));
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"SkillMergedMessage", "SkillMergedMessage"}));
}

TEST_F(SkillCommandsTest, TheOmegaStackAndTheDrawCountPublishTheirOwnSignals)
{
    // The returned reference keeps filling as commands publish, so it is taken before they run.
    const auto& counts = log.Record<GachaCountChangedMessage>();
    inventory.UpdateSlot(Ice3, 4, 0.0f, 0.0f);
    commands.ExecuteCommand(OmegaStackMergeCommand{.SkillId = Ice3, .MergeCount = 3});
    commands.ExecuteCommand(IncrementGachaCountCommand{});
    commands.ExecuteCommand(IncrementGachaCountCommand{});
    EXPECT_EQ(inventory.GetSlot(Ice3).Count, 1);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[1].NewCount, 2);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"OmegaStackGainedMessage", "GachaCountChangedMessage",
                                                   "GachaCountChangedMessage"}));
}

} // namespace
} // namespace Quellmark
