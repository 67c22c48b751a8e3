// The maths over floatP of roots, exponentials, logarithms and powers.

#include "framework/data/MathfloatP.h"

#include "framework/data/MathfloatPBits.h"

namespace Tavrik::DataExtensions {

using namespace MathfloatPBits;

floatP MathfloatP::Sqrt(floatP f)
{
    if (ExponentField(f) == 255)
        return f.IsPositiveInfinity() ? f : floatP::NaN();
    // As a signed number the pattern is 0 or below for +0 and for whatever has the sign bit set; a
    // zero comes back as it is.
    if (SignedBits(f) <= 0)
        return f.IsZero() ? f : floatP::NaN();

    auto [significand, field] = Decompose(f);
    std::int32_t m = field - 127;
    std::int64_t ix = significand;
    // An odd exponent gives one factor of two to the significand so that the rest halves exactly:
    // 8 = 2 * 2^2, whose root is sqrt(2) * 2^1.
    if ((m & 1) != 0)
        ix *= 2;
    m >>= 1;

    ix *= 2;
    std::int64_t q = 0;
    std::int64_t s = 0;
    // Finds the root one bit per pass, highest first. q is the root so far, s is twice q, and ix
    // is the remainder, doubled each pass in place of shifting s down. The 25 passes give 24
    // result bits and one rounding bit.
    for (std::int64_t r = 0x1000000; r != 0; r >>= 1)
    {
        auto t = s + r;
        if (t <= ix)
        {
            s = t + r;
            ix -= t;
            q += r;
        }
        ix *= 2;
    }
    // A remainder means the root is inexact, so a set rounding bit rounds up. An exact tie cannot
    // occur: a root needing 25 bits would have a square too long for the input.
    if (ix != 0)
        q += q & 1;
    // The root's leading bit sits at bit 23 and adds one to the exponent field, so the constant
    // added is one exponent step below the pattern of 1.0.
    return Raw(static_cast<std::uint32_t>(q >> 1) + 0x3F000000u + (static_cast<std::uint32_t>(m) << 23));
}

floatP MathfloatP::Hypothenuse(floatP x, floatP y)
{
    return Sqrt((x * x) + (y * y));
}

floatP MathfloatP::Exp(floatP x)
{
    auto hx = Magnitude(x);
    auto negative = SignBit(x);
    // One magnitude test keeps ordinary arguments away from the NaN, overflow and underflow
    // checks; values between the limits carry on below.
    if (hx >= 0x42AEAC50u)
    {
        if (x.IsNaN())
            return x;
        if (!negative && hx >= 0x42B17218u)
            return x * Raw(0x7F000000u);
        if (negative && hx >= 0x42CFF1B5u)
            return floatP::Zero();
    }

    int k = 0;
    auto hi = x;
    auto lo = floatP::Zero();
    // Writes x as k * ln 2 + r with a small r, so that e^x = e^r * 2^k. For x = 10, k is 14 and r
    // about 0.296.
    if (hx > 0x3EB17218u)
    {
        if (hx <= 0x3F851592u)
            k = negative ? -1 : 1;
        else
            k = static_cast<std::int32_t>((Raw(0x3FB8AA3Bu) * x) + (negative ? -Half : Half));
        floatP scale(k);
        // ln 2 is split in two: the high part ends in zero bits so that its product with k is
        // exact, and lo carries the remainder into the final sum.
        hi = x - (scale * Raw(0x3F317200u));
        lo = scale * Raw(0x35BFBE8Eu);
        x = hi - lo;
    }
    else if (hx <= 0x39000000u)
        return floatP::One() + x;

    auto xx = x * x;
    auto c = x - (xx * (Raw(0x3E2AAA8Fu) + (xx * Raw(0xBB355215u))));
    auto y = floatP::One() + ((((x * c) / (floatP(2) - c)) - lo) + hi);
    return k == 0 ? y : ScaleB(y, k);
}

floatP MathfloatP::Log(floatP x)
{
    int k = 0;
    // The signed comparison also catches zeros, subnormals and patterns with the sign bit set,
    // including such NaNs.
    if (SignedBits(x) < 0x00800000)
    {
        if (x.IsZero())
            return floatP::NegativeInfinity();
        if (SignBit(x))
            return floatP::NaN();
        // Scales a subnormal up by 2^25 to make it normal; k starts at -25 to cancel that.
        x = x * Raw(0x4C000000u);
        k = -25;
    }
    else if (Bits(x) > 0x7F7FFFFFu)
        return x;
    else if (Bits(x) == 0x3F800000u)
        return floatP::Zero();

    // The offset moves the exponent boundary so that the reduced value lies between about 0.707
    // and 1.414. For x = 1.5, k becomes 1 and the value 0.75, so f is -0.25.
    auto ix = Bits(x) + 0x004AFB0Du;
    k += static_cast<int>(ix >> 23) - 127;
    auto f = Raw((ix & 0x7FFFFFu) + 0x3F3504F3u) - floatP::One();

    auto s = f / (floatP(2) + f);
    auto z = s * s;
    auto w = z * z;
    auto t1 = w * (Raw(0x3ECCCE13u) + (w * Raw(0x3E789E26u)));
    auto t2 = z * (Raw(0x3F2AAAAAu) + (w * Raw(0x3E91E9EEu)));
    auto r = t2 + t1;
    auto hfsq = (Half * f) * f;
    floatP dk(k);
    return ((((s * (hfsq + r)) + (dk * Raw(0x3717F7D1u))) - hfsq) + f) + (dk * Raw(0x3F317180u));
}

floatP MathfloatP::Log(floatP x, floatP newBase)
{
    if (x.IsNaN())
        return x;
    if (newBase.IsNaN())
        return newBase;
    // Base 1 has logarithm 0 and would be a divisor of zero. Bases 0 and +infinity are let through
    // only for x = 1, where the quotient is zero.
    if (newBase == floatP::One())
        return floatP::NaN();
    if (x != floatP::One() && (newBase == floatP::Zero() || newBase.IsPositiveInfinity()))
        return floatP::NaN();
    return Log(x) / Log(newBase);
}

floatP MathfloatP::Log2(floatP x)
{
    return Log(x, floatP(2));
}

floatP MathfloatP::Log10(floatP x)
{
    return Log(x, floatP(10));
}

namespace {

// log2 of |x| as a high part with 12 low bits clear and a low part, for x far from 1.
void Log2Parts(floatP ax, std::uint32_t ix, floatP* t1, floatP* t2)
{
    int n = 0;
    if (ix < 0x00800000u)
    {
        ax = ax * Raw(0x4B800000u);
        n -= 24;
        ix = Bits(ax);
    }
    n += static_cast<int>(ix >> 23) - 127;
    auto j = ix & 0x7FFFFFu;
    ix = j | 0x3F800000u;
    int k;
    // Picks the nearer reference point, 1 or 1.5, to keep s small. A significand near 2 is halved
    // instead and n raised: 1.9 becomes 0.95 against 1.
    if (j <= 0x1CC471u)
        k = 0;
    else if (j < 0x5DB3D7u)
        k = 1;
    else
    {
        k = 0;
        ++n;
        ix -= 0x00800000u;
    }
    ax = Raw(ix);

    auto bp = k == 0 ? floatP::One() : Raw(0x3FC00000u);
    auto dpHigh = k == 0 ? floatP::Zero() : Raw(0x3F15C000u);
    auto dpLow = k == 0 ? floatP::Zero() : Raw(0x35D1CFDCu);

    auto u = ax - bp;
    auto v = floatP::One() / (ax + bp);
    auto s = u * v;
    // Clearing 12 bits leaves factors short enough for sHigh * tHigh to be exact; sLow then
    // recovers what was cut from s.
    auto sHigh = ClearLow12(s);
    // Builds a shortened ax + bp directly from the bits: ax = 1 with k = 0 gives 2, and ax = 1.5
    // with k = 1 gives 3.
    auto tHigh = Raw((((ix >> 1) & 0xFFFFF000u) | 0x20000000u) + 0x00400000u + (static_cast<std::uint32_t>(k) << 21));
    auto tLow = ax - (tHigh - bp);
    auto sLow = v * ((u - (sHigh * tHigh)) - (sHigh * tLow));

    auto s2 = s * s;
    auto r =
        (s2 * s2) * (Raw(0x3F19999Au) +
                     (s2 * (Raw(0x3EDB6DB7u) +
                            (s2 * (Raw(0x3EAAAAABu) +
                                   (s2 * (Raw(0x3E8BA305u) + (s2 * (Raw(0x3E6C3255u) + (s2 * Raw(0x3E53F142u)))))))))));
    r = r + (sLow * (sHigh + s));
    s2 = sHigh * sHigh;
    tHigh = ClearLow12((floatP(3) + s2) + r);
    tLow = r - ((tHigh - floatP(3)) - s2);

    u = sHigh * tHigh;
    v = (sLow * tHigh) + (tLow * s);
    auto pHigh = ClearLow12(u + v);
    auto pLow = v - (pHigh - u);
    auto zHigh = Raw(0x3F764000u) * pHigh;
    auto zLow = ((Raw(0xB8F623C6u) * pHigh) + (pLow * Raw(0x3F76384Fu))) + dpLow;

    // The high part is summed from the small terms up to n and cut; t2 then subtracts the terms in
    // reverse order to keep what the cut lost. Regrouping either sum would lose those bits.
    floatP t(n);
    *t1 = ClearLow12(((zHigh + zLow) + dpHigh) + t);
    *t2 = zLow - (((*t1 - t) - dpHigh) - zHigh);
}

} // namespace

floatP MathfloatP::Pow(floatP x, floatP y)
{
    auto hx = SignedBits(x);
    auto hy = SignedBits(y);
    auto ix = Magnitude(x);
    auto iy = Magnitude(y);
    const auto huge = Raw(0x7149F2CAu);
    const auto tiny = Raw(0x0DA24260u);

    // Must precede the NaN test, so that NaN to the power 0 and 1 to the power NaN both give 1.
    if (iy == 0 || Bits(x) == 0x3F800000u)
        return floatP::One();
    if (ix > 0x7F800000u || iy > 0x7F800000u)
        return floatP::NaN();

    // 0 when y is no integer, 1 when odd, 2 when even; needed for negative x only.
    int yIsInteger = 0;
    if (hx < 0)
    {
        // From 2^24 upwards every float is an even integer. Below that, the fraction bits are
        // shifted out and back to see whether any were set: y = 3 survives with a low bit of 1 and
        // is odd, while 2.5 does not survive.
        if (iy >= 0x4B800000u)
            yIsInteger = 2;
        else if (iy >= 0x3F800000u)
        {
            auto k = static_cast<int>(iy >> 23) - 127;
            auto j = iy >> (23 - k);
            if ((j << (23 - k)) == iy)
                yIsInteger = 2 - static_cast<int>(j & 1u);
        }
    }

    if (iy == 0x3F800000u)
        return hy >= 0 ? x : floatP::One() / x;
    if (iy == 0x7F800000u)
    {
        if (ix == 0x3F800000u)
            return floatP::One();
        if (ix > 0x3F800000u)
            return hy >= 0 ? y : floatP::Zero();
        return hy >= 0 ? floatP::Zero() : floatP::PositiveInfinity();
    }
    if (Bits(y) == 0x3F000000u && hx >= 0)
        return Sqrt(x);
    if (Bits(y) == 0x40000000u)
        return x * x;

    auto ax = Abs(x);
    if (ix == 0x7F800000u || ix == 0 || ix == 0x3F800000u)
    {
        auto z = ax;
        if (hy < 0)
            z = floatP::One() / z;
        if (hx < 0)
        {
            // -1 to a non-integer power becomes 0 / 0, a NaN. An odd power keeps the sign, so -0
            // to the power -3 gives -infinity.
            if (ix == 0x3F800000u && yIsInteger == 0)
                z = (z - z) / (z - z);
            else if (yIsInteger == 1)
                z = -z;
        }
        return z;
    }

    // From here the work is on |x|, and the sign is multiplied back in at each return.
    auto sign = floatP::One();
    if (hx < 0)
    {
        if (yIsInteger == 0)
            return floatP::NaN();
        if (yIsInteger == 1)
            sign = floatP::MinusOne();
    }

    floatP t1;
    floatP t2;
    if (iy > 0x4D000000u)
    {
        // With so large a y, an x not next to 1 must overflow or vanish; huge * huge gives
        // infinity and tiny * tiny zero, with the sign kept.
        if (ix < 0x3F7FFFF8u)
            return hy < 0 ? (sign * huge) * huge : (sign * tiny) * tiny;
        if (ix > 0x3F800007u)
            return hy > 0 ? (sign * huge) * huge : (sign * tiny) * tiny;
        // Next to 1 a short series in t is enough for the logarithm, again delivered as a cut high
        // part and a low part.
        auto t = ax - floatP::One();
        auto w = (t * t) * (Half - (t * (Raw(0x3EAAAAABu) - (t * Raw(0x3E800000u)))));
        auto u = Raw(0x3FB8AA00u) * t;
        auto v = (t * Raw(0x36ECA570u)) - (w * Raw(0x3FB8AA3Bu));
        t1 = ClearLow12(u + v);
        t2 = v - (t1 - u);
    }
    else
        Log2Parts(ax, ix, &t1, &t2);

    // y is cut like t1 so that y1 * t1 is exact; pLow collects the other products. Together they
    // are y * log2|x|, the exponent of the result.
    auto y1 = ClearLow12(y);
    auto pLow = ((y - y1) * t1) + (y * t2);
    auto pHigh = y1 * t1;
    auto z = pLow + pHigh;
    auto j = SignedBits(z);

    if (j > 0x43000000)
        return (sign * huge) * huge;
    // At exactly 128 the rounded sum cannot tell whether the result overflows, so the part lost in
    // rounding decides. The test at -150 does the same for underflow.
    if (j == 0x43000000)
    {
        if ((pLow + Raw(0x3338AA3Cu)) > (z - pHigh))
            return (sign * huge) * huge;
    }
    else if ((static_cast<std::uint32_t>(j) & 0x7FFFFFFFu) > 0x43160000u)
        return (sign * tiny) * tiny;
    else if (static_cast<std::uint32_t>(j) == 0xC3160000u)
    {
        if (pLow <= (z - pHigh))
            return (sign * tiny) * tiny;
    }

    auto i = static_cast<std::uint32_t>(j) & 0x7FFFFFFFu;
    int n = 0;
    // Splits the exponent into a nearest integer n and a fraction: 3.3 plus a half is cut to 3,
    // leaving about 0.3 in pHigh. Exponents of at most a half in magnitude keep n = 0.
    if (i > 0x3F000000u)
    {
        auto k = static_cast<int>(i >> 23) - 127;
        auto m = static_cast<std::uint32_t>(j) + ShiftRight(0x00800000u, k + 1);
        k = static_cast<int>((m & 0x7FFFFFFFu) >> 23) - 127;
        auto t = Raw(m & ~ShiftRight(0x007FFFFFu, k));
        n = static_cast<int>(ShiftRight((m & 0x007FFFFFu) | 0x00800000u, 23 - k));
        if (j < 0)
            n = -n;
        pHigh = pHigh - t;
    }

    // Recomputed because pHigh may have lost its integer part. The low bits are cleared so that
    // the product with the high part of ln 2 is exact, and v takes up the remainder.
    auto t = Raw(Bits(pLow + pHigh) & 0xFFFF8000u);
    auto u = t * Raw(0x3F317200u);
    auto v = ((pLow - (t - pHigh)) * Raw(0x3F317218u)) + (t * Raw(0x35BFBE8Cu));
    z = u + v;
    auto w = v - (z - u);
    t = z * z;
    auto polynomial =
        z -
        (t * (Raw(0x3E2AAAABu) +
              (t * (Raw(0xBB360B61u) + (t * (Raw(0x388AB355u) + (t * (Raw(0xB5DDEA0Eu) + (t * Raw(0x3331BB4Cu))))))))));
    auto r = ((z * polynomial) / (polynomial - floatP(2))) - (w + (z * w));
    z = floatP::One() - (r - z);

    // Adds n straight to the exponent field; a negative n wraps and so subtracts. A field that
    // ends at 0 or below means a result under the normal range, which ScaleB has to produce
    // instead.
    auto scaled = Bits(z) + ShiftLeft(static_cast<std::uint32_t>(n), 23);
    if ((static_cast<std::int32_t>(scaled) >> 23) <= 0)
        z = ScaleB(z, n);
    else
        z = Raw(scaled);
    return sign * z;
}

floatP MathfloatP::Pow2(floatP f)
{
    // This is f squared, not 2 to the power f; Pow answers an exponent of 2 with a plain
    // multiplication.
    return Pow(f, floatP(2));
}

} // namespace Tavrik::DataExtensions
