/*
 * Turns numbers, dates, enumerations and texts into strings by a format string, singly or inside a
 * composite text. Composite walks the text, resolves each item to an argument and calls its
 * ToString, which picks a path by kind. Finite floating-point numbers, and integers outside D and
 * X, become a Decimal, and rounding and layout work on its digits. Numbers are laid out with '.'
 * and ',' first, and a culture's separators go in last. The grouped-number culture is shared by
 * all threads, while the explicit-culture flag belongs to one.
 */
#include "engine/core/Format.h"
#include "engine/core/GroupedNumberCulture.h"

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>

namespace Engine {
namespace {

std::atomic<char> groupedDecimalSeparator{InvariantCulture.DecimalSeparator};
std::atomic<char> groupedGroupSeparator{InvariantCulture.GroupSeparator};
// Set while an explicit culture is applied to a text formatted without one.
thread_local bool explicitCulture = false;

bool IsGroupedSpec(std::string_view spec)
{
    return !spec.empty() && (spec.front() == 'N' || spec.front() == 'n') &&
           (spec.size() == 1 || (spec[1] >= '0' && spec[1] <= '9'));
}

std::string WithSeparators(std::string text, const NumberCulture& culture)
{
    if (culture.DecimalSeparator == '.' && culture.GroupSeparator == ',')
        return text;
    // One pass swaps both marks at once: "1,234.5" becomes "1.234,5". Two replacements in a row
    // would change the first mark's result again.
    for (char& c : text)
    {
        if (c == '.')
            c = culture.DecimalSeparator;
        else if (c == ',')
            c = culture.GroupSeparator;
    }
    return text;
}

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

// A decimal number as 0.Digits times ten to the power Point: Point digits stand left of the decimal
// point. Digits has no leading or trailing zeros and is empty for zero.
struct Decimal
{
    bool Negative = false;
    std::string Digits;
    // 1234.5 is Digits "12345" with Point 4, and 0.05 is Digits "5" with Point -1.
    int Point = 0;

    bool IsZero() const { return Digits.empty(); }
};

// Restores the rule on Digits after building or rounding. Each leading zero removed lowers Point
// by one, while trailing zeros go without a change: "0050" with Point 4 ends as "5" with Point 2,
// still 50.
void Normalize(Decimal& d)
{
    std::size_t first = d.Digits.find_first_not_of('0');
    if (first == std::string::npos)
    {
        d.Digits.clear();
        d.Point = 0;
        return;
    }
    d.Digits.erase(0, first);
    d.Point -= static_cast<int>(first);
    d.Digits.erase(d.Digits.find_last_not_of('0') + 1);
}

Decimal FromUnsigned(std::uint64_t magnitude, bool negative)
{
    Decimal d;
    d.Negative = negative;
    d.Digits = fmt::format("{}", magnitude);
    d.Point = static_cast<int>(d.Digits.size());
    Normalize(d);
    return d;
}

// The value to the given number of significant digits, correctly rounded from its binary value.
Decimal FromFloating(double value, int significantDigits)
{
    Decimal d;
    d.Negative = std::signbit(value);
    std::string text = fmt::format("{:.{}e}", std::fabs(value), significantDigits - 1);
    std::size_t e = text.find('e');
    // With seven digits 1234.5 reads "1.234500e+03", so Digits is "1234500" and Point is 3 + 1.
    // One significant digit reads "1e+03", with no point and no tail to append.
    d.Digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    d.Point = std::stoi(text.substr(e + 1)) + 1;
    Normalize(d);
    return d;
}

// Keeps `fractionDigits` digits after the point, rounding half away from zero.
void RoundAt(Decimal& d, int fractionDigits)
{
    // keep counts the digits that stay: 1234.567 to two places has Point 4, so 6 of the 7 digits
    // stay and the last one decides.
    int keep = d.Point + fractionDigits;
    if (keep >= static_cast<int>(d.Digits.size()))
        return;
    // The first digit lies beyond the place that decides the rounding, so the value is below half
    // a unit and becomes zero. With keep at 0 the first digit itself decides, and 0.5 rounds to 1.
    if (keep < 0)
    {
        d.Digits.clear();
        d.Point = 0;
        return;
    }
    bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(keep));
    if (up)
    {
        int i = keep - 1;
        while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9')
            d.Digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
        {
            // No kept digit could take the carry, so a new one goes in front: 9.996 to two places
            // turns "999" into "1000" and Point from 1 to 2.
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Point;
        }
        else
            ++d.Digits[static_cast<std::size_t>(i)];
    }
    Normalize(d);
}

std::string IntegerDigits(const Decimal& d)
{
    if (d.Point <= 0)
        return {};
    std::string digits = d.Digits.substr(0, static_cast<std::size_t>(d.Point));
    digits.append(static_cast<std::size_t>(d.Point) - digits.size(), '0');
    return digits;
}

// Cuts without rounding, so callers round first or ask for all the digits. Places outside Digits
// read as 0: 0.05 has Point -1, and two places give "05".
std::string FractionDigits(const Decimal& d, int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
    {
        int index = d.Point + i;
        digits +=
            index >= 0 && index < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<std::size_t>(index)] : '0';
    }
    return digits;
}

std::string Grouped(const std::string& digits)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one with 6
        // left and one with 3.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string Signed(const Decimal& d, std::string body)
{
    // A value that rounds to zero prints without a sign, -0.001 in F2 as 0.00.
    return d.Negative && !d.IsZero() ? "-" + body : body;
}

std::string FixedPoint(Decimal d, int fractionDigits, bool group)
{
    RoundAt(d, fractionDigits);
    std::string integer = IntegerDigits(d);
    if (integer.empty())
        integer = "0";
    std::string body = group ? Grouped(integer) : integer;
    if (fractionDigits > 0)
        body += "." + FractionDigits(d, fractionDigits);
    return Signed(d, body);
}

std::string General(const Decimal& d)
{
    if (d.IsZero())
        return "0";
    int digitCount = static_cast<int>(d.Digits.size());
    int exponent = d.Point - 1;
    if (digitCount <= d.Point)
        return Signed(d, IntegerDigits(d));
    // 0.00001 has exponent -5 and stays in plain form; 0.000001 has -6 and prints as "1E-06".
    if (exponent < -5)
    {
        std::string mantissa = d.Digits.substr(0, 1);
        if (digitCount > 1)
            mantissa += "." + d.Digits.substr(1);
        return Signed(d, fmt::format("{}E-{:02}", mantissa, -exponent));
    }
    std::string integer = IntegerDigits(d);
    return Signed(d, (integer.empty() ? "0" : integer) + "." + FractionDigits(d, digitCount - d.Point));
}

struct StandardSpec
{
    char Letter;
    std::optional<int> Precision;
};

// "N0", "x16", "G": one letter and up to two digits. Anything else is a custom pattern.
std::optional<StandardSpec> ParseStandard(std::string_view spec)
{
    if (spec.empty() || spec.size() > 3)
        return std::nullopt;
    char letter = spec[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
        return std::nullopt;
    std::optional<int> precision;
    for (char c : spec.substr(1))
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        precision = precision.value_or(0) * 10 + (c - '0');
    }
    return StandardSpec{letter, precision};
}

[[noreturn]] void ThrowBadSpec(std::string_view spec)
{
    throw FormatError(fmt::format("Format specifier '{}' was invalid.", spec));
}

// The layout read from a pattern: "#,##0.0#" gives MinInteger 1, MinFraction 1, MaxFraction 2 and
// Group. Once HasDigits is set, literal text goes to Suffix instead of Prefix.
struct CustomPattern
{
    std::string Prefix;
    std::string Suffix;
    int MinInteger = 0;
    int MinFraction = 0;
    int MaxFraction = 0;
    bool Group = false;
    bool Percent = false;
    bool HasDigits = false;
};

CustomPattern ParseCustom(std::string_view spec)
{
    CustomPattern pattern;
    bool inFraction = false;
    bool zeroSeen = false;
    auto literal = [&](std::string_view text) { (pattern.HasDigits ? pattern.Suffix : pattern.Prefix) += text; };
    for (std::size_t i = 0; i < spec.size(); ++i)
    {
        char c = spec[i];
        switch (c)
        {
        case '0':
        case '#':
            pattern.HasDigits = true;
            if (inFraction)
            {
                ++pattern.MaxFraction;
                if (c == '0')
                    pattern.MinFraction = pattern.MaxFraction;
            }
            else if (c == '0' || zeroSeen)
            {
                // From the first 0 on, a # counts as a required digit too, which makes "0#" two
                // digits wide.
                zeroSeen = true;
                ++pattern.MinInteger;
            }
            break;
        case '.':
            if (inFraction)
                literal(".");
            else
            {
                inFraction = true;
                pattern.HasDigits = true;
            }
            break;
        case ',':
            if (!inFraction && pattern.HasDigits)
                pattern.Group = true;
            else
                literal(",");
            break;
        case '%':
            pattern.Percent = true;
            literal("%");
            break;
        case '\\':
            if (i + 1 < spec.size())
                literal(spec.substr(++i, 1));
            break;
        case '\'':
        case '"':
        {
            std::size_t close = spec.find(c, i + 1);
            if (close == std::string_view::npos)
                throw FormatError("The number format has an unclosed quote.");
            literal(spec.substr(i + 1, close - i - 1));
            i = close;
            break;
        }
        default: literal(spec.substr(i, 1)); break;
        }
    }
    return pattern;
}

std::string FormatCustom(Decimal d, const CustomPattern& pattern)
{
    if (pattern.Percent)
        d.Point += 2;
    // Rounding follows the percent shift so that it acts on the places shown: 0.1256 in "0.0%"
    // becomes 12.56 and then 12.6.
    RoundAt(d, pattern.MaxFraction);
    std::string integer = IntegerDigits(d);
    // Zeros are added before grouping, so 7 in "0,000" prints as "0,007". With MinInteger 0
    // nothing is added, and 0.5 in "#.##" is ".5".
    if (static_cast<int>(integer.size()) < pattern.MinInteger)
        integer.insert(0, static_cast<std::size_t>(pattern.MinInteger) - integer.size(), '0');
    std::string fraction = FractionDigits(d, pattern.MaxFraction);
    // Places beyond MinFraction lose their zeros: 1.5 in "0.0#" goes from "50" to "5", and 2 in
    // "0.##" loses them all and the point too.
    while (static_cast<int>(fraction.size()) > pattern.MinFraction && fraction.back() == '0')
        fraction.pop_back();
    std::string body = pattern.Group ? Grouped(integer) : integer;
    if (!fraction.empty())
        body += "." + fraction;
    // The sign goes before the prefix, so -5 in "$0" is "-$5".
    return Signed(d, pattern.Prefix + body + pattern.Suffix);
}

std::string Hexadecimal(std::uint64_t bits, int minDigits, bool upper)
{
    std::string digits = upper ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return digits;
}

// The forms that integers and floating-point numbers share: general, custom, N and F.
std::string FormatDecimal(const Decimal& d, std::string_view spec, const std::optional<StandardSpec>& standard)
{
    if (spec.empty())
        return General(d);
    if (!standard)
        return FormatCustom(d, ParseCustom(spec));
    int fractionDigits = standard->Precision.value_or(2);
    // FormatInteger deals with D and X before it comes here, so a floating-point value with either
    // ends in a FormatError.
    switch (standard->Letter)
    {
    case 'N':
    case 'n': return FixedPoint(d, fractionDigits, true);
    case 'F':
    case 'f': return FixedPoint(d, fractionDigits, false);
    case 'G':
    case 'g': return General(d);
    default: ThrowBadSpec(spec);
    }
}

// Takes the number twice: magnitude is its absolute value for decimal output, bits its two's
// complement pattern for hexadecimal. A 32-bit -1 arrives as 1 and 0xFFFFFFFF.
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t bits, std::string_view spec)
{
    std::optional<StandardSpec> standard = ParseStandard(spec);
    if (standard && (standard->Letter == 'D' || standard->Letter == 'd'))
    {
        std::string digits = fmt::format("{}", magnitude);
        int minDigits = standard->Precision.value_or(0);
        if (static_cast<int>(digits.size()) < minDigits)
            digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }
    if (standard && (standard->Letter == 'X' || standard->Letter == 'x'))
        return Hexadecimal(bits, standard->Precision.value_or(0), standard->Letter == 'X');
    return FormatDecimal(FromUnsigned(magnitude, negative), spec, standard);
}

std::string FormatFloating(double value, int significantDigits, std::string_view spec)
{
    // NaN and infinities have no exponent text for FromFloating to read, so they return first and
    // ignore the spec, even an invalid one.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // An empty Precision compares less than 0, so plain G fails the test as G0 does, and both keep
    // all digits. G3 takes 1234.567 to "123" with Point 4, printed as 1230.
    std::optional<StandardSpec> standard = ParseStandard(spec);
    // G with fewer digits than the type carries takes the value to that many.
    if (standard && (standard->Letter == 'G' || standard->Letter == 'g') && standard->Precision > 0 &&
        standard->Precision < significantDigits)
        significantDigits = *standard->Precision;
    return FormatDecimal(FromFloating(value, significantDigits), spec, standard);
}

[[noreturn]] void ThrowBadComposite(std::string_view format, std::size_t at, std::string_view why)
{
    throw FormatError(fmt::format("Input string was not in a correct format: {} at {} in \"{}\".", why, at, format));
}

std::string Aligned(std::string text, int alignment)
{
    std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    std::size_t length = Utf8::Length(text);
    if (length >= width)
        return text;
    std::string padding(width - length, ' ');
    return alignment < 0 ? text + padding : padding + text;
}

} // namespace

FormatArg::FormatArg(const DateTime& value)
    : _kind(Kind::Date)
    , _signed(value.Ticks())
    , _unsigned(static_cast<std::uint64_t>(value.Kind()))
{}

FormatArg::FormatArg(const TimeSpan& value)
    : _kind(Kind::Span)
    , _signed(value.Ticks())
{}

void SetGroupedNumberCulture(const NumberCulture& culture)
{
    groupedDecimalSeparator.store(culture.DecimalSeparator);
    groupedGroupSeparator.store(culture.GroupSeparator);
}

NumberCulture GroupedNumberCulture()
{
    return {.DecimalSeparator = groupedDecimalSeparator.load(), .GroupSeparator = groupedGroupSeparator.load()};
}

// The two overloads call each other: an N spec without a culture goes to the culture overload,
// which sets explicitCulture and comes back here for the plain text. The flag stops a second
// round.
std::string FormatArg::ToString(std::string_view spec) const
{
    // A grouped number written without a culture of its own takes the grouped-number culture.
    if (!explicitCulture && IsGroupedSpec(spec))
        if (const NumberCulture grouped = GroupedNumberCulture();
            grouped.DecimalSeparator != '.' || grouped.GroupSeparator != ',')
            return ToString(spec, grouped);
    switch (_kind)
    {
    case Kind::Signed:
    {
        std::uint64_t bits = static_cast<std::uint64_t>(_signed);
        // Widening a negative number filled the upper bits with ones, and the mask takes them off:
        // a 16-bit -1 gives FFFF. Width 8 is left out because a shift by 64 is undefined.
        if (_width < 8)
            bits &= (std::uint64_t{1} << (_width * 8)) - 1;
        // Negating as unsigned also works for the smallest 64-bit value, whose magnitude does not
        // fit the signed type.
        std::uint64_t magnitude =
            _signed < 0 ? 0 - static_cast<std::uint64_t>(_signed) : static_cast<std::uint64_t>(_signed);
        return FormatInteger(_signed < 0, magnitude, bits, spec);
    }
    case Kind::Unsigned: return FormatInteger(false, _unsigned, _unsigned, spec);
    // The limit of 7 digits hides the noise of widening to double: 0.1f prints as 0.1 and not as
    // 0.100000001490116.
    case Kind::Float: return FormatFloating(_double, FloatDigits, spec);
    case Kind::Double: return FormatFloating(_double, DoubleDigits, spec);
    case Kind::Bool: return _signed ? "True" : "False";
    case Kind::Text: return std::string(Text());
    // An empty or G spec prints the name, or the number if there is none. Another spec formats the
    // number, so 7 in D3 is "007" even when it has a name.
    case Kind::Enum:
        if (spec.empty() || spec == "G" || spec == "g")
            return Text().empty() ? fmt::format("{}", _signed) : std::string(Text());
        return FormatArg(_signed).ToString(spec);
    case Kind::Date: return DateTime(_signed, static_cast<DateTimeKind>(_unsigned)).ToString(spec);
    case Kind::Span:
        if (spec.empty() || spec == "c")
            return TimeSpan(_signed).ToString();
        return TimeSpan(_signed).ToString(spec);
    }
    return {};
}

std::string FormatArg::ToString(std::string_view spec, const NumberCulture& culture) const
{
    // A nested call finds the flag set and leaves it set, so only the outermost call clears it.
    const bool outer = !explicitCulture;
    explicitCulture = true;
    std::string text;
    try
    {
        text = ToString(spec);
    }
    catch (...)
    {
        // A bad spec throws, and without this the thread would go on ignoring the grouped-number
        // culture.
        explicitCulture = !outer;
        throw;
    }
    explicitCulture = !outer;
    // Names, texts and dates keep their own commas and points. An enumeration counts as a number
    // only when its spec asks for the number.
    const bool number = _kind == Kind::Signed || _kind == Kind::Unsigned || _kind == Kind::Float ||
                        _kind == Kind::Double || (_kind == Kind::Enum && !spec.empty() && spec != "G" && spec != "g");
    if (!number)
        return text;
    return WithSeparators(std::move(text), culture);
}

namespace {

// Without a culture every argument is written as its own ToString writes it.
std::string Composite(std::string_view format, std::span<const FormatArg> args, const NumberCulture* culture);

} // namespace

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args)
{
    return Composite(format, args, nullptr);
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args, const NumberCulture& culture)
{
    return Composite(format, args, &culture);
}

namespace {

std::size_t ArgumentIndex(std::string_view format, std::size_t at, std::string_view indexText, std::size_t count)
{
    indexText = Utf8::Trim(indexText);
    std::size_t index = 0;
    bool digits = !indexText.empty();
    for (char d : indexText)
    {
        // An index past a million is refused at the next digit, before it could wrap round into a
        // valid one; digits then stays false whatever index becomes.
        if (d < '0' || d > '9' || index > 1'000'000)
            digits = false;
        index = index * 10 + static_cast<std::size_t>(d - '0');
    }
    if (!digits)
        ThrowBadComposite(format, at, "a bad argument index");
    if (index >= count)
        throw FormatError(fmt::format("Index (zero based) must be greater than or equal to zero and less than the "
                                      "size of the argument list: {{{}}} with {} argument(s).",
                                      index, count));
    return index;
}

// "{0|day|days}": the first form when argument 0 reads as 1, the last otherwise, which are the two forms of
// a count in English and German. Texts of a language with one form write the count alone.
std::string_view PluralForm(std::string_view format, std::size_t at, std::string_view indexText, std::string_view forms,
                            std::span<const FormatArg> args)
{
    // The test is on the general form, so 1.0 and the text "1" count as one, while -1 and true do
    // not.
    const bool one = args[ArgumentIndex(format, at, indexText, args.size())].ToString({}) == "1";
    return one ? forms.substr(0, forms.find('|')) : forms.substr(forms.rfind('|') + 1);
}

std::string Composite(std::string_view format, std::span<const FormatArg> args, const NumberCulture* culture)
{
    std::string out;
    std::size_t at = 0;
    while (at < format.size())
    {
        char c = format[at];
        if (c == '}')
        {
            if (at + 1 < format.size() && format[at + 1] == '}')
            {
                out += '}';
                at += 2;
                continue;
            }
            ThrowBadComposite(format, at, "a '}' that closes nothing");
        }
        if (c != '{')
        {
            out += c;
            ++at;
            continue;
        }
        // Tested before the search for a closing brace, which would otherwise take "{{" for the
        // start of an item.
        if (at + 1 < format.size() && format[at + 1] == '{')
        {
            out += '{';
            at += 2;
            continue;
        }
        std::size_t close = format.find('}', at);
        if (close == std::string_view::npos)
            ThrowBadComposite(format, at, "an unclosed '{'");
        std::string_view item = format.substr(at + 1, close - at - 1);
        // A bar marks a plural item only when no colon comes before it; a missing colon gives
        // npos, which is greater than any position. In "{0:a|b}" the bar belongs to the spec.
        if (std::size_t bar = item.find('|'); bar != std::string_view::npos && item.find(':') > bar)
        {
            out += PluralForm(format, at, item.substr(0, bar), item.substr(bar + 1), args);
            at = close + 1;
            continue;
        }
        // "{1,-5:F1}" splits into index "1", alignment "-5" and spec "F1". The colon is found
        // first so that the comma in "{0:#,##0}" is not read as an alignment.
        std::size_t colon = item.find(':');
        std::string_view spec = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        std::string_view head = item.substr(0, colon);
        std::size_t comma = head.find(',');
        std::string_view indexText = Utf8::Trim(head.substr(0, comma));
        int alignment = 0;
        if (comma != std::string_view::npos)
        {
            std::string_view alignText = Utf8::Trim(head.substr(comma + 1));
            auto [end, error] = std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            if (error != std::errc() || end != alignText.data() + alignText.size() || alignText.empty() ||
                alignment > 1000 || alignment < -1000)
                ThrowBadComposite(format, at, "a bad alignment");
        }
        std::size_t index = ArgumentIndex(format, at, indexText, args.size());
        // Only the argument's text takes the culture, and padding comes last because it needs the
        // final length.
        out += Aligned(culture ? args[index].ToString(spec, *culture) : args[index].ToString(spec), alignment);
        at = close + 1;
    }
    return out;
}

} // namespace

} // namespace Engine
