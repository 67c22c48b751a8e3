// The text of dates and time spans: standard and custom patterns written out, and ISO and exact
// patterns read back.

#include "engine/core/DateTime.h"

#include "engine/core/DateTimeCalendar.h"
#include "engine/core/Error.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using namespace DateTimeCalendar;

namespace {

// Indexed by month minus one. The three-letter form is cut from the first three characters, so
// each name must stay at least that long and in calendar order.
constexpr std::array<std::string_view, 12> MonthNames{"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
// Indexed by the numeric value of DayOfWeek, so Sunday must stay first.
constexpr std::array<std::string_view, 7> DayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

// "+hh:mm" or "-hh:mm".
std::string OffsetText(std::int64_t offsetTicks)
{
    // Anything below a whole minute is dropped. The sign is taken before the value is made
    // positive because division and remainder would otherwise both come out negative: -210 minutes
    // becomes 210, then 3 and 30, giving "-03:30".
    std::int64_t minutes = offsetTicks / TicksPerMinute;
    char sign = minutes < 0 ? '-' : '+';
    minutes = minutes < 0 ? -minutes : minutes;
    return fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
}

// The length of the run of `c` at the start of the pattern.
std::size_t RunLength(std::string_view pattern, std::size_t at)
{
    // `at` must lie inside the pattern, as the character there is what the run is compared with.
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
    // Only the same kind of quote closes the literal, so a double quote can stand inside single
    // quotes. A backslash between quotes is an ordinary character.
    std::size_t close = pattern.find(c, at + 1);
    if (close == std::string_view::npos)
        throw FormatError("The format has an unclosed quote.");
    out.append(pattern.substr(at + 1, close - at - 1));
    return close + 1;
}

// The width is a minimum: 5 at width 2 gives "05", while 2026 at width 3 is still "2026".
void AppendNumber(std::string& out, std::int64_t value, std::size_t width)
{
    out += fmt::format("{:0{}}", value, width);
}

// Fraction digits of the second, truncated: `f` keeps them all, `F` drops trailing zeros.
void AppendFraction(std::string& out, std::int64_t ticksOfSecond, std::size_t digits, bool trim)
{
    // Padding to seven digits before cutting keeps the leading zeros that carry the place value:
    // 500,000 ticks is "0500000", so three digits give "050", and trimming leaves "05".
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

// Maps a one-letter form to the custom pattern that the scanning loops understand. The views refer
// to string literals, so they stay valid after the call. Separators are quoted in some forms to be
// copied as they stand.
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
    // `at` moves past the digits read even when too few are found, so a caller that gets false
    // must give up or restore it. `value` is written only on success, which leaves a default in
    // place otherwise.
    std::size_t start = at;
    std::int64_t result = 0;
    while (at < text.size() && at - start < max && text[at] >= '0' && text[at] <= '9')
        result = result * 10 + (text[at++] - '0');
    if (at - start < min)
        return false;
    value = static_cast<int>(result);
    return true;
}

// Reads a sign, two hour digits and optional minutes, with or without a colon. `offsetTicks` is
// positive east of UTC, so the caller subtracts it to reach UTC.
bool ReadOffset(std::string_view text, std::size_t& at, std::int64_t& offsetTicks)
{
    if (at >= text.size() || (text[at] != '+' && text[at] != '-'))
        return false;
    int sign = text[at++] == '-' ? -1 : 1;
    int hours = 0;
    int minutes = 0;
    if (!ReadDigits(text, at, 2, 2, hours))
        return false;
    // A colon demands two minute digits. Without one, the hours may end the text, but whatever
    // follows must be two more digits: "+09" and "+0930" pass, "+093" fails.
    if (at < text.size() && text[at] == ':')
    {
        ++at;
        if (!ReadDigits(text, at, 2, 2, minutes))
            return false;
    }
    else if (at < text.size() && !ReadDigits(text, at, 2, 2, minutes))
        return false;
    // The limits are checked separately, so "+14:59" is accepted and "+15:00" is not.
    if (hours > 14 || minutes > 59)
        return false;
    offsetTicks = sign * (hours * TicksPerHour + minutes * TicksPerMinute);
    return true;
}

// Collects what the two parsers read, before any range check. The defaults form a valid date, so a
// pattern with only a time can still be assembled.
struct ParsedParts
{
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    std::int64_t Fraction = 0;
    // -1 means Hour is on the 24-hour clock; 0 and 1 mean it is a 12-hour value before or after
    // noon.
    int HalfDay = -1;
    // Tells an offset that was read from none at all, since OffsetTicks is zero for "+00:00" too.
    bool HasOffset = false;
    bool IsUtc = false;
    std::int64_t OffsetTicks = 0;
};

// Ticks of a fraction given by its digits, cut to seven digits.
std::int64_t FractionTicks(std::string_view digits)
{
    // Missing places count as zeros, so "5" becomes 5,000,000 ticks, half a second. Digits past
    // the seventh are ignored without rounding, and an empty run gives 0.
    std::int64_t ticks = 0;
    for (std::size_t i = 0; i < 7; ++i)
        ticks = ticks * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    return ticks;
}

// Finds the extent of the digits first and leaves their value to FractionTicks, so a run of any
// length cannot overflow the result.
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

// The last step of both parsers: checks the ranges, adds the parts up and settles the kind. A zone
// found in the text wins over `kind`.
std::optional<DateTime> Assemble(const ParsedParts& parts, DateTimeKind kind)
{
    int hour = parts.Hour;
    if (parts.HalfDay >= 0)
    {
        // On the 12-hour clock 12 comes before 1, so the remainder turns it into 0 first: 12 AM is
        // hour 0, 12 PM is 0 + 12 = 12, and 4 PM is 16.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (parts.HalfDay == 1 ? 12 : 0);
    }
    // These checks must come before the sum, since an excess hour or minute would silently carry
    // into the next unit. They also keep the total within 0..MaxTicks, so the constructor does not
    // throw. Hour 24 and second 60 are rejected.
    if (!IsValidDate(parts.Year, parts.Month, parts.Day) || hour > 23 || parts.Minute > 59 || parts.Second > 59)
        return std::nullopt;
    std::int64_t ticks = TicksOfDate(parts.Year, parts.Month, parts.Day) + hour * TicksPerHour +
                         parts.Minute * TicksPerMinute + parts.Second * TicksPerSecond + parts.Fraction;
    if (parts.IsUtc)
        return DateTime(ticks, DateTimeKind::Utc);
    if (parts.HasOffset)
    {
        // "2026-01-01T00:30+09:00" becomes 2025-12-31 15:30 UTC, then the machine's local time.
        // Near either end of the calendar the shift can leave the range, and the check turns that
        // into a failed parse instead of an ArgumentError.
        std::int64_t utc = ticks - parts.OffsetTicks;
        if (utc < 0 || utc > DateTime::MaxTicks)
            return std::nullopt;
        return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    }
    return DateTime(ticks, kind);
}

} // namespace

// Writes the days only when there are any and the fraction only when it is not zero: 26 hours give
// "1.02:00:00" and minus 90 minutes give "-01:30:00".
std::string TimeSpan::ToString() const
{
    std::string out;
    // The magnitude is taken in unsigned arithmetic because the lowest 64-bit value has no
    // positive counterpart in the signed type.
    std::uint64_t ticks = _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    if (_ticks < 0)
        out += '-';
    std::uint64_t days = ticks / TicksPerDay;
    if (days > 0)
        out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", ticks / TicksPerHour % 24, ticks / TicksPerMinute % 60,
                       ticks / TicksPerSecond % 60);
    // The fraction is written with all seven digits, so half a second is ".5000000".
    if (std::uint64_t fraction = ticks % TicksPerSecond; fraction != 0)
        out += fmt::format(".{:07}", fraction);
    return out;
}

// Walks the pattern one run of equal characters at a time. Hours, minutes and seconds wrap at the
// next larger unit while `d` takes all whole days, so 36 hours with "d.hh:mm" give "1.12:00".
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
        // AppendLiteral returns the position after the literal, so the loop continues without
        // adding the run as well.
        case '\\': at = AppendLiteral(pattern, at, out); continue;
        // The percent sign writes nothing, and only one is stepped over.
        case '%': run = 1; break;
        default: out.append(pattern.substr(at, run)); break;
        }
        at += run;
    }
    return out;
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
    // An empty pattern means the general form, the same as ToString without arguments.
    if (pattern.empty())
        pattern = "G";
    // The ISO form is resolved here because StandardPattern does not know it and would throw. A
    // single character is taken as a standard form, so "d" writes the whole date; to get the day
    // number alone, write "%d", which is two characters long and goes through the loop.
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
            // From three letters on, `d` names the weekday; shorter runs give the day of the
            // month.
            if (run >= 4)
                out += DayNames[static_cast<std::size_t>(DayOfWeek())];
            else if (run == 3)
                out += DayNames[static_cast<std::size_t>(DayOfWeek())].substr(0, 3);
            else
                AppendNumber(out, date.Day, run);
            break;
        case 'H': AppendNumber(out, Hour(), run > 1 ? 2 : 1); break;
        // Maps hours 0..23 to 12, 1..11, 12, 1..11: hour 0 gives 11 % 12 + 1 = 12, and hour 13
        // gives 24 % 12 + 1 = 1.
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
            // Each K stands alone, whatever follows it. An unspecified date writes nothing here.
            run = 1;
            if (_kind == DateTimeKind::Utc)
                out += 'Z';
            else if (_kind == DateTimeKind::Local)
                out += OffsetText(LocalOffsetAtUtc(UtcTicksOfLocal(_ticks)));
            break;
        case 'z':
        {
            // The offset lookup expects a UTC moment, so the local ticks are converted first; near
            // a clock change the raw ticks could pick the wrong offset. Unlike K, `z` treats an
            // unspecified date as local.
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

// Reads from left to right with one cursor. Each step either moves it on or ends the parse, and
// the ranges are left to Assemble.
std::optional<DateTime> DateTime::TryParseIso(std::string_view text)
{
    ParsedParts parts;
    std::size_t at = 0;
    // Consumes the character only when it matches, so it serves both required separators and
    // optional ones.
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
    // A zone is looked for only after a time, so "2026-12-28Z" fails at the final length check.
    if (at < text.size() && (text[at] == 'T' || text[at] == ' '))
    {
        ++at;
        if (!ReadDigits(text, at, 2, 2, parts.Hour) || !expect(':') || !ReadDigits(text, at, 2, 2, parts.Minute))
            return std::nullopt;
        if (expect(':'))
        {
            if (!ReadDigits(text, at, 2, 2, parts.Second))
                return std::nullopt;
            // After a point at least one digit is required. The upper bound is the text length,
            // which in effect sets no limit; FractionTicks does the cutting.
            if (expect('.') && !ReadFractionDigits(text, at, 1, text.size(), parts.Fraction))
                return std::nullopt;
        }
        // Text still left at this point must be an offset, or the parse fails.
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

// Walks the pattern and the text together, `p` in one and `at` in the other. A malformed pattern
// gives an empty result just as mismatched text does, and `at` must never pass the end of the
// text, because substr throws beyond it.
std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern, DateTimeKind kind)
{
    if (pattern == "o" || pattern == "O")
        pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    else if (pattern.size() == 1)
    {
        // An unknown form throws in StandardPattern, and here that becomes an empty result. The
        // forms D, m, M, y and Y contain month or day names, which the loop does not read, so they
        // always fail too.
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
        // "yyyy" takes exactly four digits and "yyy" three or four; one or two letters are
        // refused.
        case 'y': ok = run >= 3 ? ReadDigits(text, at, run, std::max<std::size_t>(run, 4), parts.Year) : false; break;
        // A single letter takes one or two digits and takes the second whenever it is there: "Md"
        // reads "111" as month 11, day 1.
        case 'M': ok = run <= 2 && ReadDigits(text, at, run, 2, parts.Month); break;
        case 'd': ok = run <= 2 && ReadDigits(text, at, run, 2, parts.Day); break;
        case 'H': ok = ReadDigits(text, at, std::min<std::size_t>(run, 2), 2, parts.Hour); break;
        case 'h':
            ok = ReadDigits(text, at, std::min<std::size_t>(run, 2), 2, parts.Hour);
            // Marks the hour as 12-hour without overwriting an AM or PM read earlier, so `tt` may
            // stand before or after the hour. With no `tt` the time counts as morning, and 12
            // becomes 0.
            if (parts.HalfDay < 0)
                parts.HalfDay = 0;
            break;
        case 'm': ok = ReadDigits(text, at, std::min<std::size_t>(run, 2), 2, parts.Minute); break;
        case 's': ok = ReadDigits(text, at, std::min<std::size_t>(run, 2), 2, parts.Second); break;
        // `f` needs exactly as many digits as letters, while `F` accepts fewer, even none.
        case 'f': ok = run <= 7 && ReadFractionDigits(text, at, run, run, parts.Fraction); break;
        case 'F': ok = run <= 7 && ReadFractionDigits(text, at, 0, run, parts.Fraction); break;
        case 't':
            // Only the two-letter marks in capitals match. The cursor moves by two even on a
            // mismatch, which is harmless only because the failure ends the parse before the next
            // substr.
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
            // K also matches nothing at all: without a Z or a sign the cursor stays put and `kind`
            // decides.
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
            // The literal is unquoted first and then compared exactly, case included. `p` already
            // points past it, so the loop continues without adding the run.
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
    // Text beyond the pattern makes the whole parse fail.
    if (at != text.size())
        return std::nullopt;
    return Assemble(parts, kind);
}

} // namespace Engine
