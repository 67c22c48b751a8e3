/*
 * Runs the session commands against a real GameSessionModel and checks both the state they leave
 * and the messages they send. The command service works on the fixture's session and reports to
 * its log. A test takes a reference to the record of a message type first, runs commands, and then
 * reads what has gathered there. The log's Names keep the order across types, which also shows
 * that nothing else was sent.
 */
#include "game/data/commands/SessionCommands.h"

#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"

#include <gtest/gtest.h>

#include <climits>

namespace Quellmark {
namespace {

using Names = std::vector<std::string>;

class SessionCommandsTest : public ::testing::Test
{
protected:
    // The tests count on these starting amounts: 100 minerals, 20 gas and an attack power of 10.
    static PlayerConfig Bunker(std::int32_t maxHp)
    {
        PlayerConfig config;
        config.MaxHp = maxHp;
        config.StartMineral = 100;
        config.BaseAttackPower = 10.0f;
        config.StartGas = 20;
        return config;
    }

    // The log and the session come before commands, which is built from both, and player refers
    // into the session, so this order has to stay.
    Testing::MessageLog log;
    GameSessionModel session{Bunker(100)};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
    PlayerModel& player = session.Player();
};

TEST_F(SessionCommandsTest, AShieldLayerTakesAWholeHitAndTheNextHitFellsTheBunkerOnce)
{
    const auto& absorbed = log.Record<BunkerShieldAbsorbedMessage>();
    const auto& damaged = log.Record<PlayerDamagedMessage>();
    const auto& died = log.Record<PlayerDiedMessage>();
    commands.ExecuteCommand(SetBunkerShieldCommand{.ShieldLayers = 1});
    session.Wave().IsBossWave = true;

    // One layer takes all 500 although the bunker has only 100 hit points. Nothing spills over,
    // and the hit counts as absorbed, not as damage.
    commands.ExecuteCommand(DamagePlayerCommand{.Damage = 500, .AttackerPosition = {3, 4}});
    EXPECT_EQ(player.CurrentHp.Value(), 100);
    EXPECT_EQ(player.ShieldCount.Value(), 0);
    ASSERT_EQ(absorbed.size(), 1u);
    EXPECT_EQ(absorbed[0].AbsorbedDamage, 500);
    EXPECT_EQ(absorbed[0].RemainingShields, 0);
    EXPECT_EQ(absorbed[0].AttackerPosition, (Engine::Vector2{3, 4}));

    // 150 against 100 hit points stops at 0. The further hit finds the bunker dead and sends
    // nothing, so the one death message keeps the self-destruct as its cause.
    commands.ExecuteCommand(DamagePlayerCommand{.Damage = 150, .IsSelfDestruct = true});
    commands.ExecuteCommand(DamagePlayerCommand{.Damage = 10});
    EXPECT_EQ(player.CurrentHp.Value(), 0);
    EXPECT_FALSE(player.IsAlive.Value());
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].RemainingHp, 0);
    EXPECT_FALSE(damaged[0].IsInvincibleBlocked);
    ASSERT_EQ(died.size(), 1u);
    EXPECT_TRUE(died[0].KilledBySelfDestruct);
    EXPECT_TRUE(died[0].KilledOnBossWave);
    EXPECT_EQ(log.Names, (Names{"BunkerShieldAppliedMessage", "BunkerShieldAbsorbedMessage", "PlayerDamagedMessage",
                                "PlayerDiedMessage (safe)"}));
}

TEST_F(SessionCommandsTest, AnInvincibleBunkerReportsTheBlockedHitAndNeverDies)
{
    const auto& damaged = log.Record<PlayerDamagedMessage>();
    player.IsInvincible = true;
    // A blocked hit is still reported, with the flag set and the hit points unchanged.
    commands.ExecuteCommand(DamagePlayerCommand{.Damage = 1000});
    EXPECT_EQ(player.CurrentHp.Value(), 100);
    EXPECT_TRUE(player.IsAlive.Value());
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_TRUE(damaged[0].IsInvincibleBlocked);
    EXPECT_EQ(damaged[0].RemainingHp, 100);
    EXPECT_EQ(log.Names, (Names{"PlayerDamagedMessage"}));
}

TEST_F(SessionCommandsTest, AHitOfTheLargestDamageStopsAtZero)
{
    commands.ExecuteCommand(DamagePlayerCommand{.Damage = INT_MAX});
    EXPECT_EQ(player.CurrentHp.Value(), 0);
    // From -5 a plain subtraction of INT_MAX would pass the lowest int and overflow, yet the
    // result has to be 0. The bunker is set alive again first, because a dead one ignores hits.
    player.CurrentHp.SetValue(-5);
    player.IsAlive.SetValue(true);
    commands.ExecuteCommand(DamagePlayerCommand{.Damage = INT_MAX});
    EXPECT_EQ(player.CurrentHp.Value(), 0);
}

TEST_F(SessionCommandsTest, HealsUpToTheOverhealCapAndOnlyWhenAllowed)
{
    const auto& healed = log.Record<PlayerHealedMessage>();
    player.SetMaxHp(1000);
    // Ten percent over 1000 puts the cap at 1100, so the first heal may pass the maximum: 980 + 50
    // = 1030.
    player.SetOverhealPercent(10);
    player.CurrentHp.SetValue(980);

    commands.ExecuteCommand(HealPlayerCommand{.Amount = 50});
    EXPECT_EQ(player.CurrentHp.Value(), 1030);
    ASSERT_EQ(healed.size(), 1u);
    EXPECT_EQ(healed[0].HealAmount, 50);
    EXPECT_EQ(healed[0].ResultHp, 1030);

    // Only the 70 points from 1030 to 1100 are reported, not the amount asked for, and the huge
    // amount must not wrap round.
    commands.ExecuteCommand(HealPlayerCommand{.Amount = INT_MAX});
    EXPECT_EQ(player.CurrentHp.Value(), 1100);
    EXPECT_EQ(healed.back().HealAmount, 70);

    // Neither a heal at the cap nor one under the ban sends a message, so the count stays at two.
    commands.ExecuteCommand(HealPlayerCommand{.Amount = 10});
    player.CurrentHp.SetValue(500);
    player.IsHealBanned.SetValue(true);
    commands.ExecuteCommand(HealPlayerCommand{.Amount = 10});
    EXPECT_EQ(player.CurrentHp.Value(), 500);
    EXPECT_EQ(healed.size(), 2u);
}

TEST_F(SessionCommandsTest, SpendsThatCannotBeCoveredAreSilentAndSpendsReportTheNegativeAmount)
{
    const auto& minerals = log.Record<MineralChangedMessage>();
    const auto& gas = log.Record<GasChangedMessage>();

    // Each spend asks for one more than there is, 101 of 100 and 21 of 20, and is refused whole.
    commands.ExecuteCommand(SpendMineralCommand{.Amount = 101});
    commands.ExecuteCommand(SpendGasCommand{.Amount = 21});
    EXPECT_TRUE(log.Names.empty());
    EXPECT_EQ(player.Mineral.Value(), 100);

    // Spending exactly what is there is allowed; the gas likewise goes from 20 to 25 and then to
    // 0.
    commands.ExecuteCommand(SpendMineralCommand{.Amount = 100});
    commands.ExecuteCommand(AddGasCommand{.Amount = 5});
    commands.ExecuteCommand(SpendGasCommand{.Amount = 25});
    ASSERT_EQ(minerals.size(), 1u);
    EXPECT_EQ(minerals[0].NewAmount, 0);
    EXPECT_EQ(minerals[0].Delta, -100);
    ASSERT_EQ(gas.size(), 2u);
    EXPECT_EQ(gas[0].NewAmount, 25);
    EXPECT_EQ(gas[0].Delta, 5);
    EXPECT_EQ(gas[1].NewAmount, 0);
    EXPECT_EQ(gas[1].Delta, -25);

    // The minerals stand at 0, so INT_MAX just fits. The 7 after it leaves the amount at the
    // limit, while its message still reports the 7 asked for.
    commands.ExecuteCommand(AddMineralCommand{.Amount = INT_MAX});
    commands.ExecuteCommand(AddMineralCommand{.Amount = 7});
    EXPECT_EQ(player.Mineral.Value(), INT_MAX);
    EXPECT_EQ(minerals.back().Delta, 7);
}

TEST_F(SessionCommandsTest, ShieldLayersAreReplacedNotAdded)
{
    const auto& applied = log.Record<BunkerShieldAppliedMessage>();
    commands.ExecuteCommand(SetBunkerShieldCommand{.ShieldLayers = 3});
    // Adding would give 5 and keeping the larger would give 3, so 2 shows a plain replacement,
    // even by fewer layers.
    commands.ExecuteCommand(SetBunkerShieldCommand{.ShieldLayers = 2});
    EXPECT_EQ(player.ShieldCount.Value(), 2);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1].PreviousShields, 3);
    EXPECT_EQ(applied[1].CurrentShields, 2);
}

TEST_F(SessionCommandsTest, AttackPowerFollowsItsModifiers)
{
    const auto& power = log.Record<AttackPowerChangedMessage>();
    commands.ExecuteCommand(AddAttackPowerModifierCommand{.Modifier = {StatModifierType::Flat, 10.0f, "relic"}});
    // The flat bonus counts before the percentage: (10 + 10) * 1.5 = 30, where the other order
    // would give 25.
    commands.ExecuteCommand(AddAttackPowerModifierCommand{.Modifier = {StatModifierType::Percent, 50.0f, "relic"}});
    EXPECT_FLOAT_EQ(player.ComputedAttackPower.Value(), 30.0f);
    ASSERT_EQ(power.size(), 2u);
    EXPECT_FLOAT_EQ(power[1].NewValue, 30.0f);

    // No modifier has this source, so nothing changes and no message is sent. Removing "relic"
    // then takes both modifiers at once, with a single message.
    commands.ExecuteCommand(RemoveAttackPowerModifierCommand{.Source = "trait"});
    EXPECT_EQ(power.size(), 2u);
    commands.ExecuteCommand(RemoveAttackPowerModifierCommand{.Source = "relic"});
    EXPECT_FLOAT_EQ(player.ComputedAttackPower.Value(), 10.0f);
    EXPECT_EQ(power.size(), 3u);
}

} // namespace
} // namespace Quellmark
