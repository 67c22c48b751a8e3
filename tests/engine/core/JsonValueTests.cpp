/*
 * Checks the JSON value type from text to tree and back: exact integers, member order, string
 * escapes, number output, error positions and nesting depth. Parse builds the tree, the As
 * accessors read it and throw FormatError when type or range does not fit, and ToText or
 * ToPrettyText write it. Much of the checking compares the written text, which covers parser and
 * writer together.
 */
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Engine;

TEST(JsonValue, KeepsExtremeIntegersExactly)
{
    // The entries sit at the edges of the signed and unsigned 64-bit ranges. The fourth is 2^63,
    // one more than a signed integer can hold.
    const char* text = R"([9223372036854775807,-9223372036854775808,18446744073709551615,9223372036854775808,0,-0])";
    JsonValue value = JsonValue::Parse(text);
    // The reference points into value, which has to outlive it.
    const JsonArray& items = value.AsArray();
    EXPECT_EQ(items[0].AsInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(items[1].AsInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(items[2].Type(), JsonType::UInt);
    EXPECT_EQ(items[2].AsUInt64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(items[3].AsUInt64(), 9223372036854775808ull);
    EXPECT_THROW(items[3].AsInt64(), FormatError);
    // A negative number is not converted to unsigned by wrapping.
    EXPECT_THROW(items[1].AsUInt64(), FormatError);
    EXPECT_EQ(value.ToText(),
              "[9223372036854775807,-9223372036854775808,18446744073709551615,9223372036854775808,0,0]");
    // Past 64 bits an integer is read as a double.
    EXPECT_EQ(JsonValue::Parse("18446744073709551616").Type(), JsonType::Double);
}

TEST(JsonValue, KeepsMemberOrderAndLastDuplicateWins)
{
    JsonValue value = JsonValue::Parse(R"({"zeta":1,"alpha":2,"mid":{"b":true,"a":null},"zeta":3})");
    // The repeated name keeps its first position and takes the last value.
    EXPECT_EQ(value.ToText(), R"({"zeta":3,"alpha":2,"mid":{"b":true,"a":null}})");
    EXPECT_EQ(value.Find("alpha")->AsInt64(), 2);
    EXPECT_EQ(value.Find("missing"), nullptr);

    // Large objects switch to an index; order and look-up must hold across the switch and removals.
    JsonObject big;
    // Counting down makes insertion order differ from sorted order, so an object that sorted its
    // names would fail below.
    for (int i = 40; i > 0; --i)
        big.Set(std::to_string(i), JsonValue(i));
    big.Set("7", JsonValue("seven"));
    // Removing the first member moves each later one forward, so look-ups afterwards fail if an
    // index still holds old positions.
    EXPECT_TRUE(big.Remove("40"));
    // 40 insertions less one removal; setting "7" again replaced a member and added none.
    EXPECT_EQ(big.Size(), 39u);
    EXPECT_EQ(big.At(0).Name, "39");
    EXPECT_EQ(big.Find("7")->AsString(), "seven");
    EXPECT_EQ(big.Find("40"), nullptr);
    EXPECT_EQ(big.Find("1")->AsInt64(), 1);
}

TEST(JsonValue, StringsEscapeAndDecode)
{
    JsonValue value = JsonValue::Parse(R"(["a\"b\\c\/\n\t\u0001", "\u00e9\u4e2d\ud83d\ude00", "\ud800x", "한글"])");
    const JsonArray& items = value.AsArray();
    EXPECT_EQ(items[0].AsString(), "a\"b\\c/\n\t\x01");
    // The two surrogate escapes combine into one code point, written as four UTF-8 bytes.
    EXPECT_EQ(items[1].AsString(), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // Half of a surrogate pair has no UTF-8 form, so it becomes the replacement character U+FFFD
    // and the text after it survives.
    EXPECT_EQ(items[2].AsString(), "\xEF\xBF\xBDx");
    EXPECT_EQ(items[3].AsString(), "한글");
    EXPECT_EQ(value.ToText(),
              "[\"a\\\"b\\\\c/\\n\\t\\u0001\",\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\",\"\xEF\xBF\xBDx\",\"한글\"]");
}

TEST(JsonValue, NumbersRoundTrip)
{
    JsonValue value = JsonValue::Parse("[1.5,-0.25,1e300,2.0,1E2,0.1]");
    // Whole doubles keep a ".0", so they read back as doubles and not as integers.
    EXPECT_EQ(value.ToText(), "[1.5,-0.25,1e+300,2.0,100.0,0.1]");
    // Widened to double, 0.1f is about 0.10000000149; the shorter text shows that float precision
    // was respected.
    EXPECT_EQ(JsonValue(0.1f).ToText(), "0.1");
    EXPECT_EQ(JsonValue(1.0f).ToText(), "1.0");
    // JSON has no way to write NaN, so null takes its place.
    EXPECT_EQ(JsonValue(std::numeric_limits<double>::quiet_NaN()).ToText(), "null");
    // Too small a number becomes zero, whereas one too large, such as 1e999 in the malformed
    // cases, is an error.
    EXPECT_EQ(JsonValue::Parse("1e-400").AsDouble(), 0.0);
    EXPECT_EQ(JsonValue::Parse("5.0").AsInt64(), 5);
    EXPECT_THROW(JsonValue::Parse("5.5").AsInt64(), FormatError);
}

TEST(JsonValue, MalformedTextIsAFormatErrorWithItsPlace)
{
    // Besides broken structure, the list holds number forms that JSON forbids, a raw line break
    // inside a string, and invalid UTF-8: a cut sequence, an encoded surrogate and an overlong
    // form.
    const char* cases[] = {
        "",
        "{",
        "[1,",
        "[1 2]",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "[1,]",
        "01",
        "-",
        "1.",
        "1e",
        ".5",
        "+1",
        "tru",
        "nul",
        "\"abc",
        "\"\\x\"",
        "\"\\u12\"",
        "\"a\nb\"",
        "[1] x",
        "{a:1}",
        "1e999",
        "\"\xC3\"",
        "\"\xED\xA0\x80\"",
        "\"\xC0\xAF\"",
        "[\"\\u",
        "NaN",
    };
    for (const char* text : cases)
        EXPECT_THROW(JsonValue::Parse(text), FormatError) << text;

    try
    {
        JsonValue::Parse("{\n  \"a\": [1,\n  2,,]\n}");
        // Reached only when nothing was thrown, and then fails the test.
        FAIL();
    }
    catch (const FormatError& error)
    {
        // Lines and columns count from 1. The third line is two spaces, "2" and two commas, so the
        // unexpected second comma is in column 5.
        EXPECT_NE(std::string(error.what()).find("line 3, column 5"), std::string::npos) << error.what();
    }
}

TEST(JsonValue, DepthIsBounded)
{
    // 128 levels is the deepest nesting accepted by default; one more is refused below.
    std::string ok = std::string(128, '[') + std::string(128, ']');
    EXPECT_NO_THROW(JsonValue::Parse(ok));
    std::string tooDeep = std::string(129, '[') + std::string(129, ']');
    EXPECT_THROW(JsonValue::Parse(tooDeep), FormatError);
    // Far past the bound, open or closed, must end in an error and never in a stack overflow.
    EXPECT_THROW(JsonValue::Parse(std::string(100000, '[')), FormatError);
    std::string objects;
    // Objects must count towards the depth just as arrays do.
    for (int i = 0; i < 100000; ++i)
        objects += "{\"a\":";
    EXPECT_THROW(JsonValue::Parse(objects), FormatError);
    // The bound can be passed in: three levels exceed 2.
    EXPECT_THROW(JsonValue::Parse("[[[1]]]", 2), FormatError);
}

TEST(JsonValue, PrettyAndCompactWriters)
{
    JsonValue value = JsonValue::MakeObject();
    value["name"] = "Quell";
    // Indexing creates the missing member, and the first Add turns it into an array.
    value["list"].Add(1);
    value["list"].Add(JsonValue::MakeObject());
    value["empty"] = JsonValue::MakeArray();
    EXPECT_EQ(value.ToText(), R"({"name":"Quell","list":[1,{}],"empty":[]})");
    // Empty arrays and objects stay on one line even in the indented form.
    EXPECT_EQ(value.ToPrettyText(),
              "{\n  \"name\": \"Quell\",\n  \"list\": [\n    1,\n    {}\n  ],\n  \"empty\": []\n}");
    EXPECT_EQ(JsonValue::Parse(value.ToPrettyText()), value);
    EXPECT_THROW(value.AsArray(), FormatError);
}
