/*
 * Pins down a single-precision float type whose arithmetic is done in integer code, mainly by
 * comparing raw bit patterns. Tables of operands and expected bits cover signed zeros, subnormals,
 * infinities and NaNs for the arithmetic operators, and a randomised test then checks positive
 * sums and products against hardware doubles. Lost bits are generally cut off instead of rounded
 * to nearest, so many expected patterns are one unit away from what a hardware float would give.
 * The remaining tests cover conversions, the two kinds of comparison, hashing, predicates and
 * text.
 */
#include "framework/data/floatP.h"

#include "engine/core/Error.h"

#include "framework/data/FloatBits.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

using Tavrik::DataExtensions::floatP;
using namespace Testing::FloatBits;

// Operands and result are raw bits, because comparing values would hide what the tables check: +0
// equals -0 under operator==, and a NaN equals nothing, not even itself.
struct BinaryCase
{
    std::uint32_t Left;
    std::uint32_t Right;
    std::uint32_t Expected;
};

// Sign matters when bits are lost. In 0x4A7347FA + 0x402FC22A the smaller addend is worth about
// 10.98 units of the larger one's last place. The positive sum keeps 10 of them (7347FA + A =
// 734804), while the negated sum moves down by 11 and ends in 734805. A NaN operand passes through
// with its payload, but two different NaNs, or a NaN with an infinity, give the canonical NaN.
TEST(floatP, AdditionTruncatesAndFloorsTheSmallerAddend)
{
    const BinaryCase cases[] = {
        {0x3F800000u, 0x33800000u, 0x3F800000u}, // 1 + 2^-24 stays 1
        {0x3F800000u, 0xB3000000u, 0x3F7FFFFFu}, // 1 - 2^-25, exponent difference 25: still added
        {0x3F800000u, 0xB2800000u, 0x3F800000u}, // 1 - 2^-26, difference 26: the larger comes back
        {0x3F800000u, 0xA6800000u, 0x3F800000u}, // 1 - 2^-50
        {0x3DCCCCCDu, 0x3E4CCCCDu, 0x3E999999u}, // 0.1 + 0.2
        {0x4A7347FAu, 0x402FC22Au, 0x4A734804u},
        {0xCA7347FAu, 0xC02FC22Au, 0xCA734805u}, // the same negated is one unit larger
        {0x402FC22Au, 0x4A7347FAu, 0x4A734804u}, // operand order does not matter
        {0x3F8CCCCDu, 0xBF8CCCCDu, 0x00000000u}, // x + -x is +0
        {MinusZero, MinusZero, 0x00000000u},     // never -0
        {0x7F7FFFFFu, 0x7F7FFFFFu, PlusInfinity},
        {0xFF7FFFFFu, 0xFF7FFFFFu, MinusInfinity},
        {0x7F7FFFFFu, 0xFF7FFFFFu, 0x00000000u},
        // Subnormals.
        {0x00000001u, 0x00000001u, 0x00000002u},
        {0x007FFFFFu, 0x00000001u, 0x00800000u}, // largest subnormal + epsilon is the smallest normal
        {0x00800000u, 0x00000001u, 0x00800001u},
        {0x00800000u, 0x80000001u, 0x007FFFFFu},
        {0x3F800000u, 0x00000001u, 0x3F800000u},
        // Infinities and NaNs.
        {PlusInfinity, PlusInfinity, PlusInfinity},
        {PlusInfinity, MinusInfinity, CanonicalNaN},
        {PlusInfinity, 0x3F800000u, PlusInfinity},
        {PayloadNaN, 0x40000000u, PayloadNaN},
        {0x40000000u, PayloadNaN, PayloadNaN},
        {PayloadNaN, 0x7FC00002u, CanonicalNaN},
        {PayloadNaN, PayloadNaN, PayloadNaN},
        {PayloadNaN, PlusInfinity, CanonicalNaN},
    };
    for (auto [left, right, expected] : cases)
        EXPECT_EQ(Hex((R(left) + R(right)).RawValue()), Hex(expected)) << Hex(left) << " + " << Hex(right);
}

// -0 - 0 becomes -0 + -0, which this addition defines as +0, so the result differs from the IEEE
// answer of -0. Negation itself flips only the sign bit, even on a NaN: 0xFFC00000 turns into
// 0x7FC00000.
TEST(floatP, SubtractionIsAdditionOfTheNegation)
{
    EXPECT_EQ(Hex((R(0x3F800000u) - R(0x33000000u)).RawValue()), Hex(0x3F7FFFFFu));
    EXPECT_EQ(Hex((R(MinusZero) - R(0)).RawValue()), Hex(0));
    EXPECT_EQ(Hex((-R(0)).RawValue()), Hex(MinusZero));
    EXPECT_EQ(Hex((-R(CanonicalNaN)).RawValue()), Hex(0x7FC00000u));
}

// The rounding up is in magnitude: -1.1 * 1.1 ends one unit farther from zero than 1.1 * 1.1. It
// does not keep a vanishing product alive, since minus the smallest subnormal times 0.5 gives -0.
// A NaN times an ordinary number keeps its payload, but a NaN times zero or infinity gives the
// canonical NaN.
TEST(floatP, MultiplicationRoundsANegativeProductUp)
{
    const BinaryCase cases[] = {
        {0x3F8CCCCDu, 0x3F8CCCCDu, 0x3F9AE148u}, // 1.1 * 1.1
        {0xBF8CCCCDu, 0x3F8CCCCDu, 0xBF9AE149u}, // -1.1 * 1.1, one unit larger
        {0x40400000u, 0x40000000u, 0x40C00000u}, // 3 * 2
        {0x7F7FFFFFu, 0x40000000u, PlusInfinity},    {0xFF7FFFFFu, 0x40000000u, MinusInfinity},
        {0x00800000u, 0x3F000000u, 0x00400000u}, // into the subnormals
        {0x00000001u, 0x41000000u, 0x00000008u}, // a subnormal operand, normalised
        {0x00000001u, 0x3F000000u, 0x00000000u},     {0x80000001u, 0x3F000000u, MinusZero},
        {MinusZero, 0x40A00000u, MinusZero},         {0x40A00000u, MinusZero, MinusZero},
        {0x00000000u, PlusInfinity, CanonicalNaN},   {PlusInfinity, 0x00000000u, CanonicalNaN},
        {MinusInfinity, 0x40000000u, MinusInfinity}, {0x40000000u, MinusInfinity, MinusInfinity},
        {PayloadNaN, 0x40000000u, PayloadNaN},       {0x40000000u, PayloadNaN, PayloadNaN},
        {0x00000000u, PayloadNaN, CanonicalNaN},     {PlusInfinity, PayloadNaN, CanonicalNaN},
    };
    for (auto [left, right, expected] : cases)
        EXPECT_EQ(Hex((R(left) * R(right)).RawValue()), Hex(expected)) << Hex(left) << " * " << Hex(right);
}

// Unlike sums and products, a quotient has the same magnitude for either sign. 2 / 3 shows the
// truncation: the exact significand is AAAAAA followed by more A digits, which nearest rounding
// would turn into AAAAAB, and here stays AAAAAA.
TEST(floatP, DivisionTruncatesTheQuotient)
{
    const BinaryCase cases[] = {
        {0x3F800000u, 0x40400000u, 0x3EAAAAAAu}, // 1 / 3
        {0x40000000u, 0x40400000u, 0x3F2AAAAAu}, // 2 / 3
        {0xBF800000u, 0x40400000u, 0xBEAAAAAAu}, // the same magnitude for a negative quotient
        {0x40C00000u, 0x40000000u, 0x40400000u}, // 6 / 2
        {0x3F800000u, 0x00000000u, PlusInfinity},
        {0x3F800000u, MinusZero, MinusInfinity},
        {0xBF800000u, 0x00000000u, MinusInfinity},
        {PlusInfinity, MinusZero, PlusInfinity}, // the infinity itself, whatever the zero's sign
        {0x00000000u, 0x00000000u, CanonicalNaN},
        {PlusInfinity, MinusInfinity, CanonicalNaN},
        {0x3F800000u, PlusInfinity, 0x00000000u},
        {0xBF800000u, PlusInfinity, MinusZero},
        {0x3F800000u, MinusInfinity, MinusZero},
        {PayloadNaN, 0x3F800000u, CanonicalNaN}, // the payload is not kept
        {0x3F800000u, PayloadNaN, CanonicalNaN},
        {0x7F7FFFFFu, 0x3F000000u, PlusInfinity},
        {0x00800000u, 0x40000000u, 0x00400000u},
        {0x00000001u, 0x40000000u, 0x00000000u},
        {0x00000002u, 0x00000001u, 0x40000000u}, // both subnormal
    };
    for (auto [left, right, expected] : cases)
        EXPECT_EQ(Hex((R(left) / R(right)).RawValue()), Hex(expected)) << Hex(left) << " / " << Hex(right);
}

// For positive operands the sum and the product are the exact results truncated toward zero; double
// holds both exactly for these exponents, so hardware arithmetic can check the integer code.
TEST(floatP, PositiveSumsAndProductsAreTheExactResultsTruncated)
{
    // The cast rounds to nearest, so a result above the exact value is stepped down by one float.
    // For 0.1f + 0.2f the exact significand is 0x999999.C: the cast gives 0x99999A and the step
    // brings it back to 0x999999. Stepping toward 0 is right for positive values only.
    auto truncated = [](double exact) {
        auto nearest = static_cast<float>(exact);
        return static_cast<double>(nearest) > exact ? std::nextafter(nearest, 0.0f) : nearest;
    };
    // The seed is fixed so that a failing pair turns up again on the next run with the same
    // standard library.
    std::mt19937 random(20261228);
    std::uniform_int_distribution<std::uint32_t> fraction(0, 0x7FFFFF);
    std::uniform_int_distribution<std::uint32_t> exponent(100, 150);
    std::uniform_int_distribution<std::uint32_t> near(0, 25);
    for (int i = 0; i < 20000; ++i)
    {
        auto e1 = exponent(random);
        // Every second round picks an exponent 0 to 25 below the first, so that the sum check
        // below gets plenty of cases; independent exponents would often lie too far apart. The
        // smallest possible value is 100 - 25 = 75, so the unsigned subtraction cannot wrap and
        // both operands stay normal.
        auto e2 = i % 2 == 0 ? e1 - near(random) : exponent(random);
        auto a = floatP::FromParts(false, e1, fraction(random));
        auto b = floatP::FromParts(false, e2, fraction(random));
        auto x = static_cast<double>(static_cast<float>(a));
        auto y = static_cast<double>(static_cast<float>(b));
        // With a gap of at most 25, the exact sum needs no more than 24 + 25 + 1 = 50 bits and
        // fits the 53 of a double. Wider gaps could make the double round by itself and spoil the
        // reference. The order test comes first because the exponents are unsigned. Products need
        // at most 48 bits, so they are checked in every round.
        if (e1 >= e2 && e1 - e2 <= 25)
            ASSERT_EQ(Hex((a + b).RawValue()), Hex(std::bit_cast<std::uint32_t>(truncated(x + y))))
                << Hex(a.RawValue()) << " + " << Hex(b.RawValue());
        ASSERT_EQ(Hex((a * b).RawValue()), Hex(std::bit_cast<std::uint32_t>(truncated(x * y))))
            << Hex(a.RawValue()) << " * " << Hex(b.RawValue());
    }
}

// 16777219 lies halfway between 16777218 and 16777220: nearest-even rounding would pick the upper
// one, truncation keeps the lower. INT32_MAX likewise stays below 2^31. INT32_MIN converts
// exactly, though its magnitude has no positive int32 counterpart, so the conversion cannot rely
// on a signed negation.
TEST(floatP, IntegersConvertInTruncatingTo24Bits)
{
    const std::pair<std::int32_t, std::uint32_t> cases[] = {
        {0, 0x00000000u},         {1, 0x3F800000u},         {-1, 0xBF800000u},
        {16777216, 0x4B800000u},  {16777217, 0x4B800000u},  {16777219, 0x4B800001u}, // 2^24 + 3 gives 2^24 + 2
        {INT32_MAX, 0x4EFFFFFFu},                                                    // 2^31 - 128
        {INT32_MIN, 0xCF000000u}, {-16777219, 0xCB800001u},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(Hex(floatP(value).RawValue()), Hex(expected)) << value;
}

// Values past the int32 range keep their low 32 bits at first, as 3e9 does. At 2^55 the result is
// no longer a plain wrap, which would be 0: the significand 2^23 would have to move left by 32
// places, and the expected 8388608 is that significand unmoved, as with a shift count taken modulo
// 32. A plain 32-bit shift by 32 is undefined in C++, so the count has to be reduced first.
TEST(floatP, ConversionToIntegerTruncatesTowardZeroAndWraps)
{
    const std::pair<float, std::int32_t> cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.999f, 0},
        {-0.5f, 0},
        {16777216.0f, 16777216},
        {2147483648.0f, INT32_MIN},      // 2^31
        {3.0e9f, -1294967296},           // 3e9 - 2^32
        {36028797018963968.0f, 8388608}, // 2^55
        {-2147483648.0f, INT32_MIN},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(static_cast<std::int32_t>(floatP(value)), expected) << value;
    // NaNs and infinities have no integer value and give 0, as do the smallest subnormal and -0.
    for (auto raw : {CanonicalNaN, PayloadNaN, PlusInfinity, MinusInfinity, 0x00000001u, MinusZero})
        EXPECT_EQ(static_cast<std::int32_t>(R(raw)), 0) << Hex(raw);
}

// The payload has to survive the way out to a hardware float and back. FromParts masks its fields
// instead of letting them spill into their neighbours: exponent 0x17F becomes 0x7F, and the
// fraction keeps its low 23 bits.
TEST(floatP, HardwareFloatsConvertByTheirBits)
{
    EXPECT_EQ(Hex(floatP(0.1f).RawValue()), Hex(0x3DCCCCCDu));
    EXPECT_EQ(Hex(floatP(-0.0f).RawValue()), Hex(MinusZero));
    auto back = static_cast<float>(R(PayloadNaN));
    EXPECT_EQ(Hex(floatP(back).RawValue()), Hex(PayloadNaN));
    EXPECT_EQ(Hex(floatP::FromParts(true, 0x17F, 0xFFFFFFFFu).RawValue()), Hex(0xBFFFFFFFu)); // fields masked
    EXPECT_EQ(Hex(floatP::FromParts(false, 127, 0).RawValue()), Hex(0x3F800000u));
}

// These follow IEEE rules, so !(a < b) does not imply a >= b once a NaN is involved. Sorting or
// key lookup needs CompareTo or Equals, which give NaNs a definite answer.
TEST(floatP, ComparisonOperatorsAreFalseForNaN)
{
    auto nan = floatP::NaN();
    auto one = floatP::One();
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan == one);
    EXPECT_TRUE(floatP::Zero() == -floatP::Zero());
    EXPECT_FALSE(one < nan);
    EXPECT_FALSE(nan < one);
    EXPECT_FALSE(nan <= nan);
    EXPECT_FALSE(one >= nan);
    EXPECT_TRUE(-floatP::Zero() <= floatP::Zero());
    EXPECT_FALSE(-floatP::Zero() < floatP::Zero());
    EXPECT_TRUE(floatP::MinValue() < floatP::MaxValue());
    EXPECT_TRUE(floatP(-2) < floatP(-1));
    EXPECT_TRUE(floatP::Epsilon() > floatP::Zero());
}

// The canonical NaN has its sign bit set and sorts below negative infinity, while 0x7FC00000 sorts
// above positive infinity. The two NaNs compared with each other give 0, although operator== calls
// a NaN unequal even to itself.
TEST(floatP, CompareToPlacesNaNByItsSign)
{
    EXPECT_EQ(R(PayloadNaN).CompareTo(R(CanonicalNaN)), 0);
    EXPECT_EQ(floatP::NaN().CompareTo(floatP::NegativeInfinity()), -1);
    EXPECT_EQ(R(0x7FC00000u).CompareTo(floatP::PositiveInfinity()), 1);
    EXPECT_EQ(floatP::Zero().CompareTo(-floatP::Zero()), 0);
    EXPECT_EQ(floatP(-3).CompareTo(floatP(2)), -1);
    EXPECT_EQ(floatP(2).CompareTo(floatP(-3)), 1);
}

// Values that Equals treats as the same must hash the same, so both zeros give 0 and both NaNs
// give the canonical bits: 0xFFC00000 read as a signed integer is -4194304. Other values hash to
// their own bits.
TEST(floatP, EqualsTreatsAllNaNsAsOneAndHashesZerosAlike)
{
    EXPECT_TRUE(R(PayloadNaN).Equals(floatP::NaN()));
    EXPECT_FALSE(floatP::NaN().Equals(floatP(1.5f)));
    EXPECT_FALSE(floatP(1.5f).Equals(floatP::NaN()));
    EXPECT_TRUE(floatP::Zero().Equals(-floatP::Zero()));
    EXPECT_FALSE(floatP::PositiveInfinity().Equals(floatP::NegativeInfinity()));
    EXPECT_EQ(floatP::Zero().GetHashCode(), 0);
    EXPECT_EQ((-floatP::Zero()).GetHashCode(), 0);
    EXPECT_EQ(R(PayloadNaN).GetHashCode(), -4194304);
    EXPECT_EQ(floatP::NaN().GetHashCode(), -4194304);
    EXPECT_EQ(floatP::One().GetHashCode(), 0x3F800000);
    EXPECT_EQ(floatP(-1).GetHashCode(), static_cast<std::int32_t>(0xBF800000u));
}

// IsNegative looks at the sign bit alone, so it is true for -0 and for the canonical NaN, while
// Sign gives 0 for both. The member Sign and the static one part ways on a NaN: the member returns
// 0, the static one throws.
TEST(floatP, PredicatesAndSignFollowTheBits)
{
    EXPECT_TRUE(floatP::NaN().IsNegative());
    EXPECT_TRUE(floatP::Zero().IsPositive());
    EXPECT_TRUE((-floatP::Zero()).IsNegative());
    EXPECT_TRUE(floatP::IsNaN(R(PayloadNaN)));
    EXPECT_FALSE(floatP::PositiveInfinity().IsNaN());
    EXPECT_TRUE(floatP::IsInfinity(floatP::NegativeInfinity()));
    EXPECT_TRUE(floatP::IsNegativeInfinity(floatP::NegativeInfinity()));
    EXPECT_TRUE(floatP::PositiveInfinity().IsPositiveInfinity());
    EXPECT_FALSE(floatP::IsFinite(floatP::NaN()));
    EXPECT_TRUE(floatP::Epsilon().IsFinite());
    EXPECT_TRUE((-floatP::Zero()).IsZero());
    EXPECT_FALSE(floatP::Epsilon().IsZero());

    EXPECT_EQ(floatP::NaN().Sign(), 0);
    EXPECT_EQ((-floatP::Zero()).Sign(), 0);
    EXPECT_EQ(floatP(-7).Sign(), -1);
    EXPECT_EQ(floatP::Sign(floatP(-0.5f)), -1);
    EXPECT_EQ(floatP::Sign(floatP::NegativeInfinity()), -1);
    EXPECT_EQ(floatP::Sign(-floatP::Zero()), 0);
    EXPECT_EQ(floatP::Sign(floatP::Epsilon()), 1);
    // The exception is caught by hand so that its text can be checked along with its type.
    try
    {
        floatP::Sign(floatP::NaN());
        FAIL() << "Sign of a NaN returned";
    }
    catch (const Engine::ArithmeticError& error)
    {
        EXPECT_STREQ(error.what(), "Sign doesn't support NaN argument");
    }
}

TEST(floatP, ConstantsHaveTheirBits)
{
    EXPECT_EQ(floatP::NaN().RawValue(), 0xFFC00000u);
    EXPECT_EQ(floatP::MaxValue().RawValue(), 0x7F7FFFFFu);
    EXPECT_EQ(floatP::MinValue().RawValue(), 0xFF7FFFFFu);
    EXPECT_EQ(floatP::Epsilon().RawValue(), 1u);
    EXPECT_EQ(floatP::MinusOne().RawValue(), 0xBF800000u);
    EXPECT_EQ(floatP().RawValue(), 0u);
}

// A format given to ToString replaces the shortest form, so 1.5 with three decimals prints its
// trailing zeros.
TEST(floatP, TextIsTheShortestThatReadsBack)
{
    EXPECT_EQ(floatP(0.1f).ToString(), "0.1");
    EXPECT_EQ(floatP(-2).ToString(), "-2");
    EXPECT_EQ(floatP(1.5f).ToString(".3f"), "1.500");
    EXPECT_EQ(floatP::NaN().ToString(), "NaN");
    EXPECT_EQ(floatP::NegativeInfinity().ToStringInv(), "-Infinity");
}

} // namespace
