#include "engine/core/DateTime.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine {
namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t TicksPerHour = TimeSpan::TicksPerHour;
constexpr std::int64_t TicksPerMinute = TimeSpan::TicksPerMinute;
constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t TicksPerMillisecond = TimeSpan::TicksPerMillisecond;
constexpr std::int64_t DaysFromYearOneToUnixEpoch = 719'162;

constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t UtcFlag = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t LocalFlag = 0x8000'0000'0000'0000ull;
// Local ticks are stored as UTC ticks, which near year 1 can be negative; they wrap below this.
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000ll;

constexpr std::array<std::string_view, 12> MonthNames{"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> DayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

struct CivilDate
{
    int Year;
    int Month;
    int Day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int year, int month, int day)
{
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days)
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

CivilDate CivilOf(std::int64_t ticks)
{
    return CivilFromDays(ticks / TicksPerDay - DaysFromYearOneToUnixEpoch);
}

std::int64_t TicksOfDate(int year, int month, int day)
{
    return (DaysFromCivil(year, month, day) + DaysFromYearOneToUnixEpoch) * TicksPerDay;
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

void CheckTicks(std::int64_t ticks)
{
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.");
}

// The offset of the machine's zone from UTC at a UTC moment, in ticks.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks)
{
    std::int64_t seconds = (utcTicks - DateTime::UnixEpochTicks) / TicksPerSecond;
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

std::int64_t UtcTicksOfLocal(std::int64_t localTicks)
{
    // The offset at the local moment read as UTC is right except within an hour of a change.
    std::int64_t guess = localTicks - LocalOffsetAtUtc(localTicks);
    return localTicks - LocalOffsetAtUtc(guess);
}

std::int64_t ClampTicks(std::int64_t ticks)
{
    return Clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
}

std::int64_t ScaledTicks(double value, std::int64_t scale)
{
    double ticks = value * static_cast<double>(scale);
    if (!std::isfinite(ticks) || std::fabs(ticks) > 0x1p63)
        throw ArgumentError("The value is too large or too small for a time span.");
    return RoundToInt64(ticks);
}

// "+hh:mm" or "-hh:mm".
std::string OffsetText(std::int64_t offsetTicks)
{
    std::int64_t minutes = offsetTicks / TicksPerMinute;
    char sign = minutes < 0 ? '-' : '+';
    minutes = minutes < 0 ? -minutes : minutes;
    return fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
}

// The length of the run of `c` at the start of the pattern.
std::size_t RunLength(std::string_view pattern, std::size_t at)
{
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at])
        ++end;
    return end - at;
}

// Appends the literal that starts at `at` (a quote or a backslash) and returns where it ends.
std::size_t AppendLiteral(std::string_view pattern, std::size_t at, std::string& out)
{
    char c = pattern[at];
    if (c == '\\')
    {
        if (at + 1 >= pattern.size())
            throw FormatError("The format ends in an escape with nothing to escape.");
        out += pattern[at + 1];
        return at + 2;
    }
    std::size_t close = pattern.find(c, at + 1);
    if (close == std::string_view::npos)
        throw FormatError("The format has an unclosed quote.");
    out.append(pattern.substr(at + 1, close - at - 1));
    return close + 1;
}

void AppendNumber(std::string& out, std::int64_t value, std::size_t width)
{
    out += fmt::format("{:0{}}", value, width);
}

// Fraction digits of the second, truncated: `f` keeps them all, `F` drops trailing zeros.
void AppendFraction(std::string& out, std::int64_t ticksOfSecond, std::size_t digits, bool trim)
{
    std::string text = fmt::format("{:07}", ticksOfSecond).substr(0, digits);
    if (trim)
    {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        // With nothing left, the decimal point before it goes too.
        if (text.empty() && !out.empty() && out.back() == '.')
            out.pop_back();
    }
    out += text;
}

std::string_view StandardPattern(char form)
{
    switch (form)
    {
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: throw FormatError(fmt::format("'{}' is not a date format.", form));
    }
}

// Reads exactly `count` digits, or between `min` and `max` when they differ.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t min, std::size_t max, int& value)
{
    std::size_t start = at;
    std::int64_t result = 0;
    while (at < text.size() && at - start < max && text[at] >= '0' && text[at] <= '9')
        result = result * 10 + (text[at++] - '0');
    if (at - start < min)
        return false;
    value = static_cast<int>(result);
    return true;
}

bool ReadOffset(std::string_view text, std::size_t& at, std::int64_t& offsetTicks)
{
    if (at >= text.size() || (text[at] != '+' && text[at] != '-'))
        return false;
    int sign = text[at++] == '-' ? -1 : 1;
    int hours = 0;
    int minutes = 0;
    if (!ReadDigits(text, at, 2, 2, hours))
        return false;
    if (at < text.size() && text[at] == ':')
    {
        ++at;
        if (!ReadDigits(text, at, 2, 2, minutes))
            return false;
    }
    else if (at < text.size() && !ReadDigits(text, at, 2, 2, minutes))
        return false;
    if (hours > 14 || minutes > 59)
        return false;
    offsetTicks = sign * (hours * TicksPerHour + minutes * TicksPerMinute);
    return true;
}

struct ParsedParts
{
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    std::int64_t Fraction = 0;
    int HalfDay = -1;
    bool HasOffset = false;
    bool IsUtc = false;
    std::int64_t OffsetTicks = 0;
};

// Ticks of a fraction given by its digits, cut to seven digits.
std::int64_t FractionTicks(std::string_view digits)
{
    std::int64_t ticks = 0;
    for (std::size_t i = 0; i < 7; ++i)
        ticks = ticks * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    return ticks;
}

bool ReadFractionDigits(std::string_view text, std::size_t& at, std::size_t min, std::size_t max, std::int64_t& ticks)
{
    std::size_t start = at;
    while (at < text.size() && at - start < max && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at - start < min)
        return false;
    ticks = FractionTicks(text.substr(start, at - start));
    return true;
}

std::optional<DateTime> Assemble(const ParsedParts& parts, DateTimeKind kind)
{
    int hour = parts.Hour;
    if (parts.HalfDay >= 0)
    {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (parts.HalfDay == 1 ? 12 : 0);
    }
    if (!IsValidDate(parts.Year, parts.Month, parts.Day) || hour > 23 || parts.Minute > 59 || parts.Second > 59)
        return std::nullopt;
    std::int64_t ticks = TicksOfDate(parts.Year, parts.Month, parts.Day) + hour * TicksPerHour +
                         parts.Minute * TicksPerMinute + parts.Second * TicksPerSecond + parts.Fraction;
    if (parts.IsUtc)
        return DateTime(ticks, DateTimeKind::Utc);
    if (parts.HasOffset)
    {
        std::int64_t utc = ticks - parts.OffsetTicks;
        if (utc < 0 || utc > DateTime::MaxTicks)
            return std::nullopt;
        return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    }
    return DateTime(ticks, kind);
}

} // namespace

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

std::string TimeSpan::ToString() const
{
    std::string out;
    std::uint64_t ticks = _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    if (_ticks < 0)
        out += '-';
    std::uint64_t days = ticks / TicksPerDay;
    if (days > 0)
        out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", ticks / TicksPerHour % 24, ticks / TicksPerMinute % 60,
                       ticks / TicksPerSecond % 60);
    if (std::uint64_t fraction = ticks % TicksPerSecond; fraction != 0)
        out += fmt::format(".{:07}", fraction);
    return out;
}

std::string TimeSpan::ToString(std::string_view pattern) const
{
    std::int64_t ticks = _ticks < 0 ? -_ticks : _ticks;
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size())
    {
        char c = pattern[at];
        std::size_t run = RunLength(pattern, at);
        switch (c)
        {
        case 'd': AppendNumber(out, ticks / TicksPerDay, run); break;
        case 'h': AppendNumber(out, ticks / TicksPerHour % 24, run > 1 ? 2 : 1); break;
        case 'm': AppendNumber(out, ticks / TicksPerMinute % 60, run > 1 ? 2 : 1); break;
        case 's': AppendNumber(out, ticks / TicksPerSecond % 60, run > 1 ? 2 : 1); break;
        case 'f':
        case 'F':
            if (run > 7)
                throw FormatError("A time span shows at most seven fraction digits.");
            AppendFraction(out, ticks % TicksPerSecond, run, c == 'F');
            break;
        case '\'':
        case '"':
        case '\\': at = AppendLiteral(pattern, at, out); continue;
        case '%': run = 1; break;
        default: out.append(pattern.substr(at, run)); break;
        }
        at += run;
    }
    return out;
}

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
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw ArgumentError("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    DateTime date = FromDate(year, month, day, kind);
    return DateTime(date._ticks + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
                        millisecond * TicksPerMillisecond,
                    kind);
}

DateTime DateTime::UtcNow()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now()
{
    return UtcNow().ToLocalTime();
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds)
{
    if (milliseconds < -UnixEpochTicks / TicksPerMillisecond ||
        milliseconds > (MaxTicks - UnixEpochTicks) / TicksPerMillisecond)
        throw ArgumentError("The Unix time in milliseconds is outside the representable range.");
    return DateTime(UnixEpochTicks + milliseconds * TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const
{
    std::int64_t ticks = ToUniversalTime()._ticks - UnixEpochTicks;
    // Rounded toward minus infinity, so that a moment before the epoch counts from the millisecond before.
    std::int64_t milliseconds = ticks / TicksPerMillisecond;
    if (ticks % TicksPerMillisecond < 0)
        --milliseconds;
    return milliseconds;
}

bool DateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        throw ArgumentError("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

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
    return static_cast<int>((_ticks - TicksOfDate(date.Year, 1, 1)) / TicksPerDay) + 1;
}

Engine::DayOfWeek DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((_ticks / TicksPerDay + 1) % 7);
}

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

DateTime DateTime::AddTicks(std::int64_t ticks) const
{
    std::int64_t result = 0;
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
    std::int64_t index = static_cast<std::int64_t>(date.Year) * 12 + (date.Month - 1) + months;
    std::int64_t year = index / 12;
    int month = static_cast<int>(index % 12) + 1;
    if (year < 1 || year > 9999)
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.");
    int day = std::min(date.Day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(TicksOfDate(static_cast<int>(year), month, day) + _ticks % TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const
{
    if (years < -10000 || years > 10000)
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.");
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const
{
    if (_kind == DateTimeKind::Local)
        return *this;
    return DateTime(ClampTicks(_ticks + LocalOffsetAtUtc(_ticks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (_kind == DateTimeKind::Utc)
        return *this;
    return DateTime(ClampTicks(UtcTicksOfLocal(_ticks)), DateTimeKind::Utc);
}

std::int64_t DateTime::ToBinary() const
{
    switch (_kind)
    {
    case DateTimeKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) | UtcFlag);
    case DateTimeKind::Local:
    {
        std::int64_t utc = UtcTicksOfLocal(_ticks);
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
    if (bits & LocalFlag)
    {
        if (ticks > TicksCeiling - TicksPerDay)
            ticks -= TicksCeiling;
        return DateTime(ClampTicks(ticks + LocalOffsetAtUtc(ticks)), DateTimeKind::Local);
    }
    if (ticks > MaxTicks)
        throw ArgumentError("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks "
                            "and DateTime.MaxValue.Ticks.");
    return DateTime(ticks, bits & UtcFlag ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToIsoString() const
{
    return ToString("o");
}

std::string DateTime::ToString() const
{
    return ToString("G");
}

std::string DateTime::ToString(std::string_view pattern) const
{
    if (pattern.empty())
        pattern = "G";
    if (pattern == "o" || pattern == "O")
        pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    else if (pattern.size() == 1)
        pattern = StandardPattern(pattern[0]);

    CivilDate date = CivilOf(_ticks);
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size())
    {
        char c = pattern[at];
        std::size_t run = RunLength(pattern, at);
        switch (c)
        {
        case 'y':
            if (run == 2)
                AppendNumber(out, date.Year % 100, 2);
            else if (run == 1)
                AppendNumber(out, date.Year % 100, 1);
            else
                AppendNumber(out, date.Year, run);
            break;
        case 'M':
            if (run >= 4)
                out += MonthNames[static_cast<std::size_t>(date.Month - 1)];
            else if (run == 3)
                out += MonthNames[static_cast<std::size_t>(date.Month - 1)].substr(0, 3);
            else
                AppendNumber(out, date.Month, run);
            break;
        case 'd':
            if (run >= 4)
                out += DayNames[static_cast<std::size_t>(DayOfWeek())];
            else if (run == 3)
                out += DayNames[static_cast<std::size_t>(DayOfWeek())].substr(0, 3);
            else
                AppendNumber(out, date.Day, run);
            break;
        case 'H': AppendNumber(out, Hour(), run > 1 ? 2 : 1); break;
        case 'h': AppendNumber(out, (Hour() + 11) % 12 + 1, run > 1 ? 2 : 1); break;
        case 'm': AppendNumber(out, Minute(), run > 1 ? 2 : 1); break;
        case 's': AppendNumber(out, Second(), run > 1 ? 2 : 1); break;
        case 'f':
        case 'F':
            if (run > 7)
                throw FormatError("A date shows at most seven fraction digits.");
            AppendFraction(out, _ticks % TicksPerSecond, run, c == 'F');
            break;
        case 't': out += run > 1 ? (Hour() < 12 ? "AM" : "PM") : (Hour() < 12 ? "A" : "P"); break;
        case 'K':
            run = 1;
            if (_kind == DateTimeKind::Utc)
                out += 'Z';
            else if (_kind == DateTimeKind::Local)
                out += OffsetText(LocalOffsetAtUtc(UtcTicksOfLocal(_ticks)));
            break;
        case 'z':
        {
            std::int64_t offset = _kind == DateTimeKind::Utc ? 0 : LocalOffsetAtUtc(UtcTicksOfLocal(_ticks));
            if (run >= 3)
                out += OffsetText(offset);
            else
            {
                std::int64_t hours = offset / TicksPerHour;
                out += hours < 0 ? '-' : '+';
                AppendNumber(out, hours < 0 ? -hours : hours, run);
            }
            break;
        }
        case '\'':
        case '"':
        case '\\': at = AppendLiteral(pattern, at, out); continue;
        case '%': run = 1; break;
        default: out.append(pattern.substr(at, run)); break;
        }
        at += run;
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text)
{
    ParsedParts parts;
    std::size_t at = 0;
    auto expect = [&](char c) {
        if (at < text.size() && text[at] == c)
        {
            ++at;
            return true;
        }
        return false;
    };
    if (!ReadDigits(text, at, 4, 4, parts.Year) || !expect('-') || !ReadDigits(text, at, 2, 2, parts.Month) ||
        !expect('-') || !ReadDigits(text, at, 2, 2, parts.Day))
        return std::nullopt;
    if (at < text.size() && (text[at] == 'T' || text[at] == ' '))
    {
        ++at;
        if (!ReadDigits(text, at, 2, 2, parts.Hour) || !expect(':') || !ReadDigits(text, at, 2, 2, parts.Minute))
            return std::nullopt;
        if (expect(':'))
        {
            if (!ReadDigits(text, at, 2, 2, parts.Second))
                return std::nullopt;
            if (expect('.') && !ReadFractionDigits(text, at, 1, text.size(), parts.Fraction))
                return std::nullopt;
        }
        if (expect('Z') || expect('z'))
            parts.IsUtc = true;
        else if (at < text.size())
        {
            if (!ReadOffset(text, at, parts.OffsetTicks))
                return std::nullopt;
            parts.HasOffset = true;
        }
    }
    if (at != text.size())
        return std::nullopt;
    return Assemble(parts, DateTimeKind::Unspecified);
}

DateTime DateTime::ParseIso(std::string_view text)
{
    if (auto parsed = TryParseIso(text))
        return *parsed;
    throw FormatError(fmt::format("String '{}' was not recognized as a valid DateTime.", text));
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern, DateTimeKind kind)
{
    if (pattern == "o" || pattern == "O")
        pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    else if (pattern.size() == 1)
    {
        try
        {
            pattern = StandardPattern(pattern[0]);
        }
        catch (const FormatError&)
        {
            return std::nullopt;
        }
    }
    ParsedParts parts;
    std::size_t at = 0;
    std::size_t p = 0;
    while (p < pattern.size())
    {
        char c = pattern[p];
        std::size_t run = RunLength(pattern, p);
        bool ok = true;
        switch (c)
        {
        case 'y': ok = run >= 3 ? ReadDigits(text, at, run, std::max<std::size_t>(run, 4), parts.Year) : false; break;
        case 'M': ok = run <= 2 && ReadDigits(text, at, run, 2, parts.Month); break;
        case 'd': ok = run <= 2 && ReadDigits(text, at, run, 2, parts.Day); break;
        case 'H': ok = ReadDigits(text, at, std::min<std::size_t>(run, 2), 2, parts.Hour); break;
        case 'h':
            ok = ReadDigits(text, at, std::min<std::size_t>(run, 2), 2, parts.Hour);
            if (parts.HalfDay < 0)
                parts.HalfDay = 0;
            break;
        case 'm': ok = ReadDigits(text, at, std::min<std::size_t>(run, 2), 2, parts.Minute); break;
        case 's': ok = ReadDigits(text, at, std::min<std::size_t>(run, 2), 2, parts.Second); break;
        case 'f': ok = run <= 7 && ReadFractionDigits(text, at, run, run, parts.Fraction); break;
        case 'F': ok = run <= 7 && ReadFractionDigits(text, at, 0, run, parts.Fraction); break;
        case 't':
            if (run >= 2 && text.substr(at, 2) == "AM")
                parts.HalfDay = 0;
            else if (run >= 2 && text.substr(at, 2) == "PM")
                parts.HalfDay = 1;
            else
                ok = false;
            at += 2;
            break;
        case 'K':
            run = 1;
            if (at < text.size() && text[at] == 'Z')
            {
                ++at;
                parts.IsUtc = true;
            }
            else if (at < text.size() && (text[at] == '+' || text[at] == '-'))
                ok = parts.HasOffset = ReadOffset(text, at, parts.OffsetTicks);
            break;
        case '\'':
        case '"':
        case '\\':
        {
            std::string literal;
            try
            {
                p = AppendLiteral(pattern, p, literal);
            }
            catch (const FormatError&)
            {
                return std::nullopt;
            }
            if (text.substr(at, literal.size()) != literal)
                return std::nullopt;
            at += literal.size();
            continue;
        }
        case '%': run = 1; break;
        default:
            if (text.substr(at, run) != pattern.substr(p, run))
                return std::nullopt;
            at += run;
            break;
        }
        if (!ok)
            return std::nullopt;
        p += run;
    }
    if (at != text.size())
        return std::nullopt;
    return Assemble(parts, kind);
}

} // namespace Engine
