/*
 * Checks the UTF-8 helpers: decoding and encoding, counting and cutting by code point, and
 * trimming, splitting and replacing. Invalid bytes are never fatal here: a bad byte counts as one
 * character of its own and becomes U+FFFD when sanitized. Case handling covers ASCII letters
 * alone.
 */
#include "engine/core/Error.h"
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Utf8, DecodesAndEncodesCodePoints)
{
    // One character each of one, two, three and four bytes.
    std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8::ToCodePoints(text), (std::u32string{U'a', U'\u00E9', U'\u4E2D', U'\U0001F600'}));
    for (char32_t cp : {U'a', U'\u00E9', U'\u4E2D', U'\U0001F600'})
        EXPECT_EQ(Utf8::Decode(Utf8::Encode(cp), 0).CodePoint, cp);
    // Surrogates and values past U+10FFFF cannot be encoded, so both give U+FFFD, the bytes EF BF
    // BD.
    EXPECT_EQ(Utf8::Encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(0x110000), "\xEF\xBF\xBD");

    // Invalid bytes: stray continuation, overlong, surrogate, truncated, past U+10FFFF.
    const char* invalid[] = {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xE4\xB8", "\xF4\x90\x80\x80", "\xFF"};
    for (const char* bytes : invalid)
    {
        EXPECT_FALSE(Utf8::IsValid(bytes)) << bytes;
        EXPECT_FALSE(Utf8::Decode(bytes, 0).IsValid);
        // A length of 1 lets a caller step past the bad byte and go on. That is why the truncated
        // pair E4 B8 yields two replacement characters below.
        EXPECT_EQ(Utf8::Decode(bytes, 0).Length, 1u);
    }
    EXPECT_TRUE(Utf8::IsValid(text));
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(Utf8::Sanitize("a\xFF"
                             "b\xE4\xB8"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, CountsAndCutsByCharacters)
{
    std::string name = "용사Quell";
    EXPECT_EQ(Utf8::Length(name), 7u);
    EXPECT_EQ(Utf8::Length("a\xFF"
                           "b"),
              3u);
    EXPECT_EQ(Utf8::Substring(name, 1, 3), "사Qu");
    EXPECT_EQ(Utf8::Substring(name, 5), "ll");
    EXPECT_EQ(Utf8::Substring(name, 9, 2), "");
    EXPECT_EQ(Utf8::Left(name, 2), "용사");
    EXPECT_EQ(Utf8::Left(name, 99), name);
    EXPECT_EQ(Utf8::Truncate(name, 7, "..."), name);
    EXPECT_EQ(Utf8::Truncate(name, 6, "..."), "용사Q...");
    // The suffix counts towards the limit, so at 6 three characters remain before it. Here the
    // limit is shorter than the suffix, which is cut itself.
    EXPECT_EQ(Utf8::Truncate(name, 2, "..."), "..");
    EXPECT_EQ(Utf8::Truncate(name, 3), "용사Q");
    // Each of the two Hangul characters takes three bytes.
    EXPECT_EQ(Utf8::ByteOffset(name, 2), 6u);
}

TEST(Utf8, CaseTrimSplitReplace)
{
    EXPECT_EQ(Utf8::ToUpperAscii("abc é z"), "ABC é Z");
    EXPECT_EQ(Utf8::ToLowerAscii("ÀBC"), "Àbc");
    EXPECT_TRUE(Utf8::EqualsIgnoreCase("Fire", "fIRE"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("Fire", "Fir"));
    EXPECT_LT(Utf8::CompareIgnoreCase("apple", "Banana"), 0);
    EXPECT_GT(Utf8::CompareIgnoreCase("b", "A"), 0);
    EXPECT_LT(Utf8::CompareIgnoreCase("ab", "ABC"), 0);
    EXPECT_TRUE(Utf8::StartsWith("Prefabs/VFX", "prefabs", true));
    EXPECT_FALSE(Utf8::StartsWith("Prefabs/VFX", "prefabs"));
    EXPECT_TRUE(Utf8::EndsWith("icon.png", ".PNG", true));
    EXPECT_FALSE(Utf8::EndsWith("a", "abc"));

    EXPECT_EQ(Utf8::Trim("\u3000\t hi there \u00A0\n"), "hi there");
    EXPECT_EQ(Utf8::TrimStart("  x "), "x ");
    EXPECT_EQ(Utf8::TrimEnd("  x \xE2\x80\x80"), "  x");
    // An invalid byte is not white space, so trimming stops at it.
    EXPECT_EQ(Utf8::Trim("\xFF "), "\xFF");
    EXPECT_EQ(Utf8::Trim("   "), "");

    using Parts = std::vector<std::string>;
    EXPECT_EQ(Utf8::Split("a,,b,", ","), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(Utf8::Split("a,,b,", ",", Utf8::SplitOptions::RemoveEmpty), (Parts{"a", "b"}));
    EXPECT_EQ(Utf8::Split(" a ; ;b ", ";", Utf8::SplitOptions::TrimAndRemoveEmpty), (Parts{"a", "b"}));
    EXPECT_EQ(Utf8::Split("a--b", "--"), (Parts{"a", "b"}));
    EXPECT_EQ(Utf8::Split("", ","), (Parts{""}));
    EXPECT_EQ(Utf8::Split("abc", ""), (Parts{"abc"}));

    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // last one stays.
    EXPECT_EQ(Utf8::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Utf8::Replace("{name} and {name}", "{name}", "용사"), "용사 and 용사");
    EXPECT_THROW(Utf8::Replace("a", "", "b"), ArgumentError);
}
