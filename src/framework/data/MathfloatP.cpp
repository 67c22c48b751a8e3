#include "framework/data/MathfloatP.h"

#include <array>
#include <limits>

namespace Tavrik::DataExtensions {
namespace {

constexpr floatP Raw(std::uint32_t bits)
{
    return floatP::FromRaw(bits);
}

std::uint32_t Bits(floatP f)
{
    return f.RawValue();
}

std::int32_t SignedBits(floatP f)
{
    return static_cast<std::int32_t>(f.RawValue());
}

std::uint32_t Magnitude(floatP f)
{
    return f.RawValue() & 0x7FFFFFFFu;
}

std::uint32_t ExponentField(floatP f)
{
    return (f.RawValue() >> 23) & 0xFFu;
}

bool SignBit(floatP f)
{
    return (f.RawValue() & 0x80000000u) != 0;
}

floatP ClearLow12(floatP f)
{
    return Raw(f.RawValue() & 0xFFFFF000u);
}

// Shift counts wrap at 32, as the word size does.
std::uint32_t ShiftLeft(std::uint32_t value, int count)
{
    return value << (static_cast<unsigned>(count) & 31u);
}

std::uint32_t ShiftRight(std::uint32_t value, int count)
{
    return value >> (static_cast<unsigned>(count) & 31u);
}

constexpr std::uint32_t RawPi = 0x40490FDBu;
constexpr std::uint32_t RawPiOver2 = 0x3FC90FDBu;
constexpr std::uint32_t RawPiOver4 = 0x3F490FDBu;
constexpr std::uint32_t Raw2Pi = 0x40C90FDBu;
constexpr std::uint32_t Raw3PiOver4 = 0x4016CBE4u;
constexpr floatP Pi = Raw(RawPi);
constexpr floatP PiOver2 = Raw(RawPiOver2);
constexpr floatP PiOver4 = Raw(RawPiOver4);
constexpr floatP TwoPi = Raw(Raw2Pi);
constexpr floatP ThreePiOver4 = Raw(Raw3PiOver4);
constexpr floatP Half = Raw(0x3F000000u);
constexpr floatP TwoToMinus120 = Raw(0x03800000u);

constexpr std::array<std::uint32_t, 4> AtanHi = {0x3EED6338u, 0x3F490FDAu, 0x3F7B985Eu, 0x3FC90FDAu};
constexpr std::array<std::uint32_t, 4> AtanLo = {0x31AC3769u, 0x33222168u, 0x33140FB4u, 0x33A22168u};
constexpr std::array<std::uint32_t, 5> AtanCoefficients = {0x3EAAAAA9u, 0xBE4CCA98u, 0x3E11F50Du, 0xBDDA1247u,
                                                           0x3D7CAC25u};

// A significand with bit 23 set and its exponent field; a subnormal is shifted up and given an
// exponent of 0 or below, so that the value is unchanged.
struct Parts
{
    std::uint32_t Significand;
    std::int32_t Exponent;
};

Parts Decompose(floatP f)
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

floatP Rebuild(std::uint32_t significand, std::int32_t exponent)
{
    if (exponent > 0)
        return Raw((significand - 0x800000u) | (static_cast<std::uint32_t>(exponent) << 23));
    return Raw(significand >> (1 - exponent));
}

bool IsOutsideRemainderDomain(floatP x, floatP y)
{
    return y.IsZero() || y.IsNaN() || x.IsInfinity() || x.IsNaN();
}

floatP WithSignOf(floatP value, floatP signSource)
{
    return Raw(Bits(value) | (Bits(signSource) & 0x80000000u));
}

} // namespace

floatP MathfloatP::Abs(floatP f)
{
    if (f.IsNaN())
        return f;
    return Raw(Magnitude(f));
}

floatP MathfloatP::Max(floatP val1, floatP val2)
{
    if (val1 > val2 || val1.IsNaN())
        return val1;
    return val2;
}

floatP MathfloatP::Min(floatP val1, floatP val2)
{
    if (val1 < val2 || val1.IsNaN())
        return val1;
    return val2;
}

floatP MathfloatP::Clamp(floatP value, floatP min, floatP max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

floatP MathfloatP::Clamp01(floatP value)
{
    return Clamp(value, floatP::Zero(), floatP::One());
}

floatP MathfloatP::Lerp(floatP a, floatP b, floatP t)
{
    return a + ((b - a) * Clamp01(t));
}

floatP MathfloatP::LerpUnclamped(floatP a, floatP b, floatP t)
{
    return a + ((b - a) * t);
}

floatP MathfloatP::SmoothStep(floatP from, floatP to, floatP t)
{
    auto clamped = Clamp01(t);
    auto s = (((floatP(-2) * clamped) * clamped) * clamped) + ((floatP(3) * clamped) * clamped);
    return (to * s) + (from * (floatP::One() - s));
}

floatP MathfloatP::InverseLerp(floatP a, floatP b, floatP value)
{
    if (a == b)
        return floatP::Zero();
    return Clamp01((value - a) / (b - a));
}

floatP MathfloatP::MoveTowards(floatP current, floatP target, floatP maxDelta)
{
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + (floatP(Sign(target - current)) * maxDelta);
}

int MathfloatP::Sign(floatP f)
{
    return f >= floatP::Zero() ? 1 : -1;
}

floatP MathfloatP::Repeat(floatP t, floatP length)
{
    return Clamp(t - (Floor(t / length) * length), floatP::Zero(), length);
}

floatP MathfloatP::PingPong(floatP t, floatP length)
{
    auto repeated = Repeat(t, length * floatP(2));
    return length - Abs(repeated - length);
}

floatP MathfloatP::DeltaAngle(floatP current, floatP target)
{
    auto delta = Repeat(target - current, floatP(360));
    if (delta > floatP(180))
        delta = delta + floatP(-360);
    return delta;
}

floatP MathfloatP::LerpAngle(floatP a, floatP b, floatP t)
{
    return a + (DeltaAngle(a, b) * Clamp01(t));
}

floatP MathfloatP::MoveTowardsAngle(floatP current, floatP target, floatP maxDelta)
{
    auto delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool MathfloatP::Approximately(floatP a, floatP b)
{
    auto tolerance = Max(Raw(0x358637BDu) * Max(Abs(a), Abs(b)), floatP::Epsilon() * floatP(8));
    return Abs(b - a) < tolerance;
}

std::int64_t MathfloatP::RawDistance(floatP f1, floatP f2)
{
    if (!f1.IsFinite() || !f2.IsFinite())
        return f1.Equals(f2) ? 0 : std::numeric_limits<std::int64_t>::max();
    auto key = [](floatP f) -> std::int64_t {
        if (SignBit(f))
            return -static_cast<std::int64_t>(Magnitude(f));
        return static_cast<std::int64_t>(Bits(f));
    };
    auto difference = key(f1) - key(f2);
    return difference < 0 ? -difference : difference;
}

floatP MathfloatP::Floor(floatP x)
{
    auto field = static_cast<std::int32_t>(ExponentField(x));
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
    while (mx < 0x800000u)
    {
        mx <<= 1;
        --ex;
    }
    return WithSignOf(Rebuild(mx, ex), x);
}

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
    if (ex == ey || (ex + 1 == ey && (twice > divisor || (twice == divisor && (q & 1u) != 0))))
    {
        r = r - divisor;
        ++q;
    }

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
    return x * Raw(static_cast<std::uint32_t>(127 + n) << 23);
}

floatP MathfloatP::Sqrt(floatP f)
{
    if (ExponentField(f) == 255)
        return f.IsPositiveInfinity() ? f : floatP::NaN();
    if (SignedBits(f) <= 0)
        return f.IsZero() ? f : floatP::NaN();

    auto [significand, field] = Decompose(f);
    std::int32_t m = field - 127;
    std::int64_t ix = significand;
    if ((m & 1) != 0)
        ix *= 2;
    m >>= 1;

    ix *= 2;
    std::int64_t q = 0;
    std::int64_t s = 0;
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
    if (ix != 0)
        q += q & 1;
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
    if (hx > 0x3EB17218u)
    {
        if (hx <= 0x3F851592u)
            k = negative ? -1 : 1;
        else
            k = static_cast<std::int32_t>((Raw(0x3FB8AA3Bu) * x) + (negative ? -Half : Half));
        floatP scale(k);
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
    if (SignedBits(x) < 0x00800000)
    {
        if (x.IsZero())
            return floatP::NegativeInfinity();
        if (SignBit(x))
            return floatP::NaN();
        x = x * Raw(0x4C000000u);
        k = -25;
    }
    else if (Bits(x) > 0x7F7FFFFFu)
        return x;
    else if (Bits(x) == 0x3F800000u)
        return floatP::Zero();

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
    auto sHigh = ClearLow12(s);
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

    if (iy == 0 || Bits(x) == 0x3F800000u)
        return floatP::One();
    if (ix > 0x7F800000u || iy > 0x7F800000u)
        return floatP::NaN();

    // 0 when y is no integer, 1 when odd, 2 when even; needed for negative x only.
    int yIsInteger = 0;
    if (hx < 0)
    {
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
            if (ix == 0x3F800000u && yIsInteger == 0)
                z = (z - z) / (z - z);
            else if (yIsInteger == 1)
                z = -z;
        }
        return z;
    }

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
        if (ix < 0x3F7FFFF8u)
            return hy < 0 ? (sign * huge) * huge : (sign * tiny) * tiny;
        if (ix > 0x3F800007u)
            return hy > 0 ? (sign * huge) * huge : (sign * tiny) * tiny;
        auto t = ax - floatP::One();
        auto w = (t * t) * (Half - (t * (Raw(0x3EAAAAABu) - (t * Raw(0x3E800000u)))));
        auto u = Raw(0x3FB8AA00u) * t;
        auto v = (t * Raw(0x36ECA570u)) - (w * Raw(0x3FB8AA3Bu));
        t1 = ClearLow12(u + v);
        t2 = v - (t1 - u);
    }
    else
        Log2Parts(ax, ix, &t1, &t2);

    auto y1 = ClearLow12(y);
    auto pLow = ((y - y1) * t1) + (y * t2);
    auto pHigh = y1 * t1;
    auto z = pLow + pHigh;
    auto j = SignedBits(z);

    if (j > 0x43000000)
        return (sign * huge) * huge;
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

    auto scaled = Bits(z) + ShiftLeft(static_cast<std::uint32_t>(n), 23);
    if ((static_cast<std::int32_t>(scaled) >> 23) <= 0)
        z = ScaleB(z, n);
    else
        z = Raw(scaled);
    return sign * z;
}

floatP MathfloatP::Pow2(floatP f)
{
    return Pow(f, floatP(2));
}

floatP MathfloatP::Sin(floatP x)
{
    auto r = Mod(x, TwoPi);
    if (SignBit(r))
        r = r + TwoPi;
    auto flip = r > Pi;
    if (flip)
        r = TwoPi - r;
    auto p = Pi - r;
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

floatP MathfloatP::Acos(floatP x)
{
    const auto pio2High = Raw(0x3FC90FDAu);
    const auto pio2Low = Raw(0x33A22168u);
    auto rational = [](floatP z) {
        return (z * (Raw(0x3E2AAA75u) + (z * (Raw(0xBD2F13BAu) + (z * Raw(0xBC0DD36Bu)))))) /
               (floatP::One() + (z * Raw(0xBF34E5AEu)));
    };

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
        auto z = (floatP::One() + x) * Half;
        auto s = Sqrt(z);
        auto w = (rational(z) * s) - pio2Low;
        return floatP(2) * (pio2High - (s + w));
    }
    auto z = (floatP::One() - x) * Half;
    auto s = Sqrt(z);
    auto df = ClearLow12(s);
    auto c = (z - (df * df)) / (s + df);
    auto w = (rational(z) * s) + c;
    return floatP(2) * (df + w);
}

floatP MathfloatP::Asin(floatP x)
{
    return PiOver2 - Acos(x);
}

floatP MathfloatP::Atan(floatP x)
{
    auto negative = SignBit(x);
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
        if (ExponentField(x) < 115)
            return x;
    }
    else
    {
        auto a = Abs(x);
        if (magnitude < 0x3F300000u)
        {
            id = 0;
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
    if (ix == 0 || iy == 0x7F800000u || ix + 0x0D000000u < iy)
        return SignBit(y) ? -PiOver2 : PiOver2;

    auto z = SignBit(x) && iy + 0x0D000000u < ix ? floatP::Zero() : Atan(Abs(y / x));
    switch (quadrant)
    {
    case 0: return z;
    case 1: return -z;
    case 2: return Pi - (z - piLow);
    default: return (z - piLow) - Pi;
    }
}

} // namespace Tavrik::DataExtensions
