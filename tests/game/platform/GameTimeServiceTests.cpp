/*
 * Drives the game time service through speed steps, boosts and pauses, and reads the outcome from
 * the loop's time scale and the settings' fields. The allowed step comes from a callback over a
 * fixture member, so a test grants or ends a boost by changing that number and then refreshing the
 * limit or publishing a membership change. The chosen step applies during gameplay only, while a
 * pause brings the scale to 0 in or out of it.
 */
#include "game/platform/time/GameTimeService.h"

#include "FakeGameSettingsModel.h"
#include "engine/async/Loop.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/messages/ShopMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

class GameTimeServiceTest : public ::testing::Test
{
protected:
    float Scale() const { return _loop.TimeScale(); }

    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Testing::FakeGameSettingsModel _settings;
    Tavrik::Services::MessageBrokerService _broker;
    // Highest step the boost allows. The service reads it through a lambda, so a change has no
    // effect until the service asks again.
    std::int32_t _allowed = 0;
};

// With step 0 as the limit, neither setting nor cycling the speed moves the step, and nothing is
// saved.
TEST_F(GameTimeServiceTest, WithoutABoostTheSpeedStaysNormal)
{
    GameTimeService time(_settings, [this] { return _allowed; }, &_broker);
    time.SetGameplayActive(true);
    time.SetSpeedStep(1);
    time.CycleSpeed();
    EXPECT_EQ(_settings.SpeedStepIndex().Value(), 0);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(_settings.Saves, 0);
}

TEST_F(GameTimeServiceTest, ABoostThatExpiresInBattleKeepsTheSpeedUntilTheLobby)
{
    GameTimeService time(_settings, [this] { return _allowed; }, &_broker);
    _allowed = 1;
    // The player has chosen no step yet, so the refresh moves the stored one up to the new limit.
    time.RefreshSpeedLimit();
    EXPECT_EQ(_settings.SpeedStepIndex().Value(), 1);
    EXPECT_EQ(Scale(), 1.0f) << "outside battle the scale is 1";

    time.SetGameplayActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1.7f);

    _allowed = 0;
    // During gameplay a lower limit is held back: the maximum stays 1 and the scale 1.7, so a
    // battle doesn't slow down midway.
    time.RefreshSpeedLimit();
    EXPECT_EQ(time.MaxAllowedStepIndex(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1.7f);
    EXPECT_EQ(_settings.SpeedStepIndex().Value(), 1);

    time.SetGameplayActive(false);
    // Taken after gameplay ends, so the check counts just the save made by the refresh that drops
    // the step to 0.
    const int saves = _settings.Saves;
    time.RefreshSpeedLimit();
    EXPECT_EQ(_settings.SpeedStepIndex().Value(), 0);
    EXPECT_EQ(_settings.Saves, saves + 1);
    EXPECT_EQ(time.SpeedMultiplier().Value(), 1.0f);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(GameTimeServiceTest, AMembershipChangeRefreshesTheLimitUntilTheServiceIsGone)
{
    {
        GameTimeService time(_settings, [this] { return _allowed; }, &_broker);
        _allowed = 1;
        _broker.Publish(MembershipStatusChangedMessage{.MembershipId = 3});
        EXPECT_EQ(_settings.SpeedStepIndex().Value(), 1);
    }
    _allowed = 0;
    // A service still listening would lower the step to 0 here; it stays 1.
    _broker.Publish(MembershipStatusChangedMessage{.MembershipId = 3});
    EXPECT_EQ(_settings.SpeedStepIndex().Value(), 1);
}

TEST_F(GameTimeServiceTest, APlayersChoiceHoldsUntilPromoted)
{
    GameTimeService time(_settings, [this] { return _allowed; }, &_broker);
    _allowed = 1;
    time.SetSpeedStep(1);
    // Picking a step by hand marks it as the player's choice, so the refresh below leaves 0 in
    // place although 1 is allowed.
    time.SetSpeedStep(0);
    EXPECT_TRUE(_settings.SpeedStepUserSelected().Value());

    time.RefreshSpeedLimit();
    EXPECT_EQ(_settings.SpeedStepIndex().Value(), 0);
    time.PromoteToMaxAllowed();
    EXPECT_EQ(_settings.SpeedStepIndex().Value(), 1);
    EXPECT_FLOAT_EQ(time.SpeedMultiplier().Value(), 1.7f);
}

TEST_F(GameTimeServiceTest, PausesStackByHolder)
{
    _allowed = 1;
    _settings.SpeedStepIndex().SetValue(5);
    GameTimeService time(_settings, [this] { return _allowed; }, &_broker);
    EXPECT_EQ(_settings.SpeedStepIndex().Value(), 1) << "a stored step out of range is clamped";
    time.SetGameplayActive(true);

    // Only the addresses matter: each one names a holder of a pause.
    int first = 0, second = 0;
    time.RequestPause(&first);
    time.RequestPause(&second);
    // A holder counts once however often it asks, and null isn't a holder. One release each for
    // first and second is therefore enough to resume.
    time.RequestPause(&second);
    time.RequestPause(nullptr);
    time.ReleasePause(&first);
    EXPECT_TRUE(time.IsPaused().Value());
    EXPECT_EQ(Scale(), 0.0f);
    time.ReleasePause(&first);
    time.ReleasePause(&second);
    EXPECT_FALSE(time.IsPaused().Value());
    EXPECT_FLOAT_EQ(Scale(), 1.7f);

    time.SetGameplayActive(false);
    time.RequestPause(&first);
    EXPECT_EQ(Scale(), 0.0f);
    time.ReleaseAllPauses();
    EXPECT_EQ(Scale(), 1.0f);
}

// The service goes away while paused and in gameplay; its end must put the scale back to 1, or the
// loop would stay frozen at 0.
TEST_F(GameTimeServiceTest, TheScaleIsNormalOnceTheServiceIsGone)
{
    {
        _allowed = 1;
        GameTimeService time(_settings, [this] { return _allowed; }, &_broker);
        time.SetGameplayActive(true);
        time.RefreshSpeedLimit();
        int key = 0;
        time.RequestPause(&key);
        EXPECT_EQ(Scale(), 0.0f);
    }
    EXPECT_EQ(Scale(), 1.0f);
}

} // namespace
