// Dates and time spans as ticks: building them from parts, the parts back, arithmetic, the machine's zone
// and the binary form. Their text, both ways, is in DateTimeText.cpp.

#include "engine/core/DateTime.h"

#include "engine/core/DateTimeCalendar.h"
#include "engine/core/Error.h"

#include <array>
#include <chrono>

namespace Engine {

using namespace DateTimeCalendar;

// This and the factories below differ only in the unit they hand to ScaledTicks, which does the
// conversion for them all.
TimeSpan TimeSpan::FromDays(double days)
{
    return TimeSpan(ScaledTicks(days, TicksPerDay));
}

TimeSpan TimeSpan::FromHours(double hours)
{
    return TimeSpan(ScaledTicks(hours, TicksPerHour));
}

TimeSpan TimeSpan::FromMinutes(double minutes)
{
    return TimeSpan(ScaledTicks(minutes, TicksPerMinute));
}

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return TimeSpan(ScaledTicks(seconds, TicksPerSecond));
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    return TimeSpan(ScaledTicks(milliseconds, TicksPerMillisecond));
}

// Dividing as double keeps the fraction: 36 hours give 1.5 days. A tick is 100 ns, so beyond 2^53
// ticks, about 28.5 years, the conversion to double may round off single ticks.
double TimeSpan::TotalDays() const
{
    return static_cast<double>(_ticks) / TicksPerDay;
}

double TimeSpan::TotalHours() const
{
    return static_cast<double>(_ticks) / TicksPerHour;
}

double TimeSpan::TotalMinutes() const
{
    return static_cast<double>(_ticks) / TicksPerMinute;
}

double TimeSpan::TotalSeconds() const
{
    return static_cast<double>(_ticks) / TicksPerSecond;
}

double TimeSpan::TotalMilliseconds() const
{
    return static_cast<double>(_ticks) / TicksPerMillisecond;
}

// Tick counts computed in this file pass through this check, both ends included. The getters below
// count on it: with no negative ticks, plain division and remainder give the right parts.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : _ticks(ticks)
    , _kind(kind)
{
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentError("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime DateTime::FromDate(int year, int month, int day, DateTimeKind kind)
{
    if (!IsValidDate(year, month, day))
        throw ArgumentError("Year, Month, and Day parameters describe an un-representable DateTime.");
    return DateTime(TicksOfDate(year, month, day), kind);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind)
{
    // Second 60 is refused, so a leap second cannot be expressed.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw ArgumentError("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    DateTime date = FromDate(year, month, day, kind);
    // The checked parts add up to at most one millisecond less than a day, so the sum stays on the
    // date that FromDate accepted.
    return DateTime(date._ticks + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
                        millisecond * TicksPerMillisecond,
                    kind);
}

DateTime DateTime::UtcNow()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The ratio is the length of one tick, a ten-millionth of a second; anything finer in the
    // system clock is cut off.
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now()
{
    return UtcNow().ToLocalTime();
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds)
{
    // The limits are divided down rather than the argument multiplied up, so that the product
    // below cannot overflow when the argument is huge.
    if (milliseconds < -UnixEpochTicks / TicksPerMillisecond ||
        milliseconds > (MaxTicks - UnixEpochTicks) / TicksPerMillisecond)
        throw ArgumentError("The Unix time in milliseconds is outside the representable range.");
    return DateTime(UnixEpochTicks + milliseconds * TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const
{
    // Local and Unspecified values are first converted to UTC, with Unspecified read as local
    // time.
    std::int64_t ticks = ToUniversalTime()._ticks - UnixEpochTicks;
    // Rounded toward minus infinity, so that a moment before the epoch counts from the millisecond before.
    std::int64_t milliseconds = ticks / TicksPerMillisecond;
    // Division truncates toward zero, so a negative remainder means one more step down. With
    // 10,000 ticks to a millisecond, -15,000 ticks divide to -1 and become -2, while -10,000 stay
    // at -1.
    if (ticks % TicksPerMillisecond < 0)
        --milliseconds;
    return milliseconds;
}

// 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
bool DateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Tested before the month is used as an index. The year is not checked here.
    if (month < 1 || month > 12)
        throw ArgumentError("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Year, Month and Day each work out the whole calendar date anew from the ticks. Code that needs
// several of them does better with one CivilOf call, as AddMonths does.
int DateTime::Year() const
{
    return CivilOf(_ticks).Year;
}

int DateTime::Month() const
{
    return CivilOf(_ticks).Month;
}

int DateTime::Day() const
{
    return CivilOf(_ticks).Day;
}

// The division drops the smaller units and the remainder drops the larger ones. At 90 minutes past
// midnight this gives hour 1, and the same pattern in Minute gives 90 % 60 = 30.
int DateTime::Hour() const
{
    return static_cast<int>(_ticks / TicksPerHour % 24);
}

int DateTime::Minute() const
{
    return static_cast<int>(_ticks / TicksPerMinute % 60);
}

int DateTime::Second() const
{
    return static_cast<int>(_ticks / TicksPerSecond % 60);
}

int DateTime::Millisecond() const
{
    return static_cast<int>(_ticks / TicksPerMillisecond % 1000);
}

int DateTime::DayOfYear() const
{
    CivilDate date = CivilOf(_ticks);
    // Whole days since 1 January, plus one because the count starts at 1: 1 February is 31 days
    // later and gives 32.
    return static_cast<int>((_ticks - TicksOfDate(date.Year, 1, 1)) / TicksPerDay) + 1;
}

// Requires the enum to number Sunday 0 through Saturday 6. Day 0 gives (0 + 1) % 7 = 1, Monday,
// and day 6 gives 0, Sunday.
Engine::DayOfWeek DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((_ticks / TicksPerDay + 1) % 7);
}

// Midnight of the same day as the clock shows it, with the kind kept and no zone conversion.
DateTime DateTime::Date() const
{
    return DateTime(_ticks - _ticks % TicksPerDay, _kind);
}

TimeSpan DateTime::TimeOfDay() const
{
    return TimeSpan(_ticks % TicksPerDay);
}

DateTime DateTime::Add(TimeSpan span) const
{
    return AddTicks(span.Ticks());
}

// The other Add methods for spans and fixed units end here. The ticks are added as they are and
// the kind is kept, so a day added to a local time is 24 hours on its clock, with no regard to
// zone changes.
DateTime DateTime::AddTicks(std::int64_t ticks) const
{
    std::int64_t result = 0;
    // Signed overflow would be undefined, so it is detected and replaced by -1, which lies outside
    // the range and is refused like any other result out of bounds.
    if (__builtin_add_overflow(_ticks, ticks, &result))
        result = -1;
    CheckTicks(result);
    return DateTime(result, _kind);
}

DateTime DateTime::AddDays(double days) const
{
    return Add(TimeSpan::FromDays(days));
}

DateTime DateTime::AddHours(double hours) const
{
    return Add(TimeSpan::FromHours(hours));
}

DateTime DateTime::AddMinutes(double minutes) const
{
    return Add(TimeSpan::FromMinutes(minutes));
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return Add(TimeSpan::FromSeconds(seconds));
}

DateTime DateTime::AddMilliseconds(double milliseconds) const
{
    return Add(TimeSpan::FromMilliseconds(milliseconds));
}

DateTime DateTime::AddMonths(int months) const
{
    CivilDate date = CivilOf(_ticks);
    // Counts months from year 0 in 64 bits, so that an extreme argument cannot overflow. January
    // 2024 plus one month is 24288 + 1 = 24289, which splits back into year 2024 and remainder 1,
    // February.
    std::int64_t index = static_cast<std::int64_t>(date.Year) * 12 + (date.Month - 1) + months;
    std::int64_t year = index / 12;
    int month = static_cast<int>(index % 12) + 1;
    // Must come before the month is used: a negative index gives a negative remainder, but also a
    // year below 1, and so ends here.
    if (year < 1 || year > 9999)
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.");
    // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February. Going back a month then gives 29 January, so the steps do not cancel out.
    int day = std::min(date.Day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(TicksOfDate(static_cast<int>(year), month, day) + _ticks % TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const
{
    // A coarse bound that keeps years * 12 from overflowing; AddMonths makes the exact check. 29
    // February plus one year becomes 28 February.
    if (years < -10000 || years > 10000)
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.");
    return AddMonths(years * 12);
}

// An Unspecified time is taken as UTC here but as local time in ToUniversalTime, so calling one
// after the other can shift it by the zone's offset twice over instead of restoring it.
DateTime DateTime::ToLocalTime() const
{
    if (_kind == DateTimeKind::Local)
        return *this;
    // Near either end of the range the offset can carry the ticks outside it, where the
    // constructor would throw, hence ClampTicks first.
    return DateTime(ClampTicks(_ticks + LocalOffsetAtUtc(_ticks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (_kind == DateTimeKind::Utc)
        return *this;
    return DateTime(ClampTicks(UtcTicksOfLocal(_ticks)), DateTimeKind::Utc);
}

// Packs the ticks and the kind into one integer, with the kind in flag bits outside the tick bits.
// Unspecified has no flag, so its value is the plain tick count. FromBinary is the inverse and
// must change together with this.
std::int64_t DateTime::ToBinary() const
{
    switch (_kind)
    {
    case DateTimeKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) | UtcFlag);
    case DateTimeKind::Local:
    {
        // Local times are stored as UTC, so a reader in another zone gets the same moment on its
        // own clock.
        std::int64_t utc = UtcTicksOfLocal(_ticks);
        // In a zone ahead of UTC, the first hours of year 1 fall before tick 0. A negative number
        // would spill into the flag bits, so it is wrapped to just below TicksCeiling.
        if (utc < 0)
            utc += TicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | LocalFlag);
    }
    case DateTimeKind::Unspecified: break;
    }
    return _ticks;
}

DateTime DateTime::FromBinary(std::int64_t binary)
{
    std::uint64_t bits = static_cast<std::uint64_t>(binary);
    std::int64_t ticks = static_cast<std::int64_t>(bits & TicksMask);
    // LocalFlag decides by itself; UtcFlag is looked at only when it is absent.
    if (bits & LocalFlag)
    {
        // Undoes the wrap: values within a day of the ceiling stand for negative ticks. With an
        // offset of two hours, 01:00 on the first day is stored as the ceiling less one hour, read
        // as minus one hour, and comes back as 01:00.
        if (ticks > TicksCeiling - TicksPerDay)
            ticks -= TicksCeiling;
        return DateTime(ClampTicks(ticks + LocalOffsetAtUtc(ticks)), DateTimeKind::Local);
    }
    // The tick bits can hold more than MaxTicks, so arbitrary input is refused here with a message
    // about the binary data.
    if (ticks > MaxTicks)
        throw ArgumentError("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks "
                            "and DateTime.MaxValue.Ticks.");
    return DateTime(ticks, bits & UtcFlag ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

} // namespace Engine
