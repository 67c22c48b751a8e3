/*
 * Pins the results of the floatP maths functions to exact bit patterns, so that a change in the
 * last bit fails a test. Tables of cases go through ExpectBits; F makes inputs from ordinary
 * floats, and R from raw bits where a signed zero, a NaN payload or a subnormal is wanted. Sweeps
 * then compare with the standard library within a tolerance, and the square root must match it bit
 * for bit. A table entry records what the function gives, which is not always the float nearest to
 * the true value.
 */
#include "framework/data/MathfloatP.h"

#include "framework/data/FloatBits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Tavrik::DataExtensions::floatP;
using namespace Testing::FloatBits;
using Tavrik::DataExtensions::MathfloatP;

floatP F(float value)
{
    return floatP(value);
}

// Goes back to a hardware float for the comparisons that allow a tolerance or use plain numbers.
float Hw(floatP value)
{
    return static_cast<float>(value);
}

// Halving a float lowers its exponent by one and keeps the fraction, so the two constants differ
// by exactly 0x00800000.
constexpr std::uint32_t Pi = 0x40490FDBu;
constexpr std::uint32_t PiOver2 = 0x3FC90FDBu;

struct Case
{
    const char* Name;
    floatP Result;
    std::uint32_t Expected;
};

// Compares hex text and not floats: as numbers, NaN does not equal itself and -0 equals +0, while
// the text shows every bit.
void ExpectBits(std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.Result), Hex(c.Expected)) << c.Name;
}

TEST(MathfloatP, RootsExponentialsAndLogarithmsGiveTheirBits)
{
    // A NaN passed to Exp or Log comes back with its own bits, but Sqrt turns it into
    // CanonicalNaN, which is also the answer outside a function's domain. ScaleB(2^127, -254)
    // leaves 2^-127. That is below the smallest normal float, 2^-126, so it has to appear as the
    // subnormal 0x00400000.
    ExpectBits({
        {"Sqrt(2)", MathfloatP::Sqrt(F(2)), 0x3FB504F3u},
        {"Sqrt(-0)", MathfloatP::Sqrt(R(MinusZero)), MinusZero},
        {"Sqrt(-1)", MathfloatP::Sqrt(F(-1)), CanonicalNaN},
        {"Sqrt(-inf)", MathfloatP::Sqrt(R(MinusInfinity)), CanonicalNaN},
        {"Sqrt(+inf)", MathfloatP::Sqrt(R(PlusInfinity)), PlusInfinity},
        {"Sqrt(NaN)", MathfloatP::Sqrt(R(0x7FC00001u)), CanonicalNaN},
        {"Hypothenuse(3, 4)", MathfloatP::Hypothenuse(F(3), F(4)), 0x40A00000u},
        {"Hypothenuse(max, 1)", MathfloatP::Hypothenuse(floatP::MaxValue(), F(1)), PlusInfinity},
        {"Exp(1)", MathfloatP::Exp(F(1)), 0x402DF854u},
        {"Exp(10)", MathfloatP::Exp(F(10)), 0x46AC14EEu},
        {"Exp(89)", MathfloatP::Exp(F(89)), PlusInfinity},
        {"Exp(-104)", MathfloatP::Exp(F(-104)), 0x00000000u},
        {"Exp(0)", MathfloatP::Exp(F(0)), 0x3F800000u},
        {"Exp(NaN)", MathfloatP::Exp(R(0x7FC00001u)), 0x7FC00001u},
        {"Log(1)", MathfloatP::Log(F(1)), 0x00000000u},
        {"Log(0)", MathfloatP::Log(F(0)), MinusInfinity},
        {"Log(-0)", MathfloatP::Log(R(MinusZero)), MinusInfinity},
        {"Log(-1)", MathfloatP::Log(F(-1)), CanonicalNaN},
        {"Log(2)", MathfloatP::Log(F(2)), 0x3F317217u},
        {"Log(+inf)", MathfloatP::Log(R(PlusInfinity)), PlusInfinity},
        {"Log(+NaN)", MathfloatP::Log(R(0x7FC00001u)), 0x7FC00001u},
        {"Log(1, 1)", MathfloatP::Log(F(1), F(1)), CanonicalNaN},
        {"Log(2, 0)", MathfloatP::Log(F(2), F(0)), CanonicalNaN},
        {"Log(NaN, 2)", MathfloatP::Log(R(0x7FC00001u), F(2)), 0x7FC00001u},
        {"ScaleB(1, 300)", MathfloatP::ScaleB(F(1), 300), PlusInfinity},
        {"ScaleB(1, -149)", MathfloatP::ScaleB(F(1), -149), 0x00000001u},
        {"ScaleB(3, 4)", MathfloatP::ScaleB(F(3), 4), 0x42400000u},
        {"ScaleB(2^127, -254)", MathfloatP::ScaleB(R(0x7F000000u), -254), 0x00400000u},
    });
}

TEST(MathfloatP, PowerTakesTheShortcutsAndTheLimits)
{
    // A power of 0 and a base of 1 give 1 even when the other operand is NaN. A negative base
    // needs a whole exponent, whose parity sets the sign: -2 gives -8 for 3 and 16 for 4, but NaN
    // for 0.5. At the limits, 2 to the power -149 is the smallest subnormal, bits 1, and 2 to the
    // power 128 is just past the largest float.
    ExpectBits({
        {"Pow(2, 10)", MathfloatP::Pow(F(2), F(10)), 0x44800000u},
        {"Pow(-2, 3)", MathfloatP::Pow(F(-2), F(3)), 0xC1000000u},
        {"Pow(-2, 4)", MathfloatP::Pow(F(-2), F(4)), 0x41800000u},
        {"Pow(-2, 0.5)", MathfloatP::Pow(F(-2), F(0.5f)), CanonicalNaN},
        {"Pow(0, -1)", MathfloatP::Pow(F(0), F(-1)), PlusInfinity},
        {"Pow(-0, 3)", MathfloatP::Pow(R(MinusZero), F(3)), MinusZero},
        {"Pow(-1, 2.5)", MathfloatP::Pow(F(-1), F(2.5f)), CanonicalNaN},
        {"Pow(2, 128)", MathfloatP::Pow(F(2), F(128)), PlusInfinity},
        {"Pow(2, -149)", MathfloatP::Pow(F(2), F(-149)), 0x00000001u},
        {"Pow(NaN, 0)", MathfloatP::Pow(floatP::NaN(), F(0)), 0x3F800000u},
        {"Pow(1, NaN)", MathfloatP::Pow(F(1), floatP::NaN()), 0x3F800000u},
        {"Pow(2, NaN)", MathfloatP::Pow(F(2), floatP::NaN()), CanonicalNaN},
        {"Pow(2, +inf)", MathfloatP::Pow(F(2), R(PlusInfinity)), PlusInfinity},
        {"Pow(0.5, +inf)", MathfloatP::Pow(F(0.5f), R(PlusInfinity)), 0x00000000u},
        {"Pow(0.5, -inf)", MathfloatP::Pow(F(0.5f), R(PlusInfinity | 0x80000000u)), PlusInfinity},
        {"Pow(4, 0.5)", MathfloatP::Pow(F(4), F(0.5f)), 0x40000000u},
        {"Pow(3, 2)", MathfloatP::Pow(F(3), F(2)), 0x41100000u},
        {"Pow(4, -1)", MathfloatP::Pow(F(4), F(-1)), 0x3E800000u},
        {"Pow(1.5, 2^28)", MathfloatP::Pow(F(1.5f), F(268435456.0f)), PlusInfinity},
        {"Pow(0.5, 2^28)", MathfloatP::Pow(F(0.5f), F(268435456.0f)), 0x00000000u},
        {"Pow2(3)", MathfloatP::Pow2(F(3)), 0x41100000u},
    });
}

TEST(MathfloatP, RoundingWorksOnTheBits)
{
    // Round sends halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The bits 0x3EFFFFFF are
    // the last float below 0.5; adding 0.5 in float arithmetic would round up to 1, yet the result
    // must be 0. Round(-0.3) gives +0, whereas Ceil and Truncate keep the sign and give -0 for
    // -0.5. From 2^23 on a float has no fraction bits, so 2^23 + 1 comes back unchanged.
    ExpectBits({
        {"Round(2.5)", MathfloatP::Round(F(2.5f)), 0x40400000u},
        {"Round(-2.5)", MathfloatP::Round(F(-2.5f)), 0xC0400000u},
        {"Round(0.49999997)", MathfloatP::Round(R(0x3EFFFFFFu)), 0x00000000u},
        {"Round(-0.3)", MathfloatP::Round(F(-0.3f)), 0x00000000u},
        {"Round(1.4)", MathfloatP::Round(F(1.4f)), 0x3F800000u},
        {"Round(-inf)", MathfloatP::Round(R(MinusInfinity)), MinusInfinity},
        {"Floor(-0.5)", MathfloatP::Floor(F(-0.5f)), 0xBF800000u},
        {"Floor(-0)", MathfloatP::Floor(R(MinusZero)), MinusZero},
        {"Floor(0.7)", MathfloatP::Floor(F(0.7f)), 0x00000000u},
        {"Floor(-1.5)", MathfloatP::Floor(F(-1.5f)), 0xC0000000u},
        {"Floor(2.75)", MathfloatP::Floor(F(2.75f)), 0x40000000u},
        {"Floor(NaN)", MathfloatP::Floor(R(0x7FC00001u)), 0x7FC00001u},
        {"Ceil(-0.5)", MathfloatP::Ceil(F(-0.5f)), MinusZero},
        {"Ceil(0.2)", MathfloatP::Ceil(F(0.2f)), 0x3F800000u},
        {"Ceil(+0)", MathfloatP::Ceil(F(0)), 0x00000000u},
        {"Ceil(1.5)", MathfloatP::Ceil(F(1.5f)), 0x40000000u},
        {"Ceil(-1.5)", MathfloatP::Ceil(F(-1.5f)), 0xBF800000u},
        {"Truncate(-1.5)", MathfloatP::Truncate(F(-1.5f)), 0xBF800000u},
        {"Truncate(-0.5)", MathfloatP::Truncate(F(-0.5f)), MinusZero},
        {"Truncate(2^23 + 1)", MathfloatP::Truncate(F(8388609.0f)), 0x4B000001u},
    });
}

TEST(MathfloatP, RemaindersUseLongDivisionOnTheSignificands)
{
    // Mod cuts the quotient towards zero, so the rest has the sign of the dividend: -5 and 3 give
    // -2. A rest of zero is +0 even for -6 and 3. IEEERemainder takes the nearest quotient, with
    // ties to the even one: 2.5 / 1 uses 2 and leaves 0.5, while 3.5 / 1 uses 4 and leaves -0.5.
    ExpectBits({
        {"Mod(-5, 3)", MathfloatP::Mod(F(-5), F(3)), 0xC0000000u},
        {"Mod(-6, 3)", MathfloatP::Mod(F(-6), F(3)), 0x00000000u},
        {"Mod(5, 0)", MathfloatP::Mod(F(5), F(0)), CanonicalNaN},
        {"Mod(+inf, 2)", MathfloatP::Mod(R(PlusInfinity), F(2)), CanonicalNaN},
        {"Mod(2, 5)", MathfloatP::Mod(F(2), F(5)), 0x40000000u},
        {"Mod(-3, 3)", MathfloatP::Mod(F(-3), F(3)), 0x00000000u},
        {"Mod(7.5, 2)", MathfloatP::Mod(F(7.5f), F(2)), 0x3FC00000u},
        {"Mod(3 eps, 2 eps)", MathfloatP::Mod(R(3), R(2)), 0x00000001u},
        {"Mod(2, +inf)", MathfloatP::Mod(F(2), R(PlusInfinity)), 0x40000000u},
        {"5 % 3", F(5) % F(3), 0x40000000u},
        {"IEEERemainder(5, 3)", MathfloatP::IEEERemainder(F(5), F(3)), 0xBF800000u},
        {"IEEERemainder(2.5, 1)", MathfloatP::IEEERemainder(F(2.5f), F(1)), 0x3F000000u},
        {"IEEERemainder(3.5, 1)", MathfloatP::IEEERemainder(F(3.5f), F(1)), 0xBF000000u},
        {"IEEERemainder(1, 3)", MathfloatP::IEEERemainder(F(1), F(3)), 0x3F800000u},
        {"IEEERemainder(2, 3)", MathfloatP::IEEERemainder(F(2), F(3)), 0xBF800000u},
        {"IEEERemainder(5, 0)", MathfloatP::IEEERemainder(F(5), F(0)), CanonicalNaN},
    });

    // Each row keeps X = Y * Quotient + Remainder with the quotient rounded to the nearest whole
    // number. 5 / 3 is about 1.67, hence 2 and -1 instead of 1 and 2.
    const struct
    {
        float X, Y;
        int Quotient;
        float Remainder;
    } divisions[] = {
        {5, 3, 2, -1}, {-5, 3, -2, 1}, {5, -3, -2, -1},      {2.5f, 1, 2, 0.5f}, {3.5f, 1, 4, -0.5f},
        {1, 3, 0, 1},  {2, 3, 1, -1},  {0.25f, 3, 0, 0.25f}, {9, 3, 3, 0},
    };
    for (auto [x, y, quotient, remainder] : divisions)
    {
        floatP storedRemainder;
        // No row has the quotient 99, so a DivRem that failed to store its result would be
        // noticed.
        int storedQuotient = 99;
        EXPECT_EQ(MathfloatP::DivRem(F(x), F(y), &storedRemainder, &storedQuotient), quotient) << x << " / " << y;
        EXPECT_EQ(storedQuotient, quotient) << x << " / " << y;
        EXPECT_EQ(Hw(storedRemainder), remainder) << x << " / " << y;
    }
}

TEST(MathfloatP, TrigonometryGivesItsBits)
{
    // Atan2 reads the sign of a zero: with x = -1, +0 gives pi and -0 gives minus pi, which is Pi
    // with the sign bit set. Acos(-1) is expected one bit below Pi. Atan returns 2^-13 unchanged,
    // since the next term of its series is too small to alter the float.
    ExpectBits({
        {"Sin(pi/2)", MathfloatP::Sin(R(PiOver2)), 0x3F800000u},
        {"Sin(+0)", MathfloatP::Sin(F(0)), 0x00000000u},
        {"Sin(-0)", MathfloatP::Sin(R(MinusZero)), MinusZero},
        {"Sin(0.5)", MathfloatP::Sin(F(0.5f)), 0x3EF58BE4u},
        {"Sin(+inf)", MathfloatP::Sin(R(PlusInfinity)), CanonicalNaN},
        {"Acos(-1)", MathfloatP::Acos(F(-1)), 0x40490FDAu},
        {"Acos(1)", MathfloatP::Acos(F(1)), 0x00000000u},
        {"Acos(1.5)", MathfloatP::Acos(F(1.5f)), CanonicalNaN},
        {"Atan2(+0, -1)", MathfloatP::Atan2(F(0), F(-1)), Pi},
        {"Atan2(-0, -1)", MathfloatP::Atan2(R(MinusZero), F(-1)), Pi | 0x80000000u},
        {"Atan2(1, 0)", MathfloatP::Atan2(F(1), F(0)), PiOver2},
        {"Atan2(+inf, -inf)", MathfloatP::Atan2(R(PlusInfinity), R(MinusInfinity)), 0x4016CBE4u},
        {"Atan2(-1, +inf)", MathfloatP::Atan2(F(-1), R(PlusInfinity)), MinusZero},
        {"Atan2(-0, 1)", MathfloatP::Atan2(R(MinusZero), F(1)), MinusZero},
        {"Atan(NaN)", MathfloatP::Atan(R(0x7FC00001u)), 0x7FC00001u},
        {"Atan(2^-13)", MathfloatP::Atan(R(0x39000000u)), 0x39000000u},
    });
    // Sine is a coarse approximation: the true sin(1) is 0.8414710, about 0.00125 more than the
    // value here. These lines hold the function to its own results, and the sweep further down
    // allows 2e-3 for the same reason.
    EXPECT_NEAR(Hw(MathfloatP::Sin(F(1))), 0.8402181f, 1e-6f);
    EXPECT_NEAR(Hw(MathfloatP::Sin(F(2))), 0.9083853f, 1e-6f);
    EXPECT_NEAR(Hw(MathfloatP::Cos(F(0))), 1.0f, 1e-6f);
}

// The sample values above pin single results; these sweeps catch a wrong branch or constant in the
// paths that no sample reaches, by staying near the true function.
TEST(MathfloatP, FunctionsStayNearTheTrueValuesAcrossTheirRanges)
{
    for (float x = -0.99f; x < 1.0f; x += 0.0137f)
    {
        EXPECT_NEAR(Hw(MathfloatP::Acos(F(x))), std::acos(x), 2e-6f) << x;
        EXPECT_NEAR(Hw(MathfloatP::Asin(F(x))), std::asin(x), 2e-6f) << x;
    }
    for (float x = -40.0f; x < 40.0f; x += 0.173f)
        EXPECT_NEAR(Hw(MathfloatP::Atan(F(x))), std::atan(x), 2e-6f) << x;
    // Exp covers many orders of magnitude, so the quotient is held near 1, which bounds the
    // relative error. Up to 80 either way, both results stay within the normal floats.
    for (float x = -80.0f; x < 80.0f; x += 0.377f)
        EXPECT_NEAR(Hw(MathfloatP::Exp(F(x))) / std::exp(x), 1.0f, 4e-6f) << x;
    // The tolerance grows with the logarithm but stops shrinking at 4e-6. Near x = 1 the logarithm
    // approaches 0, and a purely relative bound would be too strict there.
    for (float x = 1e-3f; x < 1e6f; x *= 1.37f)
        EXPECT_NEAR(Hw(MathfloatP::Log(F(x))), std::log(x), 4e-6f * std::max(1.0f, std::fabs(std::log(x)))) << x;
    // Bits 1 are the smallest subnormal, 2^-149, with a logarithm of about -103.28. The sweep
    // above starts at 1e-3 and has no subnormal input.
    EXPECT_NEAR(Hw(MathfloatP::Log(R(1))), std::log(std::bit_cast<float>(1u)), 1e-4f);
    for (float x = 0.05f; x < 30.0f; x *= 1.61f)
        for (float y = -7.3f; y < 7.3f; y += 0.71f)
            EXPECT_NEAR(Hw(MathfloatP::Pow(F(x), F(y))) / std::pow(x, y), 1.0f, 1e-5f) << x << " ^ " << y;
    // The base is stored as 1 + 2^-23, so the result is near e^35.76, about 3.4e15. The huge
    // exponent magnifies any error in the logarithm of the base; the tolerance of 3e10 allows
    // roughly one part in 100000.
    EXPECT_NEAR(Hw(MathfloatP::Pow(F(1.0000001f), F(3e8f))), std::pow(1.0000001f, 3e8f), 1e-3f * 3.0e13f);
    for (float y = -5.0f; y < 5.0f; y += 0.93f)
        for (float x = -5.0f; x < 5.0f; x += 0.87f)
            EXPECT_NEAR(Hw(MathfloatP::Atan2(F(y), F(x))), std::atan2(y, x), 4e-6f) << y << ", " << x;
    for (float x = -20.0f; x < 20.0f; x += 0.31f)
        EXPECT_NEAR(Hw(MathfloatP::Sin(F(x))), std::sin(x), 2e-3f) << x;
}

TEST(MathfloatP, SquareRootIsCorrectlyRounded)
{
    // The step changes high and low bits together and visits about 32,600 positive patterns, from
    // the smallest subnormal to just below infinity. IEEE 754 requires a correctly rounded square
    // root, so the bits can be compared without a tolerance.
    for (std::uint32_t raw = 1; raw < 0x7F800000u; raw += 0x10001u)
    {
        auto expected = std::sqrt(std::bit_cast<float>(raw));
        EXPECT_EQ(Hex(MathfloatP::Sqrt(R(raw))), Hex(std::bit_cast<std::uint32_t>(expected))) << Hex(raw);
    }
}

TEST(MathfloatP, ComparisonsKeepNaNAndPreferTheSecondOfEquals)
{
    // With equal operands the second is returned, which shows only in the sign of zero: Max(+0,
    // -0) is -0 and Min(-0, +0) is +0. Max gives NaN whichever operand is NaN.
    ExpectBits({
        {"Max(NaN, 1)", MathfloatP::Max(floatP::NaN(), F(1)), CanonicalNaN},
        {"Max(1, NaN)", MathfloatP::Max(F(1), floatP::NaN()), CanonicalNaN},
        {"Max(+0, -0)", MathfloatP::Max(F(0), R(MinusZero)), MinusZero},
        {"Min(-0, +0)", MathfloatP::Min(R(MinusZero), F(0)), 0x00000000u},
        {"Min(2, 1)", MathfloatP::Min(F(2), F(1)), 0x3F800000u},
        {"Abs(-0)", MathfloatP::Abs(R(MinusZero)), 0x00000000u},
        {"Abs(-inf)", MathfloatP::Abs(R(MinusInfinity)), PlusInfinity},
        {"Abs(NaN)", MathfloatP::Abs(floatP::NaN()), CanonicalNaN},
        {"Clamp(NaN, 0, 1)", MathfloatP::Clamp(floatP::NaN(), F(0), F(1)), CanonicalNaN},
        {"Clamp(5, 0, 1)", MathfloatP::Clamp(F(5), F(0), F(1)), 0x3F800000u},
        {"Clamp01(-2)", MathfloatP::Clamp01(F(-2)), 0x00000000u},
    });
    // -0 counts as not negative and gives 1, while NaN gives -1, so a caller to whom NaN matters
    // must test for it first.
    EXPECT_EQ(MathfloatP::Sign(R(MinusZero)), 1);
    EXPECT_EQ(MathfloatP::Sign(floatP::NaN()), -1);
    EXPECT_EQ(MathfloatP::Sign(F(-3)), -1);

    EXPECT_TRUE(MathfloatP::Approximately(F(1), R(0x3F800008u))); // 1.0000009
    // Close to zero the tolerance is a fixed amount: 7 of the smallest subnormal steps still pass
    // and 8 do not.
    EXPECT_FALSE(MathfloatP::Approximately(F(0), R(8)));
    EXPECT_TRUE(MathfloatP::Approximately(F(0), R(7)));
    EXPECT_FALSE(MathfloatP::Approximately(F(1), F(1.00001f)));

    // The distance counts steps between neighbouring floats. Both zeros are the same point, so
    // from one step below zero to one step above it is 2.
    EXPECT_EQ(MathfloatP::RawDistance(F(0), R(MinusZero)), 0);
    EXPECT_EQ(MathfloatP::RawDistance(F(1), R(0x3F800001u)), 1);
    EXPECT_EQ(MathfloatP::RawDistance(R(0x80000001u), R(1)), 2);
    // A NaN is as far from a number as the return type allows, but two NaNs are 0 apart even when
    // their bits differ.
    EXPECT_EQ(MathfloatP::RawDistance(floatP::NaN(), F(1)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(MathfloatP::RawDistance(floatP::NaN(), R(0x7FC00001u)), 0);
    // The full span is twice the raw value of the largest float, 4278190078. It does not fit a
    // signed 32-bit integer, so the cast must come before the multiplication.
    EXPECT_EQ(MathfloatP::RawDistance(floatP::MinValue(), floatP::MaxValue()),
              2 * static_cast<std::int64_t>(0x7F7FFFFF));
}

TEST(MathfloatP, InterpolationAndAngles)
{
    // Angles take the short way round: 10 to 350 is -20 and 0 to 190 is -170, while exactly 180
    // stays positive. Results are not wrapped back, so LerpAngle(350, 10, 0.5) gives 360 and not
    // 0. Lerp limits its factor of 2 to 1 and gives 10, where LerpUnclamped gives 20. InverseLerp
    // answers 0 when both ends are equal. Repeat(-1, 3) gives 2, so a negative input still lands
    // between 0 and the length.
    ExpectBits({
        {"DeltaAngle(10, 350)", MathfloatP::DeltaAngle(F(10), F(350)), 0xC1A00000u},
        {"DeltaAngle(0, 180)", MathfloatP::DeltaAngle(F(0), F(180)), 0x43340000u},
        {"DeltaAngle(0, 190)", MathfloatP::DeltaAngle(F(0), F(190)), 0xC32A0000u},
        {"Lerp(0, 10, 2)", MathfloatP::Lerp(F(0), F(10), F(2)), 0x41200000u},
        {"LerpUnclamped(0, 10, 2)", MathfloatP::LerpUnclamped(F(0), F(10), F(2)), 0x41A00000u},
        {"Lerp(2, 4, 0.5)", MathfloatP::Lerp(F(2), F(4), F(0.5f)), 0x40400000u},
        {"SmoothStep(0, 1, 0.5)", MathfloatP::SmoothStep(F(0), F(1), F(0.5f)), 0x3F000000u},
        {"SmoothStep(2, 4, 1)", MathfloatP::SmoothStep(F(2), F(4), F(1)), 0x40800000u},
        {"InverseLerp(3, 3, 5)", MathfloatP::InverseLerp(F(3), F(3), F(5)), 0x00000000u},
        {"InverseLerp(2, 4, 3)", MathfloatP::InverseLerp(F(2), F(4), F(3)), 0x3F000000u},
        {"MoveTowards(0, 10, 3)", MathfloatP::MoveTowards(F(0), F(10), F(3)), 0x40400000u},
        {"MoveTowards(0, -10, 3)", MathfloatP::MoveTowards(F(0), F(-10), F(3)), 0xC0400000u},
        {"MoveTowards(9, 10, 3)", MathfloatP::MoveTowards(F(9), F(10), F(3)), 0x41200000u},
        {"Repeat(7, 3)", MathfloatP::Repeat(F(7), F(3)), 0x3F800000u},
        {"Repeat(-1, 3)", MathfloatP::Repeat(F(-1), F(3)), 0x40000000u},
        {"PingPong(4, 3)", MathfloatP::PingPong(F(4), F(3)), 0x40000000u},
        {"LerpAngle(350, 10, 0.5)", MathfloatP::LerpAngle(F(350), F(10), F(0.5f)), 0x43B40000u},
        {"MoveTowardsAngle(350, 10, 5)", MathfloatP::MoveTowardsAngle(F(350), F(10), F(5)), 0x43B18000u},
        {"MoveTowardsAngle(0, 3, 5)", MathfloatP::MoveTowardsAngle(F(0), F(3), F(5)), 0x40400000u},
    });
}

} // namespace
