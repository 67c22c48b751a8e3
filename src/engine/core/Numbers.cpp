#include "engine/core/Numbers.h"

#include <cmath>
#include <limits>

namespace Engine {
namespace {

template <typename Int>
Int SaturateFromDouble(double value)
{
    if (std::isnan(value))
        return 0;
    // Both limits are exact powers of two (or one less), so comparing against the power avoids the
    // rounding of the maximum into a double.
    constexpr double upper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
    if (value >= upper)
        return std::numeric_limits<Int>::max();
    if (value <= lower)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

} // namespace

float RoundHalfEven(float value)
{
    return std::nearbyint(value);
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

std::int32_t RoundToInt(float value)
{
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
    return SaturateToInt32(static_cast<std::int64_t>(a) * b);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (!__builtin_add_overflow(a, b, &result))
        return result;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (!__builtin_sub_overflow(a, b, &result))
        return result;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (!__builtin_mul_overflow(a, b, &result))
        return result;
    return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int32_t SaturateToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(
        Clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

float Clamp01(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

std::uint32_t StringHash32(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text)
    {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace Engine
