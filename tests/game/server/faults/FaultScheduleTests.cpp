#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultExplorer.h"
#include "game/server/faults/FaultWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace Testing::Faults {
namespace {

// Schedules of each call that a run of the tests plays; QUELLMARK_FAULT_SEED=<call>:<seed> plays one.
const int SchedulesPerCall =
    std::getenv("QUELLMARK_FAULT_COUNT") ? std::atoi(std::getenv("QUELLMARK_FAULT_COUNT")) : 200;

// A seed draws the same schedule each time, and its words name the call and the seed to replay it by.
TEST(FaultScheduleTest, ASeedDrawsTheSameScheduleAndItsWordsReplayIt)
{
    const RefusalCodes codes{.NotTaken = {3000}};
    const auto first = FaultSchedule::Draw("coupon", 17, codes, true, true);
    EXPECT_EQ(first.Describe(), FaultSchedule::Draw("coupon", 17, codes, true, true).Describe());
    EXPECT_TRUE(first.Describe().starts_with("QUELLMARK_FAULT_SEED=coupon:17"));
    EXPECT_NE(first.Describe(), FaultSchedule::Draw("mail.one", 17, codes, true, true).Describe());
}

// Every kind of fault is drawn among a call's schedules, and a code that says the server took nothing
// only for a first try.
TEST(FaultScheduleTest, ACallsSchedulesHoldEveryKindOfFault)
{
    const RefusalCodes codes{.NotTaken = {3000}};
    std::set<FaultKind> kinds;
    for (std::uint64_t seed = 1; seed <= 200; ++seed)
        for (const Fault& fault : FaultSchedule::Draw("coupon", seed, codes, true, true).Faults)
        {
            kinds.insert(fault.Kind);
            if (fault.Kind == FaultKind::Refused && fault.Code == 3000)
                EXPECT_EQ(fault.Request, 1);
        }
    EXPECT_EQ(kinds.size(), std::size_t{21});
}

class FaultExplorerTest : public ::testing::TestWithParam<const char*>
{};

std::string CallName(const ::testing::TestParamInfo<const char*>& info)
{
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

TEST_P(FaultExplorerTest, EachClaimIsPaidOnceAndNothingSavedBesideItIsLost)
{
    FaultExplorer::Explore(GetParam(), SchedulesPerCall);
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultExplorerTest,
                         ::testing::Values("coupon", "mail.one", "mail.all", "nickname", "link", "horde.settlement",
                                           "horde.score", "horde.slots", "ark.claim.ranked", "ark.claim.unranked",
                                           "ark.clear", "ark.upgrade", "luckyminion.spins"),
                         CallName);

// The calls that pay on the device alone, and the purchases whose durable save the schedules fault.
INSTANTIATE_TEST_SUITE_P(DeviceCalls, FaultExplorerTest,
                         ::testing::Values("stage.end", "milestone", "quest", "pass.tier", "relic.upgrade",
                                           "relic.draw", "weapon.upgrade", "luckyminion.shop", "luckyminion.quest",
                                           "unit.enhance", "research.reset", "skill.pull", "purchase.gems",
                                           "luckyminion.package"),
                         CallName);

// One seed of a call played alone, past the seeds that a run of the tests plays, as it was drawn when found.
class FaultReplayTest : public ::testing::TestWithParam<std::uint64_t>
{};

void ExpectTheGemPackagePurchasePaidOnce(std::uint64_t seed, bool widened)
{
    const FaultCalls::Entry* entry = FaultCalls::Find("purchase.gems");
    ASSERT_TRUE(entry);
    const FaultSchedule schedule =
        FaultSchedule::Draw("purchase.gems", seed, entry->Make()->Codes(), !entry->Other.empty(), false, widened);
    FaultServer server;
    std::string text = schedule.Describe();
    const auto findings = FaultExplorer::Play(schedule, server);
    for (const auto& finding : findings)
        text += "\n  -> " + finding;
    EXPECT_TRUE(findings.empty()) << text;
}

TEST_P(FaultReplayTest, TheGemPackagePurchaseIsPaidOnceAndNothingSavedBesideItIsLost)
{
    ExpectTheGemPackagePurchasePaidOnce(GetParam(), false);
}

class WidenedFaultReplayTest : public ::testing::TestWithParam<std::uint64_t>
{};

TEST_P(WidenedFaultReplayTest, TheGemPackagePurchaseIsPaidOnceAndNothingSavedBesideItIsLost)
{
    ExpectTheGemPackagePurchasePaidOnce(GetParam(), true);
}

// A push held up on the way (the game killed meanwhile, or the client having given up on it and sent
// the tables again) that reaches the server after the next start has loaded the save, or after a newer
// push of the same tables: once, its older copy was stored over some of the tables that the newer save
// wrote and not the others, keeping the battle's experience and losing its gold.
INSTANTIATE_TEST_SUITE_P(PushesStoredInTheirOrder, FaultReplayTest,
                         ::testing::Values(624, 1799, 2093, 2317, 2474, 2782));

// A push that waited for one under way had taken its tables out of those waiting: the gems spent beside a
// purchase went with the battle's gold written into the wallet and without its experience, held by the
// battle's own push, and a kill between the two answers kept the gold alone.
INSTANTIATE_TEST_SUITE_P(NoWaitingPushHoldsATableBack, WidenedFaultReplayTest, ::testing::Values(990));

} // namespace
} // namespace Testing::Faults
