/*
 * Checks the encoder against published pairs in both directions, and the decoder against text that
 * is almost right. Decode returns an optional, so a refusal is an empty result and not an
 * exception.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

namespace {

using Engine::AsBytes;
using Engine::Bytes;
namespace Base64 = Engine::Base64;

TEST(Base64, MatchesRfc4648Vectors)
{
    // The lengths 0 to 6 cover each remainder by 3, and so no padding, one "=" and two.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases)
    {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(Engine::ToText(*decoded), plain);
    }
}

TEST(Base64, UsesTheStandardAlphabetForEveryByte)
{
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64, StrictDecodingRejectsAnythingNonCanonical)
{
    // "Zh==" and "Zm9=" are well formed but set bits that the padding leaves unused: "h" is
    // 100001, of which just the first two bits count.
    for (std::string_view bad :
         {"Zg", "Zg=", "Zg===", "Z===", "====", "Zh==", "Zm9=", "Zm=v", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm9-", "Zm9_"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    // The length is passed because the text holds a zero byte, where a plain literal would end.
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm9vYg=\0", 8)));
}

} // namespace
