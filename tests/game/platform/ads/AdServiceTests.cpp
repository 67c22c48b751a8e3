/*
 * Drives the rewarded-ad service and its membership wrapper over a kit that shows nothing by
 * itself. The fixture registers an analytics provider and starts the service; a test then asks for
 * an ad, fires the kit's callbacks in a chosen order, and checks the returned task against the
 * recorded messages, event names and show count. The retry delay and mute rules are static, so
 * they are checked without the fixture.
 */
#include "game/platform/ads/MediationAdService.h"

#include "engine/core/Error.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/FakeGameSettingsModel.h"
#include "game/platform/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// The event names that reach analytics, in order.
class EventNames final : public IAnalyticsProvider
{
public:
    explicit EventNames(std::vector<std::string>& names)
        : _names(names)
    {}
    std::string_view ProviderName() const override { return "EventNames"; }
    // Builds an owned string from the view, so a recorded name stays valid after the caller's
    // buffer is gone.
    void LogEvent(std::string_view eventName, const AnalyticsParameters*) override { _names.emplace_back(eventName); }
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::optional<std::string_view>) override {}
    void Dispose() override {}

private:
    std::vector<std::string>& _names;
};

// A kit whose callbacks the test fires by hand.
class ScriptedKit final : public IRewardedAdKit
{
public:
    bool Ready = true;
    int Shows = 0;
    int Loads = 0;
    std::optional<bool> Muted;

    void Initialize() override {}
    bool IsAdReady(const std::string&) const override { return Ready; }
    void LoadAd(const std::string&) override { ++Loads; }
    // Counts the call and fires nothing: a shown ad stays open until the test invokes AdHidden.
    void ShowAd(const std::string&, const std::string&) override { ++Shows; }
    void SetMuted(bool muted) override { Muted = muted; }
};

class AdServiceTest : public ::testing::Test
{
protected:
    AdServiceTest()
    {
        analytics.RegisterProvider(std::make_shared<EventNames>(events));
        mediation->Start();
    }

    // The event provider holds this vector by reference. Members are destroyed in reverse order,
    // so standing before the analytics keeps it alive for as long as they are. The mediation
    // service comes last because its initializer uses the four members above it.
    std::vector<std::string> events;
    AnalyticsService analytics;
    Testing::MessageLog log;
    Testing::FakeGameSettingsModel settings;
    std::shared_ptr<ScriptedKit> kit = std::make_shared<ScriptedKit>();
    std::shared_ptr<MediationAdService> mediation =
        std::make_shared<MediationAdService>(&analytics, log, settings, kit);
};

TEST_F(AdServiceTest, TheRewardCountsOnlyWhenItCameBeforeTheAdWasHidden)
{
    auto& watched = log.Record<AdWatchedMessage>();
    auto first = mediation->ShowRewardedAdAsync("game_over_reward_2x");
    // Asked while the first ad is still open: this request is answered false at once and the first
    // one stays pending.
    auto second = mediation->ShowRewardedAdAsync("lobby_speed_boost");
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(first.IsCompleted());

    // The reward comes before the hide, so the first request ends true with a single message. That
    // message carries the first request's placement, not that of the one turned away.
    kit->RewardReceived.Invoke();
    kit->AdHidden.Invoke();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].Placement, "game_over_reward_2x");

    auto closedEarly = mediation->ShowRewardedAdAsync("game_over_reward_2x");
    // Hidden without a reward ends this request as false. The reward and the second hide that
    // follow find no ad open, so the message count stays at 1.
    kit->AdHidden.Invoke();
    kit->RewardReceived.Invoke();
    kit->AdHidden.Invoke();
    EXPECT_FALSE(closedEarly.Result());
    EXPECT_EQ(watched.size(), 1u);
    // Three requests were made and one was turned away while an ad was open, which leaves two
    // shows.
    EXPECT_EQ(kit->Shows, 2);
}

TEST_F(AdServiceTest, NoReadyAdAnswersAtOnceAndStartsALoad)
{
    kit->Ready = false;
    // Starting the service in the fixture may already have asked for a load, so the count is
    // compared with its value just before the request, not with zero.
    const auto loads = kit->Loads;
    auto answer = mediation->ShowRewardedAdAsync("daily_shop_free_item");
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    EXPECT_EQ(kit->Loads, loads + 1);
    // A request that shows no ad still reports both its start and its result.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded_ad_request", "rewarded_ad_result"}));
}

TEST(AdServiceRulesTest, RetriesDoubleUpToAMinuteAndTheMuteFollowsTheSound)
{
    // The delay is two to the power of the attempt, held at 64 seconds from the sixth on: attempt
    // 5 gives 32, and attempt 9 gives 64 instead of 512.
    for (auto [attempt, seconds] : std::vector<std::pair<int, float>>{{1, 2}, {2, 4}, {5, 32}, {6, 64}, {9, 64}})
        EXPECT_EQ(MediationAdService::RetryDelaySeconds(attempt), seconds) << attempt;
    // A zero first argument mutes even with both flags on. At 1.0 it takes both flags off to mute;
    // either one being on keeps the sound.
    EXPECT_TRUE(MediationAdService::ShouldMute(0.0f, true, true));
    EXPECT_FALSE(MediationAdService::ShouldMute(1.0f, false, true));
    EXPECT_FALSE(MediationAdService::ShouldMute(1.0f, true, false));
    EXPECT_TRUE(MediationAdService::ShouldMute(1.0f, false, false));
}

TEST_F(AdServiceTest, AMemberWithAdRemovalEarnsAtOnceWithoutAnAd)
{
    auto& watched = log.Record<AdWatchedMessage>();
    MembershipAdService member(mediation, [] { return true; }, &log, &analytics);
    auto answer = member.ShowRewardedAdAsync("lobby_speed_boost");

    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(watched.size(), 1u);
    EXPECT_EQ(kit->Shows, 0);
    // The bypass replaces the usual request and result events, while the watched message is still
    // sent once.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded_ad_bypass"}));
    EXPECT_THROW(MembershipAdService(nullptr, {}, &log, nullptr), Engine::ArgumentNullError);
    EXPECT_THROW(MembershipAdService(mediation, {}, nullptr, nullptr), Engine::ArgumentNullError);
}

TEST_F(AdServiceTest, DisposingTheBoundServiceEndsTheAdOnShowAndRefusesLaterOnes)
{
    // With the condition false the wrapper passes the request on, so the ad is opened by the
    // mediation service underneath. Disposing the wrapper must therefore end a task that the inner
    // service started.
    MembershipAdService member(mediation, [] { return false; }, &log, &analytics);
    auto onShow = member.ShowRewardedAdAsync("lobby_speed_boost");
    ASSERT_FALSE(onShow.IsCompleted());

    member.Dispose();
    ASSERT_TRUE(onShow.IsCompleted());
    EXPECT_FALSE(onShow.Result());
    // A callback the kit still sends changes nothing, and no request reaches it any more.
    kit->RewardReceived.Invoke();
    kit->AdHidden.Invoke();
    auto later = member.ShowRewardedAdAsync("lobby_speed_boost");
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_FALSE(later.Result());
    EXPECT_EQ(kit->Shows, 1);
}

} // namespace
} // namespace Quellmark
