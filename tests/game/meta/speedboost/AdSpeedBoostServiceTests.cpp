// The ad speed boost over the real battle speed service, on a clock the test moves.

#include "game/meta/speedboost/AdSpeedBoostService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/async/Loop.h"
#include "engine/core/DateTime.h"
#include "engine/device/Preferences.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "game/contracts/IAdService.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeGameSettingsModel.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/time/GameTimeService.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;

// Answers each ad with what the test chose, at once; counts the ads asked for.
class AnsweringAds final : public Contracts::IAdService
{
public:
    // The result of the next ad; false plays the part of an ad that was not watched to its end.
    bool Earned = true;
    std::vector<std::string> Placements;

    // There is no co_await here, so the ad itself never suspends and Watch can expect a finished
    // task.
    Engine::Task<bool> ShowRewardedAdAsync(std::string placement) override
    {
        Placements.push_back(std::move(placement));
        co_return Earned;
    }
};

class AdSpeedBoostServiceTest : public ::testing::Test
{
protected:
    AdSpeedBoostServiceTest()
    {
        localization.Texts = {{LocalizationKeys::ToastAdSpeedBoostActivated, "activated"},
                              {LocalizationKeys::ToastAdSpeedBoostDailyLimit, "daily limit"},
                              {LocalizationKeys::ToastAdSpeedBoostAdUnfinished, "unfinished"}};
    }
    // This body runs before the fixture's members are destroyed, so the services still exist while
    // the installer is cleaned.
    ~AdSpeedBoostServiceTest() override { Tavrik::Services::MainInstaller::Clean(); }

    // The composition's limit: what a membership allows (the test's) or what the boost allows.
    void Start()
    {
        // The speed service comes first because the boost takes a reference to it. The lambda
        // reads boost at each call, so while boost is still null it adds a limit of 0; later the
        // larger of the two steps wins.
        gameTime = std::make_unique<GameTimeService>(
            settings, [this] { return std::max(membershipStep, boost ? boost->MaxSpeedStepIndex() : 0); }, &broker);
        boost = std::make_shared<AdSpeedBoostService>(*store, clock, ticks, *gameTime, ads, toasts, localization);
        boost->Initialize();
    }
    void Restart()
    {
        // The boost goes before the speed service it refers to, and the old tick subscriptions are
        // dropped so that none reaches the destroyed boost. The new store reads the same
        // preferences, so boost state comes through only if it was saved. Clock, settings and
        // toasts carry over unchanged.
        boost.reset();
        gameTime.reset();
        ticks.Updates.clear();
        store = std::make_unique<Testing::RecordStore>(preferences);
        Start();
    }
    bool Watch()
    {
        auto watched = boost->TryWatchAdAndActivateAsync();
        EXPECT_TRUE(watched.IsCompleted());
        return watched.Result();
    }
    // Moves the clock first, then ticks once so the boost sees the new time. The tick is always 1
    // second whatever the span, so the expected remaining times follow from the clock alone.
    void Pass(TimeSpan span)
    {
        clock.Advance(span);
        ticks.Tick(1.0f);
    }
    float Scale() const { return loop.TimeScale(); }

    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::MemoryPreferences preferences;
    std::unique_ptr<Testing::RecordStore> store = std::make_unique<Testing::RecordStore>(preferences);
    // Five minutes before midnight UTC, which lets a short Pass cross into the next day while a
    // boost is running.
    Testing::FixedClock clock{DateTime::FromParts(2026, 12, 28, 23, 55, 0, 0, Engine::DateTimeKind::Utc)};
    Testing::ManualTicks ticks;
    Testing::RecordingToasts toasts;
    Testing::FakeLocalization localization;
    Testing::FakeGameSettingsModel settings;
    Tavrik::Services::MessageBrokerService broker;
    AnsweringAds ads;
    // The highest step the membership allows; 0 leaves only the boost to raise the limit.
    std::int32_t membershipStep = 0;
    std::unique_ptr<GameTimeService> gameTime;
    std::shared_ptr<AdSpeedBoostService> boost;
};

TEST_F(AdSpeedBoostServiceTest, ABoostThatExpiresInABattleKeepsOnePointSevenUntilTheLobby)
{
    Start();
    ASSERT_TRUE(Watch());
    EXPECT_EQ(ads.Placements, (std::vector<std::string>{"lobby_speed_boost"}));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"activated"}));
    EXPECT_EQ(settings.SpeedStepIndex().Value(), 1) << "activation promotes the chosen step";
    EXPECT_FLOAT_EQ(boost->RemainingSeconds().Value(), 1200.0f);

    gameTime->SetGameplayActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1.7f);
    Pass(TimeSpan::FromSeconds(600));
    EXPECT_FLOAT_EQ(boost->RemainingSeconds().Value(), 600.0f);
    // 600 + 600 uses up exactly the 1200 seconds, and a boost with nothing left already counts as
    // expired.
    Pass(TimeSpan::FromSeconds(600));
    EXPECT_FALSE(boost->IsBoostActive());
    EXPECT_EQ(boost->MaxSpeedStepIndex(), 0);
    EXPECT_TRUE(boost->HasPendingExpiredMembershipPopup());
    EXPECT_FLOAT_EQ(Scale(), 1.7f) << "the running battle keeps the speed it began with";
    Pass(TimeSpan::FromSeconds(300));
    EXPECT_FLOAT_EQ(Scale(), 1.7f);

    // Back in the lobby the limit is taken again, and the next battle runs at the normal speed.
    gameTime->SetGameplayActive(false);
    // With the boost gone the limit is max(0, 0) = 0, so the chosen step falls from 1 back to 0.
    gameTime->RefreshSpeedLimit();
    gameTime->SetGameplayActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(settings.SpeedStepIndex().Value(), 0);
}

TEST_F(AdSpeedBoostServiceTest, OneBoostADayAndOneStartedBeforeMidnightCanBeRenewedAfterIt)
{
    Start();
    EXPECT_EQ(boost->RemainingCountToday(), 1);
    ASSERT_TRUE(Watch());
    EXPECT_EQ(boost->RemainingCountToday(), 0);
    EXPECT_FALSE(boost->CanActivateToday());
    EXPECT_FALSE(Watch());
    EXPECT_EQ(toasts.Shown.back(), "daily limit");
    EXPECT_EQ(ads.Placements.size(), 1u) << "no ad for a refused boost";

    // 23:55 + 10 minutes: the boost still runs, and the new UTC day allows another one.
    Pass(TimeSpan::FromMinutes(10));
    // At 00:05 the first boost still has 600 seconds left. The renewal replaces them rather than
    // adding to them: 1200, not 1800.
    EXPECT_TRUE(boost->IsBoostActive());
    EXPECT_TRUE(boost->IsOfferable());
    EXPECT_TRUE(boost->CanActivateToday());
    ASSERT_TRUE(Watch());
    EXPECT_FLOAT_EQ(boost->RemainingSeconds().Value(), 1200.0f) << "the full time again from now";
}

TEST_F(AdSpeedBoostServiceTest, AnUnfinishedAdChangesNothingAndAMemberWithTheFastStepIsNotOffered)
{
    Start();
    ads.Earned = false;
    EXPECT_FALSE(Watch());
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"unfinished"}));
    EXPECT_TRUE(boost->CanActivateToday()) << "the day's chance is not used up";
    EXPECT_FALSE(boost->IsBoostActive());
    // Nothing was saved either, so a restart would not find a used chance.
    EXPECT_EQ(preferences.SaveCount(), 0);

    // The membership now allows step 1, the same step the boost would give, so the boost has
    // nothing to add. The refusal comes before the ad, which keeps the count at the one from the
    // unfinished attempt.
    membershipStep = 1;
    gameTime->RefreshSpeedLimit();
    EXPECT_FALSE(boost->IsOfferable());
    ads.Earned = true;
    EXPECT_FALSE(Watch());
    EXPECT_EQ(ads.Placements.size(), 1u);
    EXPECT_EQ(toasts.Shown.size(), 1u) << "not offered: no message";
}

TEST_F(AdSpeedBoostServiceTest, ABoostSurvivesARestartAndOneThatRanOutWhileClosedEndsAtStart)
{
    Start();
    ASSERT_TRUE(Watch());
    // The clock moves without a tick, as time does while the game is closed. The remaining time is
    // worked out again from the saved activation: 1200 - 200 = 1000. It is 23:58:20, still the
    // same day, so no second boost is allowed.
    clock.Advance(TimeSpan::FromSeconds(200));
    Restart();
    EXPECT_FLOAT_EQ(boost->RemainingSeconds().Value(), 1000.0f);
    EXPECT_EQ(gameTime->MaxAllowedStepIndex(), 1);
    EXPECT_FALSE(boost->CanActivateToday());

    // 200 + 1800 = 2000 seconds since activation, past the 1200, so Initialize has to end the
    // boost without any tick.
    clock.Advance(TimeSpan::FromMinutes(30));
    Restart();
    EXPECT_FALSE(boost->IsBoostActive());
    EXPECT_TRUE(boost->HasPendingExpiredMembershipPopup());
    EXPECT_EQ(gameTime->MaxAllowedStepIndex(), 0);
    // Consuming the popup must be saved too, or the next start would show it again.
    boost->ConsumeExpiredMembershipPopup();
    Restart();
    EXPECT_FALSE(boost->HasPendingExpiredMembershipPopup());
    EXPECT_TRUE(store->LoadData<AdSpeedBoostData>()->ActivatedAtUtc.empty());
}

TEST_F(AdSpeedBoostServiceTest, AnUnreadableActivationCountsAsNoBoost)
{
    auto record = std::make_shared<AdSpeedBoostData>();
    // Text that does not parse as a time is cleared at start. No popup is raised, since no boost
    // is known to have run out.
    record->ActivatedAtUtc = "not a time";
    store->AddOrReplaceData(record);
    Start();
    EXPECT_FALSE(boost->IsBoostActive());
    EXPECT_FALSE(boost->HasPendingExpiredMembershipPopup());
    EXPECT_TRUE(store->LoadData<AdSpeedBoostData>()->ActivatedAtUtc.empty());
}

} // namespace
} // namespace Quellmark
