// The maths over floatP that rounds to whole numbers, takes remainders and scales by powers of two.

#include "framework/data/MathfloatP.h"

#include "framework/data/MathfloatPBits.h"

namespace Tavrik::DataExtensions {

using namespace MathfloatPBits;

// Works on the bit pattern: the fraction bits are cleared, after a negative number's magnitude has
// been pushed up to the next whole one.
floatP MathfloatP::Floor(floatP x)
{
    auto field = static_cast<std::int32_t>(ExponentField(x));
    // From field 150 on the lowest significand bit is worth at least 1, so x is already whole;
    // infinities and NaN also leave here unchanged.
    if (field > 149)
        return x;
    if (field < 127)
    {
        if (!SignBit(x))
            return floatP::Zero();
        return x.IsZero() ? x : floatP::MinusOne();
    }
    auto mask = 0x7FFFFFu >> (field - 127);
    auto bits = Bits(x);
    if ((bits & mask) == 0)
        return x;
    // The carry may run into the exponent and still be right: -3.5 is 0xC0600000, the mask
    // 0x3FFFFF, the sum 0xC09FFFFF, and clearing gives 0xC0800000, which is -4.
    return Raw((SignBit(x) ? bits + mask : bits) & ~mask);
}

floatP MathfloatP::Ceil(floatP x)
{
    auto field = static_cast<std::int32_t>(ExponentField(x));
    if (field > 149)
        return x;
    if (field < 127)
    {
        if (SignBit(x))
            return -floatP::Zero();
        return x.IsZero() ? x : floatP::One();
    }
    auto mask = 0x7FFFFFu >> (field - 127);
    auto bits = Bits(x);
    if ((bits & mask) == 0)
        return x;
    return Raw((SignBit(x) ? bits : bits + mask) & ~mask);
}

floatP MathfloatP::Truncate(floatP x)
{
    auto field = static_cast<std::int32_t>(ExponentField(x));
    if (field > 149)
        return x;
    // Below 1 all but the sign is cleared, giving a zero of x's sign. Otherwise the count runs
    // from 137 to 159, beyond what a plain >> may take; modulo 32 it is 9 to 31, which leaves just
    // the fraction bits set.
    auto mask = field < 127 ? 0x7FFFFFFFu : ShiftRight(0xFFFFFFFFu, field + 10);
    auto bits = Bits(x);
    if ((bits & mask) == 0)
        return x;
    return Raw(bits & ~mask);
}

floatP MathfloatP::Round(floatP x)
{
    auto field = static_cast<std::int32_t>(ExponentField(x));
    if (field > 149)
        return x;
    if (field < 126)
        return floatP::Zero();
    auto a = Abs(x);
    // Adding 2^23 leaves no room for a fraction, so the sum rounds to a whole number, ties to
    // even, and y ends up as the rounding error. A tie that went down is moved up, so halves go
    // away from zero: for 2.5, y is -0.5, and -0.5 + 2.5 + 1 is 3.
    auto y = ((a + Raw(0x4B000000u)) + Raw(0xCB000000u)) + (-a);
    if (y > Half)
        y = (y + a) + floatP::MinusOne();
    else if (y <= -Half)
        y = (y + a) + floatP::One();
    else
        y = y + a;
    return Raw(Bits(y) + (Bits(x) & 0x80000000u));
}

floatP MathfloatP::Mod(floatP x, floatP y)
{
    if (IsOutsideRemainderDomain(x, y))
        return (x * y) / (x * y);
    auto magnitudeX = Bits(x) << 1;
    auto magnitudeY = Bits(y) << 1;
    if (magnitudeX < magnitudeY)
        return x;
    if (magnitudeX == magnitudeY)
        return floatP::Zero();

    auto [mx, ex] = Decompose(x);
    auto [my, ey] = Decompose(y);
    // Binary long division that keeps only the remainder. For 7 and 3, mx 0xE00000 loses my
    // 0xC00000 and doubles to 0x400000, which no longer holds my; normalised, that is 1.
    while (ex > ey)
    {
        auto difference = static_cast<std::int64_t>(mx) - my;
        if (difference >= 0)
        {
            if (difference == 0)
                return floatP::Zero();
            mx = static_cast<std::uint32_t>(difference);
        }
        mx <<= 1;
        --ex;
    }
    auto difference = static_cast<std::int64_t>(mx) - my;
    if (difference >= 0)
    {
        if (difference == 0)
            return floatP::Zero();
        mx = static_cast<std::uint32_t>(difference);
    }
    // mx is not zero here, as both zero cases have returned; with zero this loop would never end.
    while (mx < 0x800000u)
    {
        mx <<= 1;
        --ex;
    }
    return WithSignOf(Rebuild(mx, ex), x);
}

// Divides as Mod does but collects the quotient bits in q, then rounds to the nearest quotient. It
// works on magnitudes and applies the signs last.
int MathfloatP::DivRem(floatP x, floatP y, floatP* remainder, int* quotient)
{
    if (IsOutsideRemainderDomain(x, y))
    {
        *remainder = (x * y) / (x * y);
        *quotient = 0;
        return 0;
    }
    if (x.IsZero())
    {
        *remainder = x;
        *quotient = 0;
        return 0;
    }

    auto [mx, ex] = Decompose(x);
    auto [my, ey] = Decompose(y);
    std::uint32_t q = 0;
    // With an exponent at least two lower, x is less than half of y, so the nearest quotient is 0.
    if (ex < ey && ex + 1 != ey)
    {
        *remainder = x;
        *quotient = 0;
        return 0;
    }
    if (ex >= ey)
    {
        while (ex > ey)
        {
            auto difference = static_cast<std::int64_t>(mx) - my;
            if (difference >= 0)
            {
                mx = static_cast<std::uint32_t>(difference);
                ++q;
            }
            mx <<= 1;
            q <<= 1;
            --ex;
        }
        auto difference = static_cast<std::int64_t>(mx) - my;
        if (difference >= 0)
        {
            mx = static_cast<std::uint32_t>(difference);
            ++q;
        }
        // Zero has no leading bit to normalise; the low exponent keeps the rounding step below
        // from applying.
        if (mx == 0)
            ex = -30;
        else
        {
            while (mx < 0x800000u)
            {
                mx <<= 1;
                --ex;
            }
        }
    }

    auto r = Rebuild(mx, ex);
    auto divisor = Raw(Magnitude(y));
    auto twice = floatP(2) * r;
    // Rounds to nearest, ties to the even quotient: 7 and 2 reach q = 3, r = 1, a tie with q odd,
    // so r becomes -1 and q 4; 5 and 2 stay at q = 2, r = 1.
    if (ex == ey || (ex + 1 == ey && (twice > divisor || (twice == divisor && (q & 1u) != 0))))
    {
        r = r - divisor;
        ++q;
    }

    // Only the low 31 bits of a long quotient are reported, which fit an int with either sign.
    q &= 0x7FFFFFFFu;
    auto signedQuotient = SignBit(x) != SignBit(y) ? -static_cast<int>(q) : static_cast<int>(q);
    *remainder = SignBit(x) ? -r : r;
    *quotient = signedQuotient;
    return signedQuotient;
}

floatP MathfloatP::IEEERemainder(floatP x, floatP y)
{
    floatP remainder;
    int quotient = 0;
    DivRem(x, y, &remainder, &quotient);
    return remainder;
}

floatP MathfloatP::ScaleB(floatP x, int n)
{
    if (n > 127)
    {
        x = x * Raw(0x7F000000u);
        n -= 127;
        if (n > 127)
        {
            x = x * Raw(0x7F000000u);
            n -= 127;
            if (n > 127)
                n = 127;
        }
    }
    else if (n < -126)
    {
        // Each step scales by 2^-102, not 2^-126, so at least 2^-25 is left for the last
        // multiplication. An intermediate that has already lost bits below 2^-126 then ends as
        // zero anyway, and no result is rounded twice.
        auto scale = Raw(0x00800000u) * Raw(0x4B800000u);
        x = x * scale;
        n += 102;
        if (n < -126)
        {
            x = x * scale;
            n += 102;
            if (n < -126)
                n = -126;
        }
    }
    // n is now within -126 to 127, so the exponent field is 1 to 254, a normal power of two. For n
    // = 200, x was scaled by 2^127 and 2^73 remains.
    return x * Raw(static_cast<std::uint32_t>(127 + n) << 23);
}

} // namespace Tavrik::DataExtensions
