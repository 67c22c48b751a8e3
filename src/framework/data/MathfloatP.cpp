// The maths over floatP that clamps, interpolates, moves towards, wraps angles and compares.

#include "framework/data/MathfloatP.h"

#include "framework/data/MathfloatPBits.h"

#include <limits>

namespace Tavrik::DataExtensions {

using namespace MathfloatPBits;

floatP MathfloatP::Abs(floatP f)
{
    // A NaN leaves before the mask, which would clear its sign bit.
    if (f.IsNaN())
        return f;
    return Raw(Magnitude(f));
}

floatP MathfloatP::Max(floatP val1, floatP val2)
{
    // A NaN val1 needs its own test because comparisons with it are false; a NaN val2 fails both
    // tests and is returned by the last line.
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
    // A NaN value fails both comparisons and comes back unchanged.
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
    // Equal ends would divide by zero, so they give 0 whatever value is.
    if (a == b)
        return floatP::Zero();
    return Clamp01((value - a) / (b - a));
}

floatP MathfloatP::MoveTowards(floatP current, floatP target, floatP maxDelta)
{
    // Snapping to the target within one step prevents overshoot. A negative maxDelta never passes
    // this test and moves current away from the target.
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
    // Floor carries negative t upwards: -30 with length 360 gives -30 + 360 = 330. The clamp
    // catches a result that rounding pushed just outside the range.
    return Clamp(t - (Floor(t / length) * length), floatP::Zero(), length);
}

floatP MathfloatP::PingPong(floatP t, floatP length)
{
    // Folds a sawtooth of twice the length into a triangle: t = 5 with length 3 repeats to 5, then
    // gives 3 - |5 - 3| = 1.
    auto repeated = Repeat(t, length * floatP(2));
    return length - Abs(repeated - length);
}

floatP MathfloatP::DeltaAngle(floatP current, floatP target)
{
    // From 10 to 350 the repeat gives 340, which is over 180 and becomes -20, the shorter way
    // round.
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
    // The result is not wrapped: 350 towards 10 by at most 15 aims at 370 and gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

bool MathfloatP::Approximately(floatP a, floatP b)
{
    // The fixed floor keeps the tolerance above zero, so the strict comparison still holds for two
    // zeros.
    auto tolerance = Max(Raw(0x358637BDu) * Max(Abs(a), Abs(b)), floatP::Epsilon() * floatP(8));
    return Abs(b - a) < tolerance;
}

std::int64_t MathfloatP::RawDistance(floatP f1, floatP f2)
{
    if (!f1.IsFinite() || !f2.IsFinite())
        return f1.Equals(f2) ? 0 : std::numeric_limits<std::int64_t>::max();
    // Places the bit patterns on one number line, with both zeros at 0 and neighbours 1 apart. The
    // keys are 64-bit because the distance between values of opposite sign can exceed 32 signed
    // bits.
    auto key = [](floatP f) -> std::int64_t {
        if (SignBit(f))
            return -static_cast<std::int64_t>(Magnitude(f));
        return static_cast<std::int64_t>(Bits(f));
    };
    auto difference = key(f1) - key(f2);
    return difference < 0 ? -difference : difference;
}

} // namespace Tavrik::DataExtensions
