/*
 * Pins down the calendar type and its companion span: building moments from parts or ticks,
 * arithmetic, patterned output, ISO and exact parsing, Unix time and the packed binary form.
 * Expected values are literals, so a change in rounding, range checks or pattern rules shows up as
 * a mismatch. Equality compares ticks alone, which is why kinds are asserted separately beside it.
 * The case that converts through local time runs in the FixedZone fixture, which sets the process
 * time zone first and puts it back afterwards.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

// Local-time cases need a known zone; these tests run in one without daylight saving.
class FixedZone : public ::testing::Test
{
protected:
    // The old value has to be read before setenv replaces it, and tzset has to come last, because
    // the C library works from its own parsed copy of the zone.
    void SetUp() override
    {
        const char* previous = std::getenv("TZ");
        // The pointer from getenv may stop being valid once setenv runs, so the text is copied
        // here.
        _previous = previous ? std::optional<std::string>(previous) : std::nullopt;
        // POSIX zone strings count hours west of Greenwich, so "UTC-9" lies nine hours ahead:
        // 00:00 UTC is 09:00 local.
        setenv("TZ", "UTC-9", 1);
        tzset();
    }
    void TearDown() override
    {
        // A variable that was absent is removed again, since an empty TZ is not the same as no TZ.
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Holds no value when TZ was not set at all, which keeps that apart from a TZ set to empty
    // text.
    std::optional<std::string> _previous;
};

} // namespace

TEST(DateTime, CalendarPartsAndArithmetic)
{
    // A leap day two seconds before midnight makes small additions carry through the day and the
    // month.
    DateTime moment = DateTime::FromParts(2024, 2, 29, 23, 59, 58, 250, DateTimeKind::Utc);
    // A tick is 100 nanoseconds, so the 250 milliseconds are the final 2500000 ticks of this
    // number.
    EXPECT_EQ(moment.Ticks(), 638448479982500000);
    EXPECT_EQ(moment.Year(), 2024);
    EXPECT_EQ(moment.Month(), 2);
    EXPECT_EQ(moment.Day(), 29);
    EXPECT_EQ(moment.Millisecond(), 250);
    EXPECT_EQ(moment.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(moment.DayOfYear(), 60);
    EXPECT_EQ(moment.Date(), DateTime::FromDate(2024, 2, 29));
    EXPECT_EQ(moment.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(moment.AddSeconds(2).ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-03-01 00:00:00.250");
    // Going back 365 days reaches 2023-03-01, and one more gives 2023-02-28.
    EXPECT_EQ(moment.AddDays(-366).ToString("yyyy-MM-dd"), "2023-02-28");
    EXPECT_EQ(moment.AddHours(1.5).ToString("MM/dd HH:mm"), "03/01 01:29");
    // The day is cut to the length of the target month: 31 January plus one month is 28 February,
    // not 3 March. Adding a year to 29 February follows the same rule below.
    EXPECT_EQ(DateTime::FromDate(2025, 1, 31).AddMonths(1), DateTime::FromDate(2025, 2, 28));
    EXPECT_EQ(moment.AddYears(1).Day(), 28);
    // The default value is tick 0, the start of 0001-01-01, which was a Monday.
    EXPECT_EQ(DateTime().DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    EXPECT_EQ((DateTime::FromDate(2025, 3, 2) - DateTime::FromDate(2025, 3, 1)).TotalHours(), 24.0);
    EXPECT_LT(DateTime::FromDate(2025, 3, 1), DateTime::FromDate(2025, 3, 2));
    // Comparison looks at the ticks alone.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    // Stepping past either end of the range throws instead of wrapping round.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentError);
    EXPECT_THROW(DateTime().AddDays(-1), ArgumentError);
    EXPECT_THROW(DateTime::FromDate(2023, 2, 29), ArgumentError);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1735689600000).ToIsoString(), "2025-01-01T00:00:00.0000000Z");
    // Five ticks after -1 ms is -9995 ticks from the epoch. Dividing by 10000 has to round down to
    // -1; cutting towards zero would give 0.
    EXPECT_EQ(DateTime::FromParts(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).AddTicks(5).ToUnixMilliseconds(),
              -1);
}

TEST(DateTime, PatternsAndStandardForms)
{
    // The extra 1234500 ticks are 0.12345 seconds. They end in zeros on purpose of the table:
    // "fffffff"-style output keeps such zeros, while "FFFFFFF" drops them.
    DateTime moment =
        DateTime(DateTime::FromParts(2026, 12, 8, 16, 5, 9, 0, DateTimeKind::Utc).Ticks() + 1234500, DateTimeKind::Utc);
    struct Case
    {
        const char* Pattern;
        const char* Expected;
    };
    // A single letter such as "d" selects a whole standard form, so "%d" is needed to get the bare
    // day number. Quotes and the backslash turn pattern letters into plain text, and an empty
    // pattern gives the general form.
    const Case cases[] = {
        {"yyyy-MM-dd", "2026-12-08"},
        {"yyyy-MM", "2026-12"},
        {"HH:mm:ss", "16:05:09"},
        {"MM/dd", "12/08"},
        {"M/d/yy h:m:s tt", "12/8/26 4:5:9 PM"},
        {"ddd, dd MMM yyyy", "Tue, 08 Dec 2026"},
        {"dddd MMMM", "Tuesday December"},
        {"ss.fff", "09.123"},
        {"ss.FFFFFFF", "09.12345"},
        {"HH:mm:ss.FFF", "16:05:09.123"},
        {"'Day' d \\H", "Day 8 H"},
        {"%d", "8"},
        {"o", "2026-12-08T16:05:09.1234500Z"},
        {"s", "2026-12-08T16:05:09"},
        {"u", "2026-12-08 16:05:09Z"},
        {"d", "12/08/2026"},
        {"", "12/08/2026 16:05:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moment.ToString(c.Pattern), c.Expected) << c.Pattern;
    // With no fraction to show, F digits also take the decimal point before them away.
    EXPECT_EQ(DateTime::FromDate(2025, 1, 1).ToString("ss.FFF"), "00");
    EXPECT_EQ(DateTime::FromDate(2025, 1, 1).ToIsoString(), "2025-01-01T00:00:00.0000000");
    EXPECT_THROW(moment.ToString("Q"), FormatError);
    EXPECT_THROW(moment.ToString("'open"), FormatError);
}

TEST(DateTime, IsoTextRoundTripsAndParsesLeniently)
{
    DateTime utc(639340722190000000, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToIsoString(), "2026-12-28T16:30:19.0000000Z");
    EXPECT_EQ(DateTime::ParseIso(utc.ToIsoString()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::ParseIso(utc.ToIsoString()), utc);

    struct Case
    {
        const char* Text;
        std::int64_t Ticks;
        DateTimeKind Kind;
    };
    // Seconds may be left out and the separator may be a space. Digits beyond the seventh are cut,
    // not rounded: .123456789 gives 1234567 ticks. Without a zone the kind stays Unspecified.
    const Case accepted[] = {
        {"2026-12-28T16:30:19Z", 639340722190000000, DateTimeKind::Utc},
        {"2026-12-28T16:30:19.5Z", 639340722195000000, DateTimeKind::Utc},
        {"2026-12-28T16:30:19.123456789Z", 639340722191234567, DateTimeKind::Utc},
        {"2026-12-28T16:30Z", 639340722000000000, DateTimeKind::Utc},
        {"2026-12-28 16:30:19", 639340722190000000, DateTimeKind::Unspecified},
        {"2026-12-28", 639340128000000000, DateTimeKind::Unspecified},
    };
    for (const Case& c : accepted)
    {
        auto parsed = DateTime::TryParseIso(c.Text);
        ASSERT_TRUE(parsed) << c.Text;
        EXPECT_EQ(parsed->Ticks(), c.Ticks) << c.Text;
        EXPECT_EQ(parsed->Kind(), c.Kind) << c.Text;
    }
    // A time needs at least hours and minutes, fields keep their full width, hour 24 is refused,
    // and nothing may stand before or after the text.
    const char* rejected[] = {
        "",
        "2026-12-28T",
        "2026-12-28T16",
        "2026-13-01",
        "2025-02-29",
        "2026-12-28x",
        "2026-12-28T16:30:19.",
        "2026-12-28T24:00:00",
        "2026-12-28T16:30:19+9",
        " 2026-12-28",
        "2026-12-28T16:30:19Zjunk",
        "26-12-28",
        "2026-1-28",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(DateTime::TryParseIso(text)) << text;
    EXPECT_THROW(DateTime::ParseIso("soon"), FormatError);
}

TEST_F(FixedZone, OffsetsAndLocalTimeConvertThroughTheZone)
{
    // 16:30:19 at +02:00 is 14:30:19 UTC, which is 23:30:19 in the fixture's zone. The written
    // offset itself is not kept: the result is Local and prints +09:00.
    auto parsed = DateTime::TryParseIso("2026-12-28T16:30:19+02:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed->ToString("yyyy-MM-dd HH:mm:ss"), "2026-12-28 23:30:19");
    EXPECT_EQ(parsed->ToIsoString(), "2026-12-28T23:30:19.0000000+09:00");
    EXPECT_EQ(parsed->ToUniversalTime().ToIsoString(), "2026-12-28T14:30:19.0000000Z");
    // An offset may lack its colon. Behind UTC means adding: 16:30:19 plus 1:30 is 18:00:19.
    EXPECT_EQ(DateTime::TryParseIso("2026-12-28T16:30:19-0130")->ToUniversalTime().Hour(), 18);

    DateTime local = DateTime::FromParts(2026, 12, 28, 9, 0, 0, 0, DateTimeKind::Local);
    std::int64_t binary = local.ToBinary();
    // Local sets the sign bit of the packed number, so it comes out negative.
    EXPECT_LT(binary, 0);
    DateTime back = DateTime::FromBinary(binary);
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST(DateTime, BinaryFormCarriesTheKindInTheTopBits)
{
    DateTime utc(639340722190000000, DateTimeKind::Utc);
    // Bit 62 marks Utc. The largest tick count, about 3.16e18, stays below 2^62, about 4.61e18, so
    // the flag never collides with the ticks.
    EXPECT_EQ(utc.ToBinary(), 639340722190000000 | (std::int64_t{1} << 62));
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Ticks(), utc.Ticks());
    DateTime plain(639340722190000000);
    EXPECT_EQ(plain.ToBinary(), 639340722190000000);
    EXPECT_EQ(DateTime::FromBinary(plain.ToBinary()).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::FromBinary(0), DateTime());
    // One past the maximum still leaves both kind bits clear, so it is the tick range check that
    // refuses it.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), ArgumentError);
    EXPECT_THROW(DateTime(-1), ArgumentError);
}

TEST(DateTime, ExactParsingTakesTheWholeText)
{
    auto day = DateTime::TryParseExact("2025-03-01", "yyyy-MM-dd", DateTimeKind::Utc);
    ASSERT_TRUE(day);
    EXPECT_EQ(*day, DateTime::FromDate(2025, 3, 1));
    EXPECT_EQ(day->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::TryParseExact("2025-03", "yyyy-MM")->Month(), 3);
    // The marker shifts the twelve-hour value: 4 PM becomes hour 16.
    EXPECT_EQ(DateTime::TryParseExact("3/1/2025 4:05 PM", "M/d/yyyy h:mm tt")->Hour(), 16);
    EXPECT_EQ(DateTime::TryParseExact("2025-03-01T09:15:00.0000000Z", "o")->Kind(), DateTimeKind::Utc);
    // Trailing space, a one-digit month under "MM", an impossible date and hour 13 under "h" each
    // give an empty result, not an exception.
    EXPECT_FALSE(DateTime::TryParseExact("2025-03-01 ", "yyyy-MM-dd"));
    EXPECT_FALSE(DateTime::TryParseExact("2025-3-01", "yyyy-MM-dd"));
    EXPECT_FALSE(DateTime::TryParseExact("2025-02-30", "yyyy-MM-dd"));
    EXPECT_FALSE(DateTime::TryParseExact("13:00 PM", "h:mm tt"));
}

TEST(TimeSpan, PartsAndText)
{
    TimeSpan span = TimeSpan::FromDays(1) + TimeSpan(2, 3, 4) + TimeSpan::FromMilliseconds(5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ((-TimeSpan(0, 1, 30)).ToString(), "-00:01:30");
    // "hh" is the hour within the day: 26 hours are one day and 2 hours, and the day is lost
    // unless the pattern asks for it with "d". The backslash makes the colon plain text.
    EXPECT_EQ(TimeSpan(26, 5, 7).ToString("hh\\:mm\\:ss"), "02:05:07");
    EXPECT_EQ(TimeSpan(26, 5, 7).ToString("d'd 'h'h'"), "1d 2h");
    EXPECT_EQ(TimeSpan::FromSeconds(1.25).ToString("s\\.ff"), "1.25");
    // 0.1 has no exact binary form, yet the result must be exactly 1000000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1000000);
    EXPECT_DOUBLE_EQ(TimeSpan(1, 30, 0).TotalHours(), 1.5);
    // A count far outside the tick range must be caught before it is converted to an integer.
    EXPECT_THROW(TimeSpan::FromDays(1e300), ArgumentError);
}
