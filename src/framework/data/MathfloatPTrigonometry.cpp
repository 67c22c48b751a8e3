// The maths over floatP of sines, cosines, tangents and their inverses, in radians.

#include "framework/data/MathfloatP.h"

#include "framework/data/MathfloatPBits.h"

#include <array>
#include <limits>

namespace Tavrik::DataExtensions {

using namespace MathfloatPBits;

namespace {

// AtanHi[id] and AtanLo[id] together are the angle that Atan adds back after reduction id; the low
// part holds what the high float cannot.
constexpr std::array<std::uint32_t, 4> AtanHi = {0x3EED6338u, 0x3F490FDAu, 0x3F7B985Eu, 0x3FC90FDAu};
constexpr std::array<std::uint32_t, 4> AtanLo = {0x31AC3769u, 0x33222168u, 0x33140FB4u, 0x33A22168u};
constexpr std::array<std::uint32_t, 5> AtanCoefficients = {0x3EAAAAA9u, 0xBE4CCA98u, 0x3E11F50Du, 0xBDDA1247u,
                                                           0x3D7CAC25u};

} // namespace

floatP MathfloatP::Sin(floatP x)
{
    auto r = Mod(x, TwoPi);
    if (SignBit(r))
        r = r + TwoPi;
    auto flip = r > Pi;
    if (flip)
        r = TwoPi - r;
    auto p = Pi - r;
    // At r = Pi/2 this is 4 Pi² / (5 Pi² - Pi²), exactly 1 on paper; at 0 and Pi the numerator
    // vanishes.
    auto result = ((floatP(16) * r) * p) / (Raw(0x42456460u) - ((floatP(4) * r) * p));
    return flip ? -result : result;
}

floatP MathfloatP::Cos(floatP x)
{
    return Sin(x + PiOver2);
}

floatP MathfloatP::Tan(floatP x)
{
    return Sin(x) / Cos(x);
}

// Uses asin(v) = v + v * rational(v * v) for small v, and half-angle identities to bring larger
// arguments into that range.
floatP MathfloatP::Acos(floatP x)
{
    const auto pio2High = Raw(0x3FC90FDAu);
    const auto pio2Low = Raw(0x33A22168u);
    auto rational = [](floatP z) {
        return (z * (Raw(0x3E2AAA75u) + (z * (Raw(0xBD2F13BAu) + (z * Raw(0xBC0DD36Bu)))))) /
               (floatP::One() + (z * Raw(0xBF34E5AEu)));
    };

    // Of the arguments with magnitude 1 or more, just -1 and 1 have an angle; the rest, infinities
    // and NaN included, give NaN.
    if (ExponentField(x) >= 127)
    {
        if (Bits(x) == 0xBF800000u)
            return (floatP(2) * pio2High) + TwoToMinus120;
        if (Bits(x) == 0x3F800000u)
            return floatP::Zero();
        return floatP::NaN();
    }
    if (Magnitude(x) < 0x3F000000u)
    {
        if (Magnitude(x) <= 0x32800000u)
            return pio2High + TwoToMinus120;
        return pio2High - (x - (pio2Low - (x * rational(x * x))));
    }
    if (SignBit(x))
    {
        // For x up to -0.5 the angle is Pi - 2 asin(sqrt((1 + x) / 2)). With x = -0.5, z is 0.25
        // and s 0.5, whose arcsine is Pi/6, so the result is 2 Pi/3.
        auto z = (floatP::One() + x) * Half;
        auto s = Sqrt(z);
        auto w = (rational(z) * s) - pio2Low;
        return floatP(2) * (pio2High - (s + w));
    }
    auto z = (floatP::One() - x) * Half;
    auto s = Sqrt(z);
    // With the low 12 bits cleared, df * df is exact in a float, so c recovers the part of the
    // root that s rounded off.
    auto df = ClearLow12(s);
    auto c = (z - (df * df)) / (s + df);
    auto w = (rational(z) * s) + c;
    return floatP(2) * (df + w);
}

// Takes its range from Acos, so arguments outside -1 to 1 give NaN.
floatP MathfloatP::Asin(floatP x)
{
    return PiOver2 - Acos(x);
}

floatP MathfloatP::Atan(floatP x)
{
    auto negative = SignBit(x);
    // From 2^26 on the angle equals Pi/2 to float precision.
    if (ExponentField(x) > 152)
    {
        if (x.IsNaN())
            return x;
        auto result = Raw(AtanHi[3]) + TwoToMinus120;
        return negative ? -result : result;
    }

    int id = -1;
    auto reduced = x;
    auto magnitude = Magnitude(x);
    if (magnitude < 0x3EE00000u)
    {
        // Below 2^-12 the cubic term is too small to matter, so x is its own arctangent.
        if (ExponentField(x) < 115)
            return x;
    }
    else
    {
        auto a = Abs(x);
        if (magnitude < 0x3F300000u)
        {
            id = 0;
            // Each reduction uses atan(a) = atan(c) + atan((a - c) / (1 + c * a)), with c = 0.5
            // here, then 1, 1.5 and, as a limit, infinity. For a = 2, c is 1.5 and the reduced
            // value 0.5 / 4 = 0.125.
            reduced = ((floatP(2) * a) - floatP::One()) / (floatP(2) + a);
        }
        else if (magnitude < 0x3F980000u)
        {
            id = 1;
            reduced = (a - floatP::One()) / (a + floatP::One());
        }
        else if (magnitude < 0x401C0000u)
        {
            id = 2;
            auto oneAndHalf = Raw(0x3FC00000u);
            reduced = (a - oneAndHalf) / (floatP::One() + (oneAndHalf * a));
        }
        else
        {
            id = 3;
            reduced = floatP::MinusOne() / a;
        }
    }

    auto z = reduced * reduced;
    auto w = z * z;
    auto s1 = z * (Raw(AtanCoefficients[0]) + (w * (Raw(AtanCoefficients[2]) + (w * Raw(AtanCoefficients[4])))));
    auto s2 = w * (Raw(AtanCoefficients[1]) + (w * Raw(AtanCoefficients[3])));
    // Without a reduction x still carries its sign and the series is odd, so nothing is negated.
    if (id < 0)
        return x - (x * (s1 + s2));
    auto result = Raw(AtanHi[id]) - (((reduced * (s1 + s2)) - Raw(AtanLo[id])) - reduced);
    return negative ? -result : result;
}

floatP MathfloatP::Atan2(floatP y, floatP x)
{
    const auto piLow = Raw(0xB3BBBD2Eu);
    if (x.IsNaN() || y.IsNaN())
        return x + y;
    if (Bits(x) == 0x3F800000u)
        return Atan(y);

    // Bit 0 is the sign of y and bit 1 the sign of x; signed zeros count, so y = 0 with x = -0
    // gives Pi.
    auto quadrant = (SignBit(y) ? 1 : 0) + (SignBit(x) ? 2 : 0);
    auto ix = Magnitude(x);
    auto iy = Magnitude(y);
    if (iy == 0)
    {
        switch (quadrant)
        {
        case 0:
        case 1: return y;
        case 2: return Pi;
        default: return -Pi;
        }
    }
    if (ix == 0x7F800000u)
    {
        if (iy == 0x7F800000u)
        {
            switch (quadrant)
            {
            case 0: return PiOver4;
            case 1: return -PiOver4;
            case 2: return ThreePiOver4;
            default: return -ThreePiOver4;
            }
        }
        switch (quadrant)
        {
        case 0: return floatP::Zero();
        case 1: return -floatP::Zero();
        case 2: return Pi;
        default: return -Pi;
        }
    }
    // 0x0D000000 is 26 steps of the exponent field, so here y exceeds x by a factor of more than
    // 2^26 and the angle is a right one.
    if (ix == 0 || iy == 0x7F800000u || ix + 0x0D000000u < iy)
        return SignBit(y) ? -PiOver2 : PiOver2;

    // A tiny ratio may be dropped only for negative x, where it vanishes beside Pi; for positive x
    // it is the answer itself.
    auto z = SignBit(x) && iy + 0x0D000000u < ix ? floatP::Zero() : Atan(Abs(y / x));
    switch (quadrant)
    {
    case 0: return z;
    case 1: return -z;
    // piLow corrects the rounding of Pi. For y = 1, x = -1, z is Pi/4 and the result 3 Pi/4.
    case 2: return Pi - (z - piLow);
    default: return (z - piLow) - Pi;
    }
}

} // namespace Tavrik::DataExtensions
