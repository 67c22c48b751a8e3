#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tavrik::DataExtensions {

// A 32-bit floating-point number held as its binary32 bit pattern, whose arithmetic, conversions and
// comparisons run on integers only, so that a result depends on nothing but the operands' bits and is
// the same on every device. The random generator draws its ranges in it.
//
// The rounding is this type's own and is part of its contract: magnitudes are mostly truncated, a
// negative product has its magnitude rounded up, and the smaller addend of a sum is shifted with floor
// semantics. Hardware floats and integers convert in implicitly; nothing converts out except by an
// explicit cast, so that no expression drops to hardware arithmetic unnoticed.
class floatP final
{
public:
    constexpr floatP() = default;

    // The same bits: no rounding, NaN payloads kept.
    floatP(float value);

    // Truncates to 24 significant bits instead of rounding: 2^31 - 1 gives 2^31 - 128.
    floatP(std::int32_t value);

    // A double would pass through one of two roundings; say which with an explicit cast.
    floatP(double) = delete;

    static constexpr floatP FromRaw(std::uint32_t raw) { return floatP(raw, RawTag{}); }
    static constexpr floatP FromIeeeRaw(std::uint32_t ieeeRaw) { return floatP(ieeeRaw, RawTag{}); }
    static constexpr floatP FromParts(bool sign, std::uint32_t exponent, std::uint32_t mantissa)
    {
        return FromRaw((sign ? SignMask : 0u) | ((exponent & 0xFFu) << MantissaBits) | (mantissa & 0x7FFFFFu));
    }

    constexpr std::uint32_t RawValue() const { return _raw; }
    constexpr std::uint32_t ToIeeeRaw() const { return _raw; }

    static constexpr floatP Zero() { return FromRaw(RawZero); }
    static constexpr floatP One() { return FromRaw(RawOne); }
    static constexpr floatP MinusOne() { return FromRaw(RawMinusOne); }
    // The canonical NaN: quiet, with the sign bit set.
    static constexpr floatP NaN() { return FromRaw(RawNaN); }
    static constexpr floatP PositiveInfinity() { return FromRaw(RawPositiveInfinity); }
    static constexpr floatP NegativeInfinity() { return FromRaw(RawNegativeInfinity); }
    static constexpr floatP MaxValue() { return FromRaw(RawMaxValue); }
    // The most negative finite value, not the smallest positive one.
    static constexpr floatP MinValue() { return FromRaw(RawMinValue); }
    // The smallest positive subnormal.
    static constexpr floatP Epsilon() { return FromRaw(RawEpsilon); }

    // The same bits.
    explicit operator float() const;
    // Truncates toward zero; |f| < 1, NaN and the infinities give 0, and magnitudes from 2^31 up wrap.
    explicit operator std::int32_t() const;

    friend floatP operator-(floatP value) { return FromRaw(value._raw ^ SignMask); }
    friend floatP operator+(floatP f1, floatP f2);
    friend floatP operator-(floatP f1, floatP f2) { return f1 + (-f2); }
    friend floatP operator*(floatP f1, floatP f2);
    friend floatP operator/(floatP f1, floatP f2);
    // The remainder with the quotient truncated, as MathfloatP::Mod.
    friend floatP operator%(floatP f1, floatP f2);

    // False when f1 is a NaN; both zeros are equal.
    friend bool operator==(floatP f1, floatP f2);
    friend bool operator!=(floatP f1, floatP f2) { return !(f1 == f2); }
    // False when either side is a NaN.
    friend bool operator<(floatP f1, floatP f2);
    friend bool operator>(floatP f1, floatP f2);
    friend bool operator<=(floatP f1, floatP f2);
    friend bool operator>=(floatP f1, floatP f2);

    floatP& operator+=(floatP other) { return *this = *this + other; }
    floatP& operator-=(floatP other) { return *this = *this - other; }
    floatP& operator*=(floatP other) { return *this = *this * other; }
    floatP& operator/=(floatP other) { return *this = *this / other; }

    // A total order on the bits: two NaNs compare equal, the zeros compare equal, and a NaN is placed
    // by its sign, above +infinity or below -infinity.
    int CompareTo(floatP other) const;
    // Any NaN equals any NaN; otherwise equal bits, or both zeros.
    bool Equals(floatP other) const;
    // 0 for both zeros, one value for every NaN, the bits otherwise.
    std::int32_t GetHashCode() const;

    bool IsNaN() const;
    static bool IsNaN(floatP f) { return f.IsNaN(); }
    bool IsInfinity() const;
    static bool IsInfinity(floatP f) { return f.IsInfinity(); }
    bool IsPositiveInfinity() const;
    bool IsNegativeInfinity() const;
    static bool IsNegativeInfinity(floatP f) { return f.IsNegativeInfinity(); }
    bool IsFinite() const;
    static bool IsFinite(floatP f) { return f.IsFinite(); }
    bool IsZero() const;
    // By the sign bit alone: +0 is positive, -0 and the canonical NaN are negative.
    bool IsPositive() const;
    bool IsNegative() const;

    // 0 for NaNs and zeros, else -1 or +1 by the sign bit.
    int Sign() const;
    // Throws ArithmeticError for a NaN; otherwise as Sign().
    static int Sign(floatP value);

    // The shortest text that reads back as the same 32-bit float.
    std::string ToString() const;
    // With a format string of the formatting library, such as ".2f".
    std::string ToString(std::string_view format) const;
    // The text does not depend on a locale, so this is ToString().
    std::string ToStringInv() const;

private:
    friend class MathfloatP;
    struct RawTag
    {};

    static constexpr std::uint32_t SignMask = 0x80000000u;
    static constexpr int MantissaBits = 23;
    static constexpr int ExponentBias = 127;
    static constexpr std::uint32_t RawZero = 0;
    static constexpr std::uint32_t RawNaN = 0xFFC00000u;
    static constexpr std::uint32_t RawPositiveInfinity = 0x7F800000u;
    static constexpr std::uint32_t RawNegativeInfinity = 0xFF800000u;
    static constexpr std::uint32_t RawOne = 0x3F800000u;
    static constexpr std::uint32_t RawMinusOne = 0xBF800000u;
    static constexpr std::uint32_t RawMaxValue = 0x7F7FFFFFu;
    static constexpr std::uint32_t RawMinValue = 0xFF7FFFFFu;
    static constexpr std::uint32_t RawEpsilon = 1;

    constexpr floatP(std::uint32_t raw, RawTag)
        : _raw(raw)
    {}

    std::uint32_t RawMantissa() const { return _raw & 0x7FFFFFu; }
    std::uint8_t RawExponent() const { return static_cast<std::uint8_t>(_raw >> MantissaBits); }
    // The unbiased exponent wrapped to 8 bits: field 0 gives -127, field 255 gives -128.
    std::int8_t Exponent() const;
    // The fraction with the hidden bit when the field is nonzero, negated when the sign bit is set.
    std::int32_t Mantissa() const;

    static floatP InternalAdd(floatP a, floatP b);
    static std::uint32_t ReinterpretFloatToInt32(float f);
    static float ReinterpretIntToFloat32(std::uint32_t i);

    std::uint32_t _raw = RawZero;
};

static_assert(sizeof(floatP) == 4);

} // namespace Tavrik::DataExtensions
