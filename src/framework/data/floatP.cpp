/*
 * Does binary32 arithmetic, conversion and comparison on the raw bit pattern with integer
 * operations. Products and quotients first settle NaN, infinity and zero, then run both operands
 * through Normalise, compute on signed significands and rebuild the result in Pack. Sums take
 * their own path through InternalAdd, which needs the operand with the larger exponent field
 * first. The ordering operators rule out NaNs and then rely on CompareTo, which compares integer
 * keys.
 */
#include "framework/data/floatP.h"

#include "framework/data/MathfloatP.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <bit>

namespace Tavrik::DataExtensions {
namespace {

constexpr std::uint32_t FractionMask = 0x7FFFFFu;
// Bit 23, which a normal number implies but does not store.
constexpr std::uint32_t HiddenBit = 0x800000u;

// The mask drops the sign, which the shift leaves at bit 8. Field 0 means zero or subnormal, 255
// means infinity or NaN.
std::uint32_t ExponentField(std::uint32_t raw)
{
    return (raw >> 23) & 0xFFu;
}

bool SignBit(std::uint32_t raw)
{
    return (raw & 0x80000000u) != 0;
}

std::uint32_t SignOf(bool negative)
{
    return negative ? 0x80000000u : 0u;
}

// The significand with its hidden bit, negated for a negative value.
std::int32_t SignedSignificand(std::uint32_t raw)
{
    auto significand = static_cast<std::int32_t>((raw & FractionMask) | HiddenBit);
    return SignBit(raw) ? -significand : significand;
}

// Index of the highest set bit of a nonzero byte.
int BitScanReverse8(std::uint32_t byte)
{
    return std::bit_width(byte) - 1;
}

// The count of leading zeros; 32 for 0.
std::int32_t clz(std::uint32_t x)
{
    return std::countl_zero(x);
}

// Negates in 64 bits, so even the lowest 32-bit integer has a magnitude; the result must fit in 32
// bits.
std::uint32_t Magnitude(std::int64_t value)
{
    return static_cast<std::uint32_t>(value < 0 ? -value : value);
}

// A finite nonzero operand of a product or quotient as a signed significand with bit 23 set in its
// magnitude and an exponent, 0 or below for a subnormal.
struct Normalised
{
    std::int32_t Significand;
    std::int32_t Exponent;
};

// The operand must be finite and nonzero: field 255 would pass as an ordinary exponent, and a zero
// would yield a zero significand, which cannot be a divisor.
Normalised Normalise(std::uint32_t raw)
{
    auto field = static_cast<std::int32_t>(ExponentField(raw));
    if (field != 0)
        return {SignedSignificand(raw), field};
    // A subnormal's highest bit is moved up to bit 23 and the exponent lowered to match. Raw 1 has
    // 31 leading zeros, so it becomes 0x800000 with exponent -22.
    auto fraction = raw & FractionMask;
    auto zeros = clz(fraction);
    auto significand = static_cast<std::int32_t>(fraction << (zeros - 8));
    return {SignBit(raw) ? -significand : significand, 9 - zeros};
}

// Packs a magnitude with bit 23 set and its biased exponent, going subnormal or to a signed zero or
// infinity outside the normal range, dropping the bits shifted out.
std::uint32_t Pack(bool negative, std::int32_t exponent, std::uint32_t magnitude)
{
    auto sign = SignOf(negative);
    if (exponent >= 255)
        return sign | 0x7F800000u;
    if (exponent >= 1)
        return sign | (static_cast<std::uint32_t>(exponent) << 23) | (magnitude & FractionMask);
    // Exponent 0 shifts by 1, and -22 shifts by 23, leaving raw 1, the smallest subnormal. Lower
    // exponents leave only the sign, and the bound keeps the shift count below 32.
    if (exponent >= -23)
        return sign | (magnitude >> (1 - exponent));
    return sign;
}

constexpr std::uint32_t CanonicalNaN = 0xFFC00000u;

bool IsNaNBits(std::uint32_t raw)
{
    return ExponentField(raw) == 255 && (raw & FractionMask) != 0;
}

bool IsInfinityBits(std::uint32_t raw)
{
    return (raw & 0x7FFFFFFFu) == 0x7F800000u;
}

bool IsZeroBits(std::uint32_t raw)
{
    return (raw & 0x7FFFFFFFu) == 0;
}

// The bits as a signed integer for a clear sign bit, minus the magnitude bits for a set one, so that
// the keys of all values but NaNs are in numeric order and both zeros share 0.
std::int32_t OrderingKey(std::uint32_t raw)
{
    // Negation reverses the order of negative values: -2 gets -0x40000000, below -1 at
    // -0x3F800000. The masked bits fit in 31 bits, so it cannot overflow.
    if (SignBit(raw))
        return -static_cast<std::int32_t>(raw & 0x7FFFFFFFu);
    return static_cast<std::int32_t>(raw);
}

} // namespace

std::uint32_t floatP::ReinterpretFloatToInt32(float f)
{
    return std::bit_cast<std::uint32_t>(f);
}

float floatP::ReinterpretIntToFloat32(std::uint32_t i)
{
    return std::bit_cast<float>(i);
}

floatP::floatP(float value)
    : _raw(ReinterpretFloatToInt32(value))
{}

floatP::floatP(std::int32_t value)
{
    // This value has no positive counterpart in 32 bits, so the negation below would overflow; the
    // pattern is -2^31.
    if (value == INT32_MIN)
    {
        _raw = 0xCF000000u;
        return;
    }
    if (value == 0)
        return;
    auto magnitude = static_cast<std::uint32_t>(value < 0 ? -value : value);
    // The highest set bit goes to bit 23, and 158 - zeros is the bias 127 plus that bit's original
    // index. For 5, zeros is 29, the magnitude becomes 0xA00000 and the exponent 129, giving
    // 0x40A00000.
    auto zeros = clz(magnitude);
    if (zeros > 7)
        magnitude <<= zeros - 8;
    else
        magnitude >>= 8 - zeros;
    _raw = FromParts(value < 0, static_cast<std::uint32_t>(158 - zeros), magnitude)._raw;
}

floatP::operator float() const
{
    return ReinterpretIntToFloat32(_raw);
}

floatP::operator std::int32_t() const
{
    // Infinities and NaNs need no test of their own: field 255 wraps to -128 here and leaves
    // through the negative branch.
    auto exponent = static_cast<int>(Exponent());
    if (exponent < 0)
        return 0;
    // The significand counts units of 2^(exponent - 23), so shifting by the difference yields the
    // integer. For -5.5 the exponent is 2, 0xB00000 >> 21 is 5, and the sign makes it -5. The
    // remainder by 32 keeps the left shift count within the defined range.
    auto magnitude = RawMantissa() | HiddenBit;
    if (exponent <= 23)
        magnitude >>= 23 - exponent;
    else
        magnitude <<= (exponent - 23) % 32;
    // Unsigned negation is defined for every magnitude, including 0x80000000.
    if (SignBit(_raw))
        magnitude = 0u - magnitude;
    return static_cast<std::int32_t>(magnitude);
}

std::int8_t floatP::Exponent() const
{
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(RawExponent() - ExponentBias));
}

std::int32_t floatP::Mantissa() const
{
    auto mantissa = static_cast<std::int32_t>(RawMantissa() | (RawExponent() != 0 ? HiddenBit : 0u));
    return SignBit(_raw) ? -mantissa : mantissa;
}

// Puts the larger exponent field first, so that the alignment shift in InternalAdd is not
// negative.
floatP operator+(floatP f1, floatP f2)
{
    if (ExponentField(f2._raw) > ExponentField(f1._raw))
        return floatP::InternalAdd(f2, f1);
    return floatP::InternalAdd(f1, f2);
}

// a has the larger exponent field. Both significands are aligned on a's exponent with six guard bits;
// the smaller one is shifted arithmetically, which floors, and the sum is cut to 24 significant bits.
floatP floatP::InternalAdd(floatP a, floatP b)
{
    auto rawA = a._raw;
    auto rawB = b._raw;
    auto fieldA = static_cast<std::int32_t>(ExponentField(rawA));
    auto fieldB = static_cast<std::int32_t>(ExponentField(rawB));
    // Opposite infinities, or an infinity and a NaN, differ in their bits and give the canonical
    // NaN. Against a finite b, a is returned with any NaN payload intact.
    if (fieldA == 255)
        return fieldB == 255 && rawA != rawB ? FromRaw(CanonicalNaN) : a;
    auto difference = fieldA - fieldB;
    // Past this gap the larger operand is returned untouched; at 25 a negative addend still counts
    // through the floor. So 1 - 2^-25 gives 0x3F7FFFFF, while 1 - 2^-26 gives 1.
    if (difference > 25)
        return a;

    std::int32_t significandA;
    std::int32_t significandB;
    std::int32_t exponent;
    std::int32_t shift;
    if (fieldB != 0)
    {
        significandA = SignedSignificand(rawA);
        significandB = SignedSignificand(rawB);
        exponent = fieldA;
        shift = difference;
    }
    else
    {
        // A zero or subnormal b has no hidden bit and is scaled as if its field were 1. The same
        // holds for a when its field is 0, hence Mantissa() and the lower limit of 1 on the
        // exponent.
        auto fraction = static_cast<std::int32_t>(rawB & FractionMask);
        significandB = SignBit(rawB) ? -fraction : fraction;
        significandA = a.Mantissa();
        exponent = fieldA >= 2 ? fieldA : 1;
        shift = exponent - 1;
    }

    // Each term stays below 2^30 in magnitude, so the sum fits in 32 bits.
    auto sum = significandA * 64 + ((significandB * 64) >> shift);
    // An exact zero is +0, even for -0 + -0.
    if (sum == 0)
        return Zero();

    auto negative = sum < 0;
    auto magnitude = Magnitude(sum);
    // Taking off 6 accounts for the guard bits. For 1 + 1 the magnitude is 2^30 and n is 121; the
    // highest bit is 7 places above bit 23, so n becomes 128 and the result is 0x40000000, which
    // is 2.
    auto n = exponent - 6;
    // Cancellation can leave few bits, so they move up in steps of 8 until the scan below has a
    // nonzero byte to work on.
    while (magnitude < HiddenBit)
    {
        magnitude <<= 8;
        n -= 8;
    }
    auto highest = BitScanReverse8(magnitude >> 23);
    n += highest;
    magnitude >>= highest;

    if (n >= 255)
        return FromRaw(SignOf(negative) | RawPositiveInfinity);
    if (n >= 1)
        return FromRaw(SignOf(negative) | (static_cast<std::uint32_t>(n) << 23) | (magnitude & FractionMask));
    if (n >= -24)
        return FromRaw(SignOf(negative) | (magnitude >> (1 - n)));
    return Zero();
}

floatP operator*(floatP f1, floatP f2)
{
    auto raw1 = f1._raw;
    auto raw2 = f2._raw;
    auto productSign = SignOf(SignBit(raw1) != SignBit(raw2));
    if (IsNaNBits(raw1))
        return f1;
    if (IsInfinityBits(raw1))
    {
        if (IsZeroBits(raw2) || IsNaNBits(raw2))
            return floatP::FromRaw(CanonicalNaN);
        return floatP::FromRaw(productSign | floatP::RawPositiveInfinity);
    }
    if (IsZeroBits(raw1))
    {
        if (IsInfinityBits(raw2) || IsNaNBits(raw2))
            return floatP::FromRaw(CanonicalNaN);
        return floatP::FromRaw(productSign);
    }
    // A NaN in f2 keeps its payload only when f1 is finite and nonzero; the branches above turn it
    // into the canonical one.
    if (IsNaNBits(raw2))
        return f2;
    if (IsInfinityBits(raw2))
        return floatP::FromRaw(productSign | floatP::RawPositiveInfinity);
    if (IsZeroBits(raw2))
        return floatP::FromRaw(productSign);

    auto [significand1, exponent1] = Normalise(raw1);
    auto [significand2, exponent2] = Normalise(raw2);
    auto product = static_cast<std::int64_t>(significand1) * significand2;
    // The product has 47 or 48 bits, so 24 or 25 remain. The shift floors, which is what rounds a
    // negative product's magnitude up.
    auto scaled = static_cast<std::int32_t>(product >> 23);
    auto magnitude = Magnitude(scaled);
    std::int32_t exponent;
    // A set bit 24 means the significands multiplied to 2 or more. For 1.5 * 1.5 the magnitude
    // 0x1200000 is halved to 0x900000 and the exponent is 128, giving 2.25.
    if ((magnitude & 0x1000000u) != 0)
    {
        magnitude >>= 1;
        exponent = exponent1 + exponent2 - 126;
    }
    else
        exponent = exponent1 + exponent2 - 127;
    return floatP::FromRaw(Pack(scaled < 0, exponent, magnitude));
}

floatP operator/(floatP f1, floatP f2)
{
    auto raw1 = f1._raw;
    auto raw2 = f2._raw;
    auto negative = SignBit(raw1) != SignBit(raw2);
    auto quotientSign = SignOf(negative);
    // Unlike in multiplication, no operand's NaN payload survives.
    if (IsNaNBits(raw1) || IsNaNBits(raw2))
        return floatP::FromRaw(CanonicalNaN);
    if (IsInfinityBits(raw1))
    {
        if (IsZeroBits(raw2))
            return f1;
        if (IsInfinityBits(raw2))
            return floatP::FromRaw(CanonicalNaN);
        return floatP::FromRaw(quotientSign | floatP::RawPositiveInfinity);
    }
    if (IsZeroBits(raw1))
        return floatP::FromRaw(IsZeroBits(raw2) ? CanonicalNaN : quotientSign);
    if (IsInfinityBits(raw2))
        return floatP::FromRaw(quotientSign);
    if (IsZeroBits(raw2))
        return floatP::FromRaw(quotientSign | floatP::RawPositiveInfinity);

    auto [dividend, exponent1] = Normalise(raw1);
    auto [divisor, exponent2] = Normalise(raw2);
    // The factor is 2^23, which puts the quotient between 2^22 and 2^24. Integer division
    // truncates toward zero, so the magnitude is cut for either sign.
    auto quotient = static_cast<std::int64_t>(dividend) * 8388608 / divisor;
    auto magnitude = Magnitude(quotient);
    std::int32_t exponent;
    if ((magnitude & HiddenBit) != 0)
        exponent = 127 + exponent1 - exponent2;
    else
    {
        // A dividend significand smaller than the divisor's leaves bit 23 clear. For 1 / 3 the
        // quotient 0x555555 doubles to 0xAAAAAA with exponent 125, giving 0x3EAAAAAA.
        magnitude <<= 1;
        exponent = 126 + exponent1 - exponent2;
    }
    return floatP::FromRaw(Pack(negative, exponent, magnitude));
}

floatP operator%(floatP f1, floatP f2)
{
    return MathfloatP::Mod(f1, f2);
}

bool operator==(floatP f1, floatP f2)
{
    // Testing f1 is enough, because a NaN in f2 cannot match the bits of a number.
    if (IsNaNBits(f1._raw))
        return false;
    return f1._raw == f2._raw || (IsZeroBits(f1._raw) && IsZeroBits(f2._raw));
}

bool operator<(floatP f1, floatP f2)
{
    return !f1.IsNaN() && !f2.IsNaN() && f1.CompareTo(f2) < 0;
}

bool operator>(floatP f1, floatP f2)
{
    return !f1.IsNaN() && !f2.IsNaN() && f1.CompareTo(f2) > 0;
}

// Not the negation of operator>, which would make a comparison with a NaN true.
bool operator<=(floatP f1, floatP f2)
{
    return !f1.IsNaN() && !f2.IsNaN() && f1.CompareTo(f2) <= 0;
}

bool operator>=(floatP f1, floatP f2)
{
    return !f1.IsNaN() && !f2.IsNaN() && f1.CompareTo(f2) >= 0;
}

int floatP::CompareTo(floatP other) const
{
    // NaNs with different payloads or signs have different keys, so the pair is settled before the
    // keys are compared.
    if (IsNaN() && other.IsNaN())
        return 0;
    auto key = OrderingKey(_raw);
    auto otherKey = OrderingKey(other._raw);
    return key < otherKey ? -1 : (key > otherKey ? 1 : 0);
}

bool floatP::Equals(floatP other) const
{
    if (IsNaN())
        return other.IsNaN();
    if (IsInfinity())
        return _raw == other._raw;
    return _raw == other._raw || (IsZero() && other.IsZero());
}

// Agrees with Equals: values it holds equal are folded to one hash, which -0 and the NaNs need
// because their bits differ.
std::int32_t floatP::GetHashCode() const
{
    if (IsNaN())
        return static_cast<std::int32_t>(RawNaN);
    if (_raw == SignMask)
        return 0;
    return static_cast<std::int32_t>(_raw);
}

bool floatP::IsNaN() const
{
    return IsNaNBits(_raw);
}

bool floatP::IsInfinity() const
{
    return IsInfinityBits(_raw);
}

bool floatP::IsPositiveInfinity() const
{
    return _raw == RawPositiveInfinity;
}

bool floatP::IsNegativeInfinity() const
{
    return _raw == RawNegativeInfinity;
}

bool floatP::IsFinite() const
{
    return RawExponent() != 255;
}

bool floatP::IsZero() const
{
    return IsZeroBits(_raw);
}

bool floatP::IsPositive() const
{
    return !SignBit(_raw);
}

bool floatP::IsNegative() const
{
    return SignBit(_raw);
}

int floatP::Sign() const
{
    if (IsNaN() || IsZero())
        return 0;
    return SignBit(_raw) ? -1 : 1;
}

int floatP::Sign(floatP value)
{
    if (value.IsNaN())
        throw Engine::ArithmeticError("Sign doesn't support NaN argument");
    if (value.IsZero())
        return 0;
    return SignBit(value._raw) ? -1 : 1;
}

std::string floatP::ToString() const
{
    auto value = static_cast<float>(*this);
    if (IsNaN())
        return "NaN";
    // Infinities and NaNs are spelled out here because the formatting library would write inf and
    // nan.
    if (IsInfinity())
        return IsNegative() ? "-Infinity" : "Infinity";
    return fmt::format("{}", value);
}

std::string floatP::ToString(std::string_view format) const
{
    if (!IsFinite())
        return ToString();
    // The inner call wraps the specification in braces, so .2f becomes {:.2f}. That string is
    // known only at run time, and a malformed one makes the formatting library throw.
    return fmt::format(fmt::runtime(fmt::format("{{:{}}}", format)), static_cast<float>(*this));
}

std::string floatP::ToStringInv() const
{
    return ToString();
}

} // namespace Tavrik::DataExtensions
