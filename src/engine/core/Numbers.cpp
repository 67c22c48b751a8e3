/*
 * Implements the rounding, narrowing, saturating arithmetic, hashing and parsing of numbers.
 * Conversions from floating point meet in SaturateFromDouble, which settles NaN and out-of-range
 * values before the cast; the RoundToInt functions round first, while the ToInt32Saturating and
 * ToInt64Saturating pair let the cast truncate. The parsers share NumberText and
 * StartsLikeANumber, and must then use up every remaining character. They report failure as an
 * empty optional.
 */
#include "engine/core/Numbers.h"

#include "engine/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Casting a double outside the integer's range is undefined behaviour, so NaN and both ends are
// handled before the cast is reached.
template <typename Int>
Int SaturateFromDouble(double value)
{
    if (std::isnan(value))
        return 0;
    // Both limits are exact powers of two (or one less), so comparing against the power avoids the
    // rounding of the maximum into a double.
    constexpr double upper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
    // For 32 bits upper is 2147483648.0, so 2147483647.5 still passes and truncates to the
    // maximum. For 64 bits the maximum already becomes 2^63 as a double and adding 1.0 leaves it
    // there, so ">=" is needed to catch 2^63 itself.
    if (value >= upper)
        return std::numeric_limits<Int>::max();
    if (value <= lower)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// The number part of a text: trimmed, with a leading "+" dropped. None when nothing is left or a
// second sign follows.
std::optional<std::string_view> NumberText(std::string_view text)
{
    text = Utf8::Trim(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and parse as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

// Whether the number starts, after an optional minus, with a digit or a decimal point: from_chars
// would otherwise take "inf" and "nan".
bool StartsLikeANumber(std::string_view number)
{
    if (!number.empty() && number.front() == '-')
        number.remove_prefix(1);
    // A lone "-" is empty by now and fails here.
    return !number.empty() && ((number.front() >= '0' && number.front() <= '9') || number.front() == '.');
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text)
{
    std::optional<std::string_view> number = NumberText(text);
    if (!number || !StartsLikeANumber(*number))
        return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), value);
    // The end check refuses leftovers such as the "abc" of "12abc" or the ".5" of "1.5"; a value
    // too large for T sets the error instead.
    if (error != std::errc() || end != number->data() + number->size())
        return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text)
{
    std::optional<std::string_view> number = NumberText(text);
    if (!number)
        return std::nullopt;
    // The three names are matched exactly and before StartsLikeANumber, which would refuse them.
    // NumberText has already dropped a plus, so "+Infinity" is taken too.
    if (*number == "NaN")
        return std::numeric_limits<T>::quiet_NaN();
    if (*number == "Infinity")
        return std::numeric_limits<T>::infinity();
    if (*number == "-Infinity")
        return -std::numeric_limits<T>::infinity();
    if (!StartsLikeANumber(*number))
        return std::nullopt;
    // from_chars refuses a leading decimal point, which people write (".5").
    std::string buffer;
    std::string_view digits = *number;
    bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '.')
    {
        // "-.5" becomes "-0.5". The view now points into buffer, which is declared outside this
        // block so that it lives until the parse is done.
        buffer = std::string(negative ? "-0" : "0") + std::string(digits);
        number = buffer;
    }
    T value{};
    auto [end, error] =
        std::from_chars(number->data(), number->data() + number->size(), value, std::chars_format::general);
    if (error != std::errc() || end != number->data() + number->size())
        return std::nullopt;
    return value;
}

} // namespace

float RoundHalfEven(float value)
{
    // nearbyint follows the current floating-point rounding mode; halves go to even because that
    // is the default mode, so changing the mode would change this result.
    return std::nearbyint(value);
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

std::int32_t RoundToInt(float value)
{
    // Every float is exact as a double, so widening first does not alter the rounding.
    return SaturateFromDouble<std::int32_t>(std::nearbyint(static_cast<double>(value)));
}

std::int32_t RoundToInt(double value)
{
    return SaturateFromDouble<std::int32_t>(std::nearbyint(value));
}

std::int64_t RoundToInt64(double value)
{
    return SaturateFromDouble<std::int64_t>(std::nearbyint(value));
}

std::int32_t ToInt32Saturating(double value)
{
    return SaturateFromDouble<std::int32_t>(value);
}

std::int64_t ToInt64Saturating(double value)
{
    return SaturateFromDouble<std::int64_t>(value);
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b)
{
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

std::int32_t SaturatingSub(std::int32_t a, std::int32_t b)
{
    return SaturateToInt32(static_cast<std::int64_t>(a) - b);
}

std::int32_t SaturatingMul(std::int32_t a, std::int32_t b)
{
    // The largest product, that of two 32-bit minimums, is 2^62 and fits in 64 bits, so nothing
    // overflows before the clamp.
    return SaturateToInt32(static_cast<std::int64_t>(a) * b);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (!__builtin_add_overflow(a, b, &result))
        return result;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (!__builtin_sub_overflow(a, b, &result))
        return result;
    // Subtracting a negative b can only overflow upward, and a positive b only downward.
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (!__builtin_mul_overflow(a, b, &result))
        return result;
    // Equal signs mean a positive true product, so the maximum. A zero operand never overflows and
    // so never gets here.
    return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int32_t SaturateToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(
        Clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

float Clamp01(float value)
{
    // Written as a negation so that NaN, for which every ordered comparison is false, takes this
    // branch and gives 0.
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

std::optional<std::int32_t> TryParseInt32(std::string_view text)
{
    return ParseWhole<std::int32_t>(text);
}

std::optional<std::int64_t> TryParseInt64(std::string_view text)
{
    return ParseWhole<std::int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text)
{
    return ParseFloating<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text)
{
    return ParseFloating<double>(text);
}

std::uint32_t StringHash32(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    // The bytes are read as unsigned: where char is signed, a byte from 0x80 up would sign-extend
    // and change the hash.
    for (unsigned char c : text)
    {
        // The exclusive-or comes before the multiplication; swapping them gives a different hash
        // and would orphan stored keys.
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace Engine
