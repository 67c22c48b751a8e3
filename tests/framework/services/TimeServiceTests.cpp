/*
 * Checks a time service that computes the present as an anchor plus the real time passed since it
 * was set, plus time added by hand. The clock of the loop is moved manually, so elapsed time is
 * exact and results can mostly be compared for equality. The conversions between dates, Unix
 * milliseconds and engine seconds are checked in both directions.
 */
#include "framework/services/TimeService.h"

#include "engine/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Tavrik::Services::TimeService;

class TimeServiceTest : public Testing::LoopTest
{
protected:
    TimeService _time{Loop()};
};

TEST_F(TimeServiceTest, FollowsTheDeviceClockUntilAnchored)
{
    // The device clock is read on both sides of the construction, because the moment the service
    // samples it lies somewhere between. The manual 10 seconds then shift both bounds, with 1 ms
    // allowed for rounding.
    const DateTime before = DateTime::UtcNow();
    TimeService time(Loop());
    const DateTime after = DateTime::UtcNow();
    Clock().Advance(10.0);
    const DateTime now = time.DateTimeUtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now, before + TimeSpan::FromSeconds(10) - TimeSpan::FromMilliseconds(1));
    EXPECT_LE(now, after + TimeSpan::FromSeconds(10) + TimeSpan::FromMilliseconds(1));
}

TEST_F(TimeServiceTest, AnAnchorPlusTheRealTimeSinceItIsNow)
{
    const DateTime server = DateTime::FromParts(2026, 12, 28, 9, 0, 0, 0, DateTimeKind::Utc);
    // These 3.25 seconds pass before the anchor is set and must not be counted. The 5.5 after it
    // count in full although the time scale is zero.
    Clock().Advance(3.25);
    _time.SetInitialTime(server);
    Loop().SetTimeScale(0.0f);
    Clock().Advance(5.5);
    EXPECT_EQ(_time.DateTimeUtcNow(), server + TimeSpan::FromMilliseconds(5500));
    EXPECT_EQ(_time.UnixTimeNow(), server.ToUnixMilliseconds() + 5500);

    const DateTime local = DateTime::FromParts(2026, 12, 28, 9, 0, 0, 0, DateTimeKind::Local);
    _time.SetInitialTime(local);
    // The result is converted to UTC, while InitialTime still returns the anchor in the kind it
    // was given.
    EXPECT_EQ(_time.DateTimeUtcNow(), local.ToUniversalTime());
    EXPECT_EQ(_time.InitialTime().Kind(), DateTimeKind::Local);
}

TEST_F(TimeServiceTest, AddedTimeMovesEveryClockAndOutlivesANewAnchor)
{
    const DateTime server = DateTime::FromParts(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    _time.SetInitialTime(server);
    const float engineBefore = _time.EngineTimeNow();
    const float scaledBefore = _time.EngineScaleTimeNow();
    _time.AddTime(60.0f);
    EXPECT_EQ(_time.DateTimeUtcNow(), server + TimeSpan::FromSeconds(60));
    EXPECT_FLOAT_EQ(_time.EngineTimeNow(), engineBefore + 60.0f);
    EXPECT_FLOAT_EQ(_time.EngineScaleTimeNow(), scaledBefore + 60.0f);
    // A new anchor replaces the base but keeps the extra 60 seconds, so the present is again
    // server time plus 60.
    _time.SetInitialTime(server);
    EXPECT_EQ(_time.DateTimeUtcNow(), server + TimeSpan::FromSeconds(60));
    EXPECT_FLOAT_EQ(_time.ExtraTime(), 60.0f);
}

TEST_F(TimeServiceTest, ConvertsUnixMillisecondsTruncatingTowardZero)
{
    const DateTime epoch = TimeService::UnixInitialTime();
    EXPECT_EQ(_time.UnixTimeFromDateTimeUtc(epoch), 0);
    EXPECT_EQ(_time.DateTimeUtcFromUnixTime(0), epoch);
    EXPECT_EQ(_time.DateTimeUtcFromUnixTime(0).Kind(), DateTimeKind::Utc);
    // 15000 ticks are 1.5 ms, which truncates to 1. The negative counterpart must give -1, where
    // rounding down would give -2.
    EXPECT_EQ(_time.UnixTimeFromDateTimeUtc(epoch.AddTicks(15'000)), 1);
    EXPECT_EQ(_time.UnixTimeFromDateTimeUtc(epoch.AddTicks(-15'000)), -1);
    const DateTime local = DateTime::FromParts(2020, 6, 1, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(_time.UnixTimeFromDateTimeUtc(local), local.ToUnixMilliseconds());
}

TEST_F(TimeServiceTest, EngineTimesAndDatesConvertBothWays)
{
    _time.SetInitialTime(DateTime::FromParts(2026, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    Clock().Advance(42.125);
    _time.AddTime(2.0f);
    // Engine time is a float and dates have finer steps, so the two routes to the present may
    // differ by up to a millisecond.
    const TimeSpan gap = _time.DateTimeUtcFromEngineTime(_time.EngineTimeNow()) - _time.DateTimeUtcNow();
    EXPECT_LE(std::abs(gap.TotalMilliseconds()), 1.0);

    for (float engineTime : {0.0f, 17.5f, 3600.25f})
    {
        const float back = _time.EngineTimeFromDateTimeUtc(_time.DateTimeUtcFromEngineTime(engineTime));
        EXPECT_NEAR(back, engineTime, 1e-3f);
        // This route also passes through whole milliseconds, hence the tolerance of one thousandth
        // of a second.
        EXPECT_NEAR(_time.EngineTimeFromUnixTime(_time.UnixTimeFromEngineTime(engineTime)), engineTime, 1e-3f);
    }
}

} // namespace
