#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"

#include <cmath>
#include <cstdint>
#include <ctime>

// The calendar arithmetic that the date's reckoning and its text share: the tick units, the kind flags of
// the binary form, the days of a proleptic Gregorian date and back, and the machine zone's offset.
namespace Engine::DateTimeCalendar {

inline constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
inline constexpr std::int64_t TicksPerHour = TimeSpan::TicksPerHour;
inline constexpr std::int64_t TicksPerMinute = TimeSpan::TicksPerMinute;
inline constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
inline constexpr std::int64_t TicksPerMillisecond = TimeSpan::TicksPerMillisecond;
inline constexpr std::int64_t DaysFromYearOneToUnixEpoch = 719'162;

inline constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
inline constexpr std::uint64_t UtcFlag = 0x4000'0000'0000'0000ull;
inline constexpr std::uint64_t LocalFlag = 0x8000'0000'0000'0000ull;
// Local ticks are stored as UTC ticks, which near year 1 can be negative; they wrap below this.
inline constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000ll;

struct CivilDate
{
    int Year;
    int Month;
    int Day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
inline std::int64_t DaysFromCivil(int year, int month, int day)
{
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

inline CivilDate CivilFromDays(std::int64_t days)
{
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t dayOfEra = days - era * 146097;
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

inline CivilDate CivilOf(std::int64_t ticks)
{
    return CivilFromDays(ticks / TicksPerDay - DaysFromYearOneToUnixEpoch);
}

inline std::int64_t TicksOfDate(int year, int month, int day)
{
    return (DaysFromCivil(year, month, day) + DaysFromYearOneToUnixEpoch) * TicksPerDay;
}

inline bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

inline void CheckTicks(std::int64_t ticks)
{
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.");
}

// The offset of the machine's zone from UTC at a UTC moment, in ticks.
inline std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks)
{
    std::int64_t seconds = (utcTicks - DateTime::UnixEpochTicks) / TicksPerSecond;
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

inline std::int64_t UtcTicksOfLocal(std::int64_t localTicks)
{
    // The offset at the local moment read as UTC is right except within an hour of a change.
    std::int64_t guess = localTicks - LocalOffsetAtUtc(localTicks);
    return localTicks - LocalOffsetAtUtc(guess);
}

inline std::int64_t ClampTicks(std::int64_t ticks)
{
    return Clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
}

inline std::int64_t ScaledTicks(double value, std::int64_t scale)
{
    double ticks = value * static_cast<double>(scale);
    if (!std::isfinite(ticks) || std::fabs(ticks) > 0x1p63)
        throw ArgumentError("The value is too large or too small for a time span.");
    return RoundToInt64(ticks);
}

} // namespace Engine::DateTimeCalendar
