#pragma once

#include "framework/data/floatP.h"

#include <cstdint>

namespace Tavrik::DataExtensions {

// The maths library over floatP: clamping and interpolation, rounding, remainders, roots, exponentials,
// logarithms, powers and trigonometry. Every step is one of floatP's own operators, applied in a fixed
// order and grouping, so that each result is one bit pattern on every device; that is also why results
// may differ in the last bits from the hardware's. Nothing here throws: an argument outside a
// function's domain gives the canonical NaN unless a function says it returns the argument.
class MathfloatP final
{
public:
    MathfloatP() = delete;

    // A NaN keeps its sign; any other value loses it.
    static floatP Abs(floatP f);
    // A NaN in either position is returned; of two equal values the second.
    static floatP Max(floatP val1, floatP val2);
    static floatP Min(floatP val1, floatP val2);
    static floatP Clamp(floatP value, floatP min, floatP max);
    static floatP Clamp01(floatP value);

    static floatP Lerp(floatP a, floatP b, floatP t);
    static floatP LerpUnclamped(floatP a, floatP b, floatP t);
    static floatP SmoothStep(floatP from, floatP to, floatP t);
    static floatP InverseLerp(floatP a, floatP b, floatP value);
    static floatP MoveTowards(floatP current, floatP target, floatP maxDelta);
    // 1 for -0 too, and -1 for a NaN.
    static int Sign(floatP f);
    static floatP Repeat(floatP t, floatP length);
    static floatP PingPong(floatP t, floatP length);

    // Angles in degrees; the difference lies in (-180, 180].
    static floatP DeltaAngle(floatP current, floatP target);
    static floatP LerpAngle(floatP a, floatP b, floatP t);
    static floatP MoveTowardsAngle(floatP current, floatP target, floatP maxDelta);

    // Equal within a relative tolerance of 1e-6, or within eight of the smallest subnormal.
    static bool Approximately(floatP a, floatP b);

    // Returns the quotient rounded to nearest, ties to even, and stores it with the remainder that goes
    // with it. Both pointers are required.
    static int DivRem(floatP x, floatP y, floatP* remainder, int* quotient);
    // The remainder of x / y with the quotient rounded to nearest.
    static floatP IEEERemainder(floatP x, floatP y);
    // The remainder with the quotient truncated: it has the sign of x, and an exact multiple gives +0.
    static floatP Mod(floatP x, floatP y);

    // Infinities and NaNs come back unchanged. Round takes halves away from zero.
    static floatP Round(floatP x);
    static floatP Floor(floatP x);
    static floatP Ceil(floatP x);
    static floatP Truncate(floatP x);

    // Correctly rounded.
    static floatP Sqrt(floatP f);
    // Without scaling: a square that overflows gives +infinity.
    static floatP Hypothenuse(floatP x, floatP y);
    static floatP Exp(floatP x);
    // x * 2^n.
    static floatP ScaleB(floatP x, int n);
    static floatP Pow(floatP x, floatP y);
    static floatP Pow2(floatP f);
    static floatP Log(floatP x);
    static floatP Log(floatP x, floatP newBase);
    static floatP Log2(floatP x);
    static floatP Log10(floatP x);

    // Radians. The sine is a rational approximation, within about 1e-3 of the true value.
    static floatP Sin(floatP x);
    static floatP Cos(floatP x);
    static floatP Tan(floatP x);
    static floatP Acos(floatP x);
    static floatP Asin(floatP x);
    static floatP Atan(floatP x);
    static floatP Atan2(floatP y, floatP x);

    // How many representable values lie between the two; the largest 64-bit value when either is not
    // finite and the two differ.
    static std::int64_t RawDistance(floatP f1, floatP f2);
};

} // namespace Tavrik::DataExtensions
