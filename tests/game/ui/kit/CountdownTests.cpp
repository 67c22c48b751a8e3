/*
 * Drives the countdown view with a clock that moves only when a test moves it, and checks the text
 * in each format and language as well as when the end event is raised. The fixture binds that
 * clock as the time service, instantiates the countdown and counts its end events in `ended`.
 * Tests then advance the clock and the frame loop together in tenths of a second. Format is also
 * called directly with a number of seconds, without a countdown running.
 */
#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/ITimeService.h"
#include "game/ui/kit/time/CountdownView.h"

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Engine::Handle;
using Engine::TimeSpan;
using Quellmark::CountdownFormat;
using Quellmark::CountdownView;

// The game's clock, moved by hand.
class HandClock final : public Tavrik::Services::ITimeService
{
public:
    // The UTC time and the two conversions to DateTime give `now`, whatever argument they get. The
    // numeric clocks stay at zero, so a view that read them would see no time pass.
    DateTime DateTimeUtcNow() const override { return now; }
    float EngineTimeNow() const override { return 0; }
    float EngineScaleTimeNow() const override { return 0; }
    std::int64_t UnixTimeNow() const override { return 0; }
    std::int64_t UnixTimeFromDateTimeUtc(DateTime) const override { return 0; }
    std::int64_t UnixTimeFromEngineTime(float) const override { return 0; }
    DateTime DateTimeUtcFromUnixTime(std::int64_t) const override { return now; }
    DateTime DateTimeUtcFromEngineTime(float) const override { return now; }
    float EngineTimeFromDateTimeUtc(DateTime) const override { return 0; }
    float EngineTimeFromUnixTime(std::int64_t) const override { return 0; }

    // A fixed start keeps the results independent of the day and hour the tests run.
    DateTime now = DateTime::FromDate(2026, 12, 30, Engine::DateTimeKind::Utc);
};

class CountdownTest : public Testing::KitScreenTest
{
public:
    // Public so that callbacks can be tied to the fixture itself, as in `{this, ...}` for Ended.
    const Engine::LifetimeToken& Lifetime() const { return _life; }

protected:
    CountdownTest()
    {
        // Bound before the template is instantiated, so the countdown finds this clock even if it
        // looks the service up while being created.
        Testing::MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
        auto instance = catalog->InstantiateAsync("kit/Countdown");
        loop.RunFrames(2);
        root = instance.Result();
        countdown = root->GetComponent<CountdownView>();
        countdown->Ended.Add({this, [this] { ++ended; }});
    }
    ~CountdownTest() override
    {
        root->Destroy();
        scenes.DestroyDoomed();
    }

    // Moves the clock on by `seconds`, a frame a tenth of a second.
    void Pass(double seconds)
    {
        // Adding a half before the cast rounds to the nearest step, so a product that lands just
        // under a whole number does not lose a frame: 2.4 seconds gives 24.5, cut to 24 steps.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
        {
            // The clock moves before the frame runs, so the view sees the new time in that same
            // frame.
            clock->now = clock->now + TimeSpan::FromMilliseconds(100);
            loop.RunFrames(1);
        }
    }

    Engine::LifetimeToken _life;
    std::shared_ptr<HandClock> clock = std::make_shared<HandClock>();
    Handle<Engine::SceneObject> root;
    Handle<CountdownView> countdown;
    int ended = 0;
};

TEST_F(CountdownTest, TheTimeLeftReadsInEachFormatAndDaysInThePlayersLanguage)
{
    struct Case
    {
        std::int64_t seconds;
        CountdownFormat format;
        const char* text;
    };
    // Negative time reads as zero. 93784 is 86400 + 2 * 3600 + 3 * 60 + 4, hence one day and
    // 02:03:04, and 172799 is one second short of two days. The Hours format never turns hours
    // into days: 97509 is 27 * 3600 + 5 * 60 + 9, shown as 27:05:09. The day cases expect Korean,
    // the language in use before the switch below.
    const std::vector<Case> cases{
        {0, CountdownFormat::DaysClock, "00:00:00"},          {-5, CountdownFormat::DaysClock, "00:00:00"},
        {0, CountdownFormat::MinutesSeconds, "00:00"},        {59, CountdownFormat::DaysClock, "00:00:59"},
        {3725, CountdownFormat::DaysClock, "01:02:05"},       {93784, CountdownFormat::DaysClock, "1일 02:03:04"},
        {172799, CountdownFormat::DaysClock, "1일 23:59:59"}, {125, CountdownFormat::MinutesSeconds, "02:05"},
        {97509, CountdownFormat::Hours, "27:05:09"},          {-5, CountdownFormat::Hours, "00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countdown->Format(c.seconds, c.format), c.text) << c.seconds;
    UseLanguage("de");
    // 14706 is 4 * 3600 + 5 * 60 + 6, so twelve whole days are left over 04:05:06.
    EXPECT_EQ(countdown->Format(12 * 86400 + 14706, CountdownFormat::DaysClock), "12 T. 04:05:06");
}

// Each length of time has one form in each language: a clock below a day, the days and that clock from
// a day on; the fixed form writes "d " in every language.
TEST_F(CountdownTest, EachLengthOfTimeHasOneFormInEnglishAndGerman)
{
    struct Case
    {
        const char* language;
        std::int64_t seconds;
        const char* daysClock;
        const char* daysLetterClock;
    };
    // The same four lengths in both languages; the two columns differ only in the last German row,
    // where DaysClock uses the local day mark and DaysLetterClock keeps the fixed one.
    const std::vector<Case> cases{
        {"en", 42, "00:00:42", "00:00:42"},
        {"en", 59 * 60 + 59, "00:59:59", "00:59:59"},
        {"en", 23 * 3600 + 5 * 60 + 6, "23:05:06", "23:05:06"},
        {"en", 2 * 86400 + 11 * 3600 + 56 * 60 + 7, "2d 11:56:07", "2d 11:56:07"},
        {"de", 42, "00:00:42", "00:00:42"},
        {"de", 59 * 60 + 59, "00:59:59", "00:59:59"},
        {"de", 23 * 3600 + 5 * 60 + 6, "23:05:06", "23:05:06"},
        {"de", 2 * 86400 + 11 * 3600 + 56 * 60 + 7, "2 T. 11:56:07", "2d 11:56:07"},
    };
    for (const auto& c : cases)
    {
        UseLanguage(c.language);
        EXPECT_EQ(countdown->Format(c.seconds, CountdownFormat::DaysClock), c.daysClock) << c.language << c.seconds;
        EXPECT_EQ(countdown->Format(c.seconds, CountdownFormat::DaysLetterClock), c.daysLetterClock)
            << c.language << c.seconds;
    }
    UseLanguage("en");
    EXPECT_EQ(countdown->Format(42, CountdownFormat::MinutesSeconds), "00:42");
    EXPECT_EQ(countdown->Format(59 * 60 + 59, CountdownFormat::MinutesSeconds), "59:59");
}

TEST_F(CountdownTest, TheEndIsRaisedOnceWhenTheTicksRunOutAndZeroStays)
{
    countdown->CountTo(clock->now + TimeSpan::FromMilliseconds(2500));
    // Part seconds are cut off, not rounded up: 2.5 seconds left reads as 2.
    EXPECT_EQ(countdown->Text(), "00:00:02");
    Pass(2.4);
    // A tenth of a second is left, so the text already reads zero although the end has not come.
    // The end event follows the clock, not the text.
    EXPECT_EQ(countdown->Text(), "00:00:00");
    EXPECT_EQ(ended, 0);
    // Takes the clock a tenth past the end, which raises the event; the three seconds after that
    // must not raise it again.
    Pass(0.2);
    EXPECT_EQ(ended, 1);
    Pass(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(countdown->IsRunning());
    EXPECT_EQ(countdown->Text(), "00:00:00");
}

TEST_F(CountdownTest, AStoppedCountdownNeverEndsAndLeavesItsSuccessorRunning)
{
    countdown->CountTo(clock->now + TimeSpan::FromSeconds(1));
    countdown->Stop();
    // Runs a full second past the stopped countdown's end, so a tick left alive by Stop would have
    // raised the event.
    Pass(2);
    EXPECT_EQ(ended, 0);

    // The successor, started again from the end of the one before, as a daily claim's card does.
    int restarts = 0;
    countdown->Ended.Add({this, [this, &restarts] {
                              // Restarts after the first end only; without the count, every end
                              // would start another countdown and the last checks could never find
                              // it stopped.
                              if (restarts++ == 0)
                                  countdown->CountTo(clock->now + TimeSpan::FromSeconds(3));
                          }});
    countdown->CountTo(clock->now + TimeSpan::FromSeconds(1));
    Pass(1.5);
    EXPECT_EQ(ended, 1);
    // The new countdown was started from inside the end event, so the view must not clear its
    // running state once the handlers return. It began about one second in, and half a second
    // later some 2.5 of its 3 seconds are left, which reads as 2.
    EXPECT_TRUE(countdown->IsRunning());
    EXPECT_EQ(countdown->Text(), "00:00:02");
    Pass(3);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(countdown->IsRunning());
}

} // namespace
