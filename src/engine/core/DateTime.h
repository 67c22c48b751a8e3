#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A length of time in 100-nanosecond ticks.
class TimeSpan final
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks)
        : _ticks(ticks)
    {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond)
    {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    // Rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return _ticks; }
    // The whole components, each carrying the sign of the span.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    // "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    // A custom pattern of d to dddddddd, h, hh, m, mm, s, ss, f to fffffff and F to FFFFFFF, with
    // quoted or backslash-escaped literals; the sign is not written.
    std::string ToString(std::string_view pattern) const;

    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks + b._ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks - b._ticks); }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

private:
    std::int64_t _ticks = 0;
};

enum class DateTimeKind
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

enum class DayOfWeek
{
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};

// A moment as 100-nanosecond ticks since 0001-01-01 00:00:00 of the proleptic Gregorian calendar,
// up to 9999-12-31 23:59:59.9999999, with a kind that says whether it is UTC, local or unspecified.
// Comparisons look at the ticks alone. All text forms are culture-free, and parsing accepts the whole
// text or nothing.
class DateTime final
{
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Throws ArgumentError outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentError for a day that does not exist.
    static DateTime FromDate(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    std::int64_t ToUnixMilliseconds() const;

    static bool IsLeapYear(int year);
    // Throws ArgumentError for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    Engine::DayOfWeek DayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    // Each throws ArgumentError when the result leaves the representable range.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    // The same day and time in a later month, the day cut to the month's length (Jan 31 + 1 is Feb 28).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    // Utc and Unspecified count as UTC; Local is returned as it is.
    DateTime ToLocalTime() const;
    // Local and Unspecified count as local time; Utc is returned as it is.
    DateTime ToUniversalTime() const;

    // The ticks in the low 62 bits, the kind in the top two: bit 62 for UTC, bit 63 for local time,
    // whose ticks are then stored as UTC and turned back into local time when read.
    std::int64_t ToBinary() const;
    // Throws ArgumentError for a value whose ticks are out of range.
    static DateTime FromBinary(std::int64_t binary);

    // ISO 8601 with seven fraction digits and the kind's zone: "2026-12-28T16:30:19.0000000Z" for UTC,
    // an offset such as "+09:00" for local time, nothing for unspecified.
    std::string ToIsoString() const;
    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A custom pattern (yyyy, yy, MM, M, MMM, MMMM, dd, d, ddd, dddd, HH, H, hh, h, mm, m, ss, s, f to
    // fffffff, F to FFFFFFF, tt, t, K, zzz, quoted literals, backslash escapes) or a one-letter standard
    // form: o or O (ISO), s, u, d, D, t, T, g, G, m or M, y or Y. Throws FormatError for an unknown
    // one-letter form.
    std::string ToString(std::string_view pattern) const;

    // ISO 8601, leniently: a date alone, or with "T" (or a space) and hh:mm, optional seconds and any
    // number of fraction digits (past seven they are cut), then no zone (Unspecified), "Z" (Utc) or an
    // offset ±hh:mm, ±hhmm or ±hh (turned into local time). Anything else, or text left over, fails.
    static std::optional<DateTime> TryParseIso(std::string_view text);
    // As TryParseIso, throwing FormatError.
    static DateTime ParseIso(std::string_view text);
    // The whole text in the numeric parts of a custom pattern (yyyy, MM, M, dd, d, HH, H, hh, h, tt, mm,
    // m, ss, s, f..., F..., K, literals). Parts the pattern lacks are those of 0001-01-01 00:00:00;
    // `kind` applies unless K reads a zone.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern,
                                                 DateTimeKind kind = DateTimeKind::Unspecified);

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a._ticks - b._ticks); }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Add(-b); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a._ticks <=> b._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace Engine
