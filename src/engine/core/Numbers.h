#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// The number helpers that every rule goes through, so that rounding, conversion and overflow behave the
// same everywhere: halves round to the even neighbour, float-to-int conversions truncate toward zero and
// saturate at the target's range with NaN giving 0, and sums that can overflow stop at the limit.

// Rounds to the nearest whole value, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
float RoundHalfEven(float value);
double RoundHalfEven(double value);

// Rounds half to even, then saturates to the 32-bit range; NaN gives 0.
std::int32_t RoundToInt(float value);
std::int32_t RoundToInt(double value);
std::int64_t RoundToInt64(double value);

// Truncates toward zero and saturates to the target's range; NaN gives 0.
std::int32_t ToInt32Saturating(double value);
std::int64_t ToInt64Saturating(double value);

// Sums, differences and products that stop at the type's limit instead of wrapping. Balances,
// experience, heals and damage all go through these.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
std::int32_t SaturatingSub(std::int32_t a, std::int32_t b);
std::int32_t SaturatingMul(std::int32_t a, std::int32_t b);
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b);
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b);

// Narrows a 64-bit value to 32 bits, stopping at the 32-bit limits.
std::int32_t SaturateToInt32(std::int64_t value);

template <typename T>
constexpr T Clamp(T value, T low, T high)
{
    return value < low ? low : (high < value ? high : value);
}

// Clamps to 0..1; NaN gives 0.
float Clamp01(float value);

// 32-bit FNV-1a over the bytes of the text. Stable across runs, builds and machines, so it may key
// stored tables; arithmetic wraps in the unsigned type.
std::uint32_t StringHash32(std::string_view text);

// Culture-free parsing of a whole text: white space around the number and a leading "+" or "-" are
// allowed, anything else left over fails, as does a value outside the type. Floating-point texts take a
// fraction and an exponent ("1.5e3"), and "NaN", "Infinity" and "-Infinity"; there are no thousands
// separators.
std::optional<std::int32_t> TryParseInt32(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

} // namespace Engine
