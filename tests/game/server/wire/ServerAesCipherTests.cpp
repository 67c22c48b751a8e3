#include "engine/core/Base64.h"
#include "engine/core/Error.h"
#include "engine/core/Gzip.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "game/server/wire/ServerAesCipher.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::Server::AesServerPayloadCodec;
using Quellmark::Server::ServerAesCipher;

const ServerAesCipher::Key TestKey = ServerAesCipher::DeriveKey("k3yFromSettings!");

std::size_t DecodedSize(const std::string& text)
{
    return Engine::Base64::Decode(text).value().size();
}

TEST(ServerAesCipher, RoundTripsWithAFreshIvEachTime)
{
    const std::string text = R"({"nick_name":"세 원소","gold":500})";
    std::string first = ServerAesCipher::Encrypt(text, TestKey);
    std::string second = ServerAesCipher::Encrypt(text, TestKey);
    EXPECT_NE(first, second);
    EXPECT_EQ(ServerAesCipher::Decrypt(first, TestKey), text);
    EXPECT_EQ(ServerAesCipher::Decrypt(second, TestKey), text);
    EXPECT_EQ(ServerAesCipher::Decrypt(first, ServerAesCipher::DeriveKey("another passphrase")), "");
}

TEST(ServerAesCipher, SizesFollowZeroPadding)
{
    std::string empty = ServerAesCipher::Encrypt("", TestKey);
    EXPECT_EQ(empty.size(), 64u);
    EXPECT_EQ(ServerAesCipher::Decrypt(empty, TestKey), "");
    EXPECT_EQ(DecodedSize(ServerAesCipher::Encrypt("0123456789abcdef", TestKey)), 64u);
    EXPECT_EQ(DecodedSize(ServerAesCipher::Encrypt("0123456789abcdefX", TestKey)), 80u);
}

TEST(ServerAesCipher, AnyDamageGivesEmptyText)
{
    Engine::Bytes whole = Engine::Base64::Decode(ServerAesCipher::Encrypt("a record of some length", TestKey)).value();
    for (std::size_t position : {std::size_t{0}, std::size_t{20}, whole.size() - 1})
    {
        Engine::Bytes flipped = whole;
        flipped[position] ^= 0x01;
        std::string tampered = Engine::Base64::Encode(flipped);
        // The IV is outside the tag: a flipped IV bit garbles the first block instead.
        if (position < ServerAesCipher::IvSize)
            EXPECT_NE(ServerAesCipher::Decrypt(tampered, TestKey), "a record of some length");
        else
            EXPECT_EQ(ServerAesCipher::Decrypt(tampered, TestKey), "") << position;
    }
    EXPECT_EQ(ServerAesCipher::Decrypt("not base64!", TestKey), "");
    EXPECT_EQ(ServerAesCipher::Decrypt(Engine::Base64::Encode(Engine::Bytes(47, 1)), TestKey), "");
}

TEST(ServerAesCipher, InflatesGzipAndItsBase64Form)
{
    const std::string text = R"({"tableName":"UnitConfigs"})";
    Engine::Bytes packed = Engine::Gzip::Compress(Engine::AsBytes(text));
    EXPECT_EQ(ServerAesCipher::Decrypt(ServerAesCipher::Encrypt(Engine::ToText(packed), TestKey), TestKey), text);
    std::string packedText = Engine::Base64::Encode(packed);
    ASSERT_TRUE(packedText.starts_with(ServerAesCipher::GzipBase64Signature));
    EXPECT_EQ(ServerAesCipher::Decrypt(ServerAesCipher::Encrypt(packedText, TestKey), TestKey), text);

    Engine::Bytes damaged = packed;
    damaged[damaged.size() / 2] ^= 0xFF;
    EXPECT_EQ(ServerAesCipher::Decrypt(ServerAesCipher::Encrypt(Engine::ToText(damaged), TestKey), TestKey), "");
    EXPECT_THROW(ServerAesCipher::DecodePossiblyGzipped(packed, 4), Engine::FormatError);
}

TEST(AesServerPayloadCodec, EnciphersByTheEndpointRules)
{
    EXPECT_THROW(AesServerPayloadCodec(""), Engine::ArgumentError);
    AesServerPayloadCodec codec("k3yFromSettings!");
    const std::string json = R"({"key":"currency"})";

    EXPECT_EQ(codec.EncodeRequest("/v1/gameData/save", json), json);
    std::string enciphered = codec.EncodeRequest("/v1/notice/list", json);
    EXPECT_NE(enciphered, json);
    EXPECT_EQ(codec.DecodeResponse("/v1/notice/list", enciphered), json);
    EXPECT_EQ(codec.DecodeResponse("/v1/notice/list", json), "");

    // A plain endpoint keeps JSON with leading white space as it is, and still reads a ciphered answer.
    EXPECT_EQ(codec.DecodeResponse("/v1/gameData/loadAll", "  \n{\"a\":1}"), "  \n{\"a\":1}");
    EXPECT_EQ(codec.DecodeResponse("/v1/gameData/loadAll", enciphered), json);
    EXPECT_EQ(codec.DecodeResponse("/v1/gameData/loadAll", "plain words"), "plain words");
    EXPECT_EQ(codec.DecodeResponse("/v1/notice/list", std::nullopt), "");
}

} // namespace
