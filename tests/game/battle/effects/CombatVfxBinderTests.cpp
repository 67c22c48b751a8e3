/*
 * Checks how messages about blows against the bunker become a crack effect and, for some blows, a
 * floating text. Each test builds a binder on the fixture's broker, publishes messages and reads
 * what the recording services were asked to show. The binder is local to the test, so it goes
 * before the broker and recorders it was given.
 */
#include "framework/services/MessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/effects/CombatVfxBinder.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quellmark {
namespace {

class CombatVfxBinderTest : public testing::Test
{
protected:
    Tavrik::Services::MessageBrokerService Broker;
    BoardBounds Board{BoardConfig{.PlayerPositionX = 1, .PlayerPositionY = -2, .EnemySpawnRadius = 8}};
    Testing::RecordingVfx Vfx;
    Testing::RecordingTexts Texts;
    ::Testing::FakeLocalization Localization;
};

TEST_F(CombatVfxBinderTest, TheCrackSitsOnTheRimTowardsTheAttacker)
{
    CombatVfxBinder binder(Broker, &Vfx, Board, &Localization, &Texts);
    struct Case
    {
        Engine::Vector2 Attacker;
        Engine::Vector2 Crack;
        float Rotation;
    };
    // The crack lies 1.4 units from the centre (1, -2). An attacker at (6, -2) is due right, so X
    // is 1 + 1.4 = 2.4 and the rotation -90, with 0 meaning up. In the last case the attacker
    // stands on the centre, which gives no direction, and the crack falls back to the top.
    for (const Case& c : {Case{{6, -2}, {2.4f, -2}, -90}, Case{{1, 5}, {1, -0.6f}, 0}, Case{{1, -2}, {1, -0.6f}, 0}})
    {
        // Emptied so that index 0 is the crack of this case.
        Vfx.Spawns.clear();
        Broker.Publish(PlayerDamagedMessage{.Damage = 3, .RemainingHp = 7, .AttackerPosition = c.Attacker});
        ASSERT_EQ(Vfx.Spawns.size(), 1);
        EXPECT_EQ(Vfx.Spawns[0].Key, "VFX_Bunker_Crack");
        EXPECT_NEAR(Vfx.Spawns[0].Position.X, c.Crack.X, 1e-5f);
        EXPECT_NEAR(Vfx.Spawns[0].Position.Y, c.Crack.Y, 1e-5f);
        EXPECT_NEAR(Vfx.Spawns[0].Rotation, c.Rotation, 1e-4f);
    }
    EXPECT_TRUE(Texts.Shown.empty()) << "an ordinary hit shows no number here";
}

TEST_F(CombatVfxBinderTest, BlockedAndAbsorbedBlowsShowTheirTextsUntilDisposed)
{
    Localization.Texts[LocalizationKeys::FloatingTextBunkerShieldBlock] = "Shielded!";
    CombatVfxBinder binder(Broker, &Vfx, Board, &Localization, &Texts);
    Broker.Publish(PlayerDamagedMessage{.Damage = 12, .AttackerPosition = {0, 3}, .IsInvincibleBlocked = true});
    Broker.Publish(BunkerShieldAbsorbedMessage{.AbsorbedDamage = 5, .RemainingShields = 1, .AttackerPosition = {0, 3}});
    // A blow stopped by invincibility prints its damage in the critical style; one taken by a
    // shield prints the localized word, not its 5 damage. Both still spawn an effect.
    EXPECT_EQ(Texts.Shown, (std::vector<std::string>{"12/CriticalDamage", "Shielded!/Immune"}));
    EXPECT_EQ(Vfx.Spawns.size(), 2);

    binder.Dispose();
    Broker.Publish(BunkerShieldAbsorbedMessage{.AbsorbedDamage = 5, .AttackerPosition = {0, 3}});
    EXPECT_EQ(Vfx.Spawns.size(), 2);
}

TEST_F(CombatVfxBinderTest, MissingServicesSkipWhatTheyWouldShow)
{
    // With no localization there is no word to print, so the text service stays unused although it
    // is present. The null effects service must not stop the message from being handled.
    CombatVfxBinder binder(Broker, nullptr, Board, nullptr, &Texts);
    Broker.Publish(BunkerShieldAbsorbedMessage{.AbsorbedDamage = 5, .AttackerPosition = {0, 3}});
    EXPECT_TRUE(Texts.Shown.empty());
}

} // namespace
} // namespace Quellmark
