#include "game/server/faults/FaultExplorer.h"

#include <gtest/gtest.h>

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
    const auto first = FaultSchedule::Draw("coupon", 17, codes, true);
    EXPECT_EQ(first.Describe(), FaultSchedule::Draw("coupon", 17, codes, true).Describe());
    EXPECT_TRUE(first.Describe().starts_with("QUELLMARK_FAULT_SEED=coupon:17"));
    EXPECT_NE(first.Describe(), FaultSchedule::Draw("mail.one", 17, codes, true).Describe());
}

// Every kind of fault is drawn among a call's schedules, and a code that says the server took nothing
// only for a first try.
TEST(FaultScheduleTest, ACallsSchedulesHoldEveryKindOfFault)
{
    const RefusalCodes codes{.NotTaken = {3000}};
    std::set<FaultKind> kinds;
    for (std::uint64_t seed = 1; seed <= 200; ++seed)
        for (const Fault& fault : FaultSchedule::Draw("coupon", seed, codes, true).Faults)
        {
            kinds.insert(fault.Kind);
            if (fault.Kind == FaultKind::Refused && fault.Code == 3000)
                EXPECT_EQ(fault.Request, 1);
        }
    EXPECT_EQ(kinds.size(), std::size_t{12});
}

// Waits for the coupon's and the mail's operation ids, their grants applied as changes with no wallet
// hold, a pending use kept through a 500 or a 400, the coupon's profile frame, and calls bound to the
// session that started them.
TEST(FaultScheduleTest, DISABLED_Coupon)
{
    FaultExplorer::Explore("coupon", SchedulesPerCall);
}
TEST(FaultScheduleTest, DISABLED_MailOne)
{
    FaultExplorer::Explore("mail.one", SchedulesPerCall);
}
TEST(FaultScheduleTest, DISABLED_MailAll)
{
    FaultExplorer::Explore("mail.all", SchedulesPerCall);
}

} // namespace
} // namespace Testing::Faults
