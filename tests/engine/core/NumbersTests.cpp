/*
 * Pins down how the numeric helpers behave at their edges: rounding, conversion to integers,
 * saturating arithmetic, clamping, hashing and parsing. A plain C++ cast is undefined for NaN or
 * an out-of-range value, so the conversions are held to fixed answers: the nearer limit, or 0 for
 * NaN. Parsing is held to take the whole text or yield no value.
 */
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();

} // namespace

TEST(Numbers, RoundingGoesHalfToEvenAndSaturates)
{
    struct Case
    {
        double Value;
        std::int32_t Expected;
    };
    // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, while 2.4999 and 2.5001 are no
    // ties and go to the nearer integer.
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {3e9, Int32Max},
        {-3e9, Int32Min},
        {2147483647.4, Int32Max},
        {std::numeric_limits<double>::infinity(), Int32Max},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.Value), c.Expected) << c.Value;
    EXPECT_EQ(RoundToInt(127.5f), 128);
    EXPECT_EQ(RoundToInt(126.5f), 126);
    EXPECT_EQ(RoundHalfEven(0.5f), 0.0f);
    EXPECT_EQ(RoundHalfEven(-3.5), -4.0);
    EXPECT_EQ(RoundToInt64(1e300), Int64Max);
}

TEST(Numbers, FloatToIntTruncatesTowardZeroAndSaturates)
{
    EXPECT_EQ(ToInt32Saturating(2.9), 2);
    EXPECT_EQ(ToInt32Saturating(-2.9), -2);
    // 2147483648.0 is 2^31, one past the maximum, and a double holds it exactly.
    EXPECT_EQ(ToInt32Saturating(2147483648.0), Int32Max);
    EXPECT_EQ(ToInt32Saturating(-2147483649.0), Int32Min);
    EXPECT_EQ(ToInt32Saturating(std::nan("")), 0);
    EXPECT_EQ(ToInt64Saturating(9.3e18), Int64Max);
    EXPECT_EQ(ToInt64Saturating(-9.3e18), Int64Min);
    // 2^63 itself is past the range although the maximum rounds to it as a double.
    EXPECT_EQ(ToInt64Saturating(9223372036854775807.0), Int64Max);
    EXPECT_EQ(ToInt64Saturating(-std::numeric_limits<double>::infinity()), Int64Min);
}

TEST(Numbers, SaturatingArithmeticStopsAtTheLimits)
{
    EXPECT_EQ(SaturatingAdd(Int32Max, 1), Int32Max);
    EXPECT_EQ(SaturatingAdd(Int32Min, -1), Int32Min);
    EXPECT_EQ(SaturatingAdd(2, 3), 5);
    EXPECT_EQ(SaturatingSub(Int32Min, 1), Int32Min);
    // 0 - Int32Min is 2147483648, one more than Int32Max, so the result stops at the upper limit.
    EXPECT_EQ(SaturatingSub(0, Int32Min), Int32Max);
    // The product is 2^32, whose low 32 bits are all zero: a wrapped multiply would give 0, not a
    // limit.
    EXPECT_EQ(SaturatingMul(65536, 65536), Int32Max);
    EXPECT_EQ(SaturatingMul(-65536, 65536), Int32Min);
    EXPECT_EQ(SaturatingMul(-7, 6), -42);

    EXPECT_EQ(SaturatingAdd(Int64Max, std::int64_t{1}), Int64Max);
    EXPECT_EQ(SaturatingAdd(Int64Min, std::int64_t{-1}), Int64Min);
    EXPECT_EQ(SaturatingSub(Int64Min, std::int64_t{1}), Int64Min);
    EXPECT_EQ(SaturatingSub(std::int64_t{0}, Int64Min), Int64Max);
    EXPECT_EQ(SaturatingMul(Int64Max, std::int64_t{-2}), Int64Min);
    // The product is 2^63, one past the maximum.
    EXPECT_EQ(SaturatingMul(Int64Min, std::int64_t{-1}), Int64Max);
    EXPECT_EQ(SaturatingMul(std::int64_t{-3}, std::int64_t{4}), -12);

    EXPECT_EQ(SaturateToInt32(Int64Max), Int32Max);
    EXPECT_EQ(SaturateToInt32(-5), -5);
}

TEST(Numbers, ClampsAndHash)
{
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
    // through.
    EXPECT_EQ(Clamp01(std::nanf("")), 0.0f);
    // FNV-1a reference values.
    EXPECT_EQ(StringHash32(""), 2166136261u);
    EXPECT_EQ(StringHash32("a"), 0xE40C292Cu);
    EXPECT_EQ(StringHash32("foobar"), 0xBF9CF968u);
}

TEST(Numbers, ParsingTakesTheWholeTextWithoutCulture)
{
    EXPECT_EQ(TryParseInt32("42"), 42);
    EXPECT_EQ(TryParseInt32(" -7 "), -7);
    EXPECT_EQ(TryParseInt32("+7"), 7);
    EXPECT_EQ(TryParseInt32("2147483647"), Int32Max);
    EXPECT_EQ(TryParseInt64("-9223372036854775808"), Int64Min);
    const char* badIntegers[] = {"", " ", "2147483648", "1.0", "1,000", "12abc", "+-1", "--1", "0x10", "- 1"};
    // This tests whether a value is present, so a text wrongly parsed as 0 would still fail here.
    for (const char* text : badIntegers)
        EXPECT_FALSE(TryParseInt32(text)) << text;

    EXPECT_EQ(TryParseFloat("1.5"), 1.5f);
    EXPECT_EQ(TryParseFloat("0.1"), 0.1f);
    EXPECT_EQ(TryParseFloat(".5"), 0.5f);
    EXPECT_EQ(TryParseFloat("-.5"), -0.5f);
    EXPECT_EQ(TryParseFloat("1e3"), 1000.0f);
    EXPECT_EQ(TryParseDouble(" 2.5E-3 "), 0.0025);
    EXPECT_EQ(TryParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*TryParseFloat("NaN")));
    // Infinity and NaN are read in the spellings used above, but "inf" and "nan" are refused.
    // "1e999" is too large for a double and is refused rather than read as infinity.
    const char* badFloats[] = {"", "1,5", "1.5f", "inf", "nan", "1e", "1e999", "0x1p3", ". 5", "1..2"};
    for (const char* text : badFloats)
        EXPECT_FALSE(TryParseDouble(text)) << text;
}
