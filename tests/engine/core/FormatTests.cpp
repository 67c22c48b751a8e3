/*
 * Checks composite formatting, the numeric specs behind it and the two ways a culture can change
 * separators. Format fills numbered items from its arguments, FormatComposite does so from a span
 * with an optional culture, and FormatValue writes a single value. Floating-point values are first
 * reduced to their significant digits, seven for float and fifteen for double, and then rounded
 * half away from zero. One test changes a process-wide culture and has to set it back.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/GroupedNumberCulture.h"
#include "engine/core/Vector2.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;

namespace FormatTesting {

enum class Grade
{
    Common = 1,
    Rare = 3,
};
ENGINE_ENUM_NAMES(Grade, Common, Rare)

} // namespace FormatTesting

using FormatTesting::Grade;

TEST(Format, CompositeItemsEscapesAndAlignment)
{
    EXPECT_EQ(Format("{0} of {1:N0}", 3, 12345), "3 of 12,345");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // Doubled braces stand for single ones. In the closing run of three, the first ends the item
    // and the remaining pair becomes one brace.
    EXPECT_EQ(Format("{{0}} is {0}}}", 7), "{0} is 7}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Format("[{0,5}|{0,-5}]", "ab"), "[   ab|ab   ]");
    EXPECT_EQ(Format("[{0,4:F1}]", 2.25), "[ 2.3]");
    // Width counts characters, not bytes: two Hangul syllables take six bytes in UTF-8 but still
    // get one space.
    EXPECT_EQ(Format("[{0,3}]", "한글"), "[ 한글]");
    EXPECT_EQ(Format("{0} {1} {2}", true, 'x', Vector2{1.0f, 2.5f}), "True x (1.00, 2.50)");
    // "D" forces the number of a named value, and a value without a name prints its number anyway.
    EXPECT_EQ(Format("{0} {0:D} {1}", Grade::Rare, static_cast<Grade>(2)), "Rare 3 2");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0:yyyy-MM-dd}", DateTime::FromDate(2025, 3, 1)), "2025-03-01");
    EXPECT_EQ(Format("{0:mm\\:ss}", TimeSpan(0, 4, 5)), "04:05");
    EXPECT_EQ(Format("{0}", TimeSpan(1, 2, 3)), "01:02:03");

    // One argument is supplied, so index 1 is already out of range; the others are malformed items
    // or lone braces.
    const char* broken[] = {"{1}", "{0", "}", "{a}", "{}", "{0,x}", "{-1}", "a } b"};
    for (const char* format : broken)
        EXPECT_THROW(Format(format, 1), FormatError) << format;
}

// A counting text names the forms of its count: the first for exactly one, the last for any other.
TEST(Format, ACountTakesItsForm)
{
    struct Case
    {
        const char* Text;
        // The form is chosen from a number or from text: 1.0f and "1" both count as one, while 0,
        // 1.5 and "1,000" take the last form.
        FormatArg Count;
        const char* Written;
    };
    const Case cases[] = {
        {"Log in on {0} {0|day|days}", 1, "Log in on 1 day"},
        {"Log in on {0} {0|day|days}", 2, "Log in on 2 days"},
        {"Log in on {0} {0|day|days}", 0, "Log in on 0 days"},
        {"{0} {0|wave|waves}", 1.0f, "1 wave"},
        {"{0} {0|wave|waves}", 1.5f, "1.5 waves"},
        {"{0} {0|card|cards}", "1", "1 card"},
        {"{0} {0|card|cards}", "1,000", "1,000 cards"},
        {"Melde dich an {0} {0|Tag|Tagen} an", 1, "Melde dich an 1 Tag an"},
        {"{0}|{0|x|y}", 7, "7|y"},
    };
    // Each case passes its single argument as a span of length one. A bar outside braces, as in
    // the last case, is ordinary text.
    for (const auto& c : cases)
        EXPECT_EQ(FormatComposite(c.Text, std::span(&c.Count, 1)), c.Written) << c.Text;
    EXPECT_THROW(Format("{1|day|days}", 1), FormatError);
    EXPECT_THROW(Format("{a|day|days}", 1), FormatError);
}

TEST(Format, FloatsTakeSevenDigitsThenRoundHalfAwayFromZero)
{
    struct Case
    {
        float Value;
        const char* Spec;
        const char* Expected;
    };
    // Rounding can carry into a new group: 999.95f with "N1" becomes 1,000.0, so separators go in
    // after rounding. A result that rounds to zero loses its minus sign, as -0.001f does under
    // "F2". In custom patterns "0" forces a digit and "#" shows one only when needed, so 0.5f
    // under "#.##" is ".5".
    const Case cases[] = {
        // 2.675f is 2.67499995... in binary; at 7 digits it is 2.675000, which rounds up.
        {2.675f, "F2", "2.68"},
        {0.125f, "F2", "0.13"},
        {-0.125f, "F2", "-0.13"},
        {2.5f, "F0", "3"},
        {-2.5f, "N0", "-3"},
        {1e7f, "", "10000000"},
        {1.5e10f, "", "15000000000"},
        {123456789.0f, "", "123456800"},
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.3333333"},
        {3.0f, "", "3"},
        {1.5e-7f, "", "1.5E-07"},
        {-0.0f, "", "0"},
        {-0.0f, "F1", "0.0"},
        {-0.001f, "F2", "0.00"},
        {1234567.0f, "N1", "1,234,567.0"},
        {999.95f, "N1", "1,000.0"},
        {0.05f, "0.#", "0.1"},
        {1.0f, "0.#", "1"},
        {1.25f, "0.##", "1.25"},
        {1.2f, "0.0#", "1.2"},
        {1.0f, "0.0#", "1.0"},
        {1.23456f, "0.####", "1.2346"},
        {0.5f, "#.##", ".5"},
        {1234.5f, "#,##0.0", "1,234.5"},
        {0.256f, "0.#%", "25.6%"},
        {7.0f, "'x'0", "x7"},
        {std::numeric_limits<float>::quiet_NaN(), "F2", "NaN"},
        {-std::numeric_limits<float>::infinity(), "N0", "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.Value, c.Spec), c.Expected) << c.Value << " " << c.Spec;
}

TEST(Format, DoublesTakeFifteenDigits)
{
    // The sum is 0.30000000000000004 in binary arithmetic; fifteen digits hide the tail.
    EXPECT_EQ(FormatValue(0.1 + 0.2), "0.3");
    // 1.005 is stored slightly below its decimal value. Reduced to fifteen digits it is
    // 1.00500000000000, which then rounds up; rounding the stored value directly would give 1.00.
    EXPECT_EQ(FormatValue(1.005, "F2"), "1.01");
    EXPECT_EQ(FormatValue(123456789012.5, "N0"), "123,456,789,013");
    // Large values are written out in full, with no exponent.
    EXPECT_EQ(FormatValue(1e20), "100000000000000000000");
    EXPECT_EQ(FormatValue(2.0 / 3.0, "G3"), "0.667");
}

TEST(Format, Integers)
{
    struct Case
    {
        FormatArg Value;
        const char* Spec;
        const char* Expected;
    };
    // Hex follows the width of the argument's own type: -1 as an int gives eight f digits, as a
    // 64-bit integer sixteen, and -2 as an 8-bit one gives FE. "D" sets a minimum of digits with
    // the sign outside it, so 123 under "D2" stays 123. The 64-bit limits must not pass through a
    // double, which would lose digits.
    const Case cases[] = {
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {999, "N0", "999"},
        {1000, "N2", "1,000.00"},
        {5, "D2", "05"},
        {-5, "D3", "-005"},
        {123, "D2", "123"},
        {255, "x", "ff"},
        {255, "X4", "00FF"},
        {std::uint64_t{0xDEADBEEF}, "x16", "00000000deadbeef"},
        {-1, "x", "ffffffff"},
        {std::int64_t{-1}, "x", "ffffffffffffffff"},
        {std::int8_t{-2}, "X", "FE"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "N0", "18,446,744,073,709,551,615"},
        {42, "F1", "42.0"},
        {7, "00", "07"},
        {0, "#", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Value.ToString(c.Spec), c.Expected) << c.Spec;
    // "D" and "x" are for integers only, so a floating-point value is refused even though the spec
    // itself is valid.
    EXPECT_THROW(FormatValue(1.5, "D2"), FormatError);
    EXPECT_THROW(FormatValue(1.5, "x"), FormatError);
    EXPECT_THROW(FormatValue(1, "Q"), FormatError);
}

// A culture swaps the separators of numbers alone: texts, booleans, names and dates stay as they are.
TEST(FormatTests, ACultureWritesItsOwnSeparators)
{
    // Swaps both separators, so that a mix-up between the two shows in the output.
    constexpr NumberCulture comma{.DecimalSeparator = ',', .GroupSeparator = '.'};
    EXPECT_EQ(FormatValue(0.2f, "0.#", comma), "0,2");
    EXPECT_EQ(FormatValue(1234567.25, "N2", comma), "1.234.567,25");
    EXPECT_EQ(FormatValue(1200, "N0", comma), "1.200");
    EXPECT_EQ(FormatValue(0.2f, "0.#", InvariantCulture), "0.2");
    // The text contains both separators, which proves that string arguments are not rewritten.
    const FormatArg args[] = {1.5, "a.b,c", true};
    EXPECT_EQ(FormatComposite("{0:0.0} {1} {2}", args, comma), "1,5 a.b,c True");
    EXPECT_EQ(FormatComposite("{0:0.0} {1}", std::span(args, 2)), "1.5 a.b,c");
}

// The grouped-number culture writes the amounts formatted without a culture, and nothing else: other
// formats, explicit cultures and composites with one keep their separators.
TEST(FormatTests, TheGroupedNumberCultureWritesAmountsWithoutACulture)
{
    constexpr NumberCulture comma{.DecimalSeparator = ',', .GroupSeparator = '.'};
    // The setting is global and lasts beyond this call, so it would also reach later tests that
    // expect commas.
    SetGroupedNumberCulture(comma);
    EXPECT_EQ(FormatValue(175000, "N0"), "175.000");
    EXPECT_EQ(FormatValue(1234.5, "N1"), "1.234,5");
    EXPECT_EQ(Format("{0:N0} / {1:N0}", 175000, 12), "175.000 / 12");
    // Custom patterns, the plain form and "F" keep the point even while the grouped culture is
    // set; only "N" follows it here.
    EXPECT_EQ(FormatValue(1234.5, "0.#"), "1234.5");
    EXPECT_EQ(FormatValue(1234.5), "1234.5");
    EXPECT_EQ(FormatValue(1234.5, "F1"), "1234.5");
    EXPECT_EQ(FormatValue(175000, "N0", InvariantCulture), "175,000");
    const FormatArg args[] = {175000, 0.5};
    EXPECT_EQ(FormatComposite("{0:N0} {1}", args, InvariantCulture), "175,000 0.5");
    // An explicit culture also reaches the item without a spec, giving 0,5, which the grouped
    // culture alone would leave as 0.5.
    EXPECT_EQ(FormatComposite("{0:N0} {1}", args, comma), "175.000 0,5");
    // Puts the default back, and the next line confirms that it took effect.
    SetGroupedNumberCulture(InvariantCulture);
    EXPECT_EQ(FormatValue(175000, "N0"), "175,000");
}
