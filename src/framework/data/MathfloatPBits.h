#pragma once

#include "framework/data/floatP.h"

#include <cstdint>

// The bit-level helpers that the maths over floatP shares between its files: a value's fields, its
// significand and exponent apart and together, and the constants that several functions use.
namespace Tavrik::DataExtensions::MathfloatPBits {

inline constexpr floatP Raw(std::uint32_t bits)
{
    return floatP::FromRaw(bits);
}

inline std::uint32_t Bits(floatP f)
{
    return f.RawValue();
}

inline std::int32_t SignedBits(floatP f)
{
    return static_cast<std::int32_t>(f.RawValue());
}

inline std::uint32_t Magnitude(floatP f)
{
    return f.RawValue() & 0x7FFFFFFFu;
}

inline std::uint32_t ExponentField(floatP f)
{
    return (f.RawValue() >> 23) & 0xFFu;
}

inline bool SignBit(floatP f)
{
    return (f.RawValue() & 0x80000000u) != 0;
}

inline floatP ClearLow12(floatP f)
{
    return Raw(f.RawValue() & 0xFFFFF000u);
}

// Shift counts wrap at 32, as the word size does.
inline std::uint32_t ShiftLeft(std::uint32_t value, int count)
{
    return value << (static_cast<unsigned>(count) & 31u);
}

inline std::uint32_t ShiftRight(std::uint32_t value, int count)
{
    return value >> (static_cast<unsigned>(count) & 31u);
}

inline constexpr std::uint32_t RawPi = 0x40490FDBu;
inline constexpr std::uint32_t RawPiOver2 = 0x3FC90FDBu;
inline constexpr std::uint32_t RawPiOver4 = 0x3F490FDBu;
inline constexpr std::uint32_t Raw2Pi = 0x40C90FDBu;
inline constexpr std::uint32_t Raw3PiOver4 = 0x4016CBE4u;
inline constexpr floatP Pi = Raw(RawPi);
inline constexpr floatP PiOver2 = Raw(RawPiOver2);
inline constexpr floatP PiOver4 = Raw(RawPiOver4);
inline constexpr floatP TwoPi = Raw(Raw2Pi);
inline constexpr floatP ThreePiOver4 = Raw(Raw3PiOver4);
inline constexpr floatP Half = Raw(0x3F000000u);
inline constexpr floatP TwoToMinus120 = Raw(0x03800000u);

// A significand with bit 23 set and its exponent field; a subnormal is shifted up and given an
// exponent of 0 or below, so that the value is unchanged.
struct Parts
{
    std::uint32_t Significand;
    std::int32_t Exponent;
};

inline Parts Decompose(floatP f)
{
    auto field = static_cast<std::int32_t>(ExponentField(f));
    auto fraction = f.RawValue() & 0x7FFFFFu;
    if (field != 0)
        return {fraction | 0x800000u, field};
    std::int32_t shift = 0;
    while ((fraction & 0x800000u) == 0)
    {
        fraction <<= 1;
        ++shift;
    }
    return {fraction, 1 - shift};
}

inline floatP Rebuild(std::uint32_t significand, std::int32_t exponent)
{
    if (exponent > 0)
        return Raw((significand - 0x800000u) | (static_cast<std::uint32_t>(exponent) << 23));
    return Raw(significand >> (1 - exponent));
}

inline bool IsOutsideRemainderDomain(floatP x, floatP y)
{
    return y.IsZero() || y.IsNaN() || x.IsInfinity() || x.IsNaN();
}

inline floatP WithSignOf(floatP value, floatP signSource)
{
    return Raw(Bits(value) | (Bits(signSource) & 0x80000000u));
}

} // namespace Tavrik::DataExtensions::MathfloatPBits
