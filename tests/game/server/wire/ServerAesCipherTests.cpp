/*
 * Checks the cipher that wraps server payloads and the codec that decides by endpoint whether to
 * use it. A ciphered text is the Base64 of a 16-byte IV, the AES-CBC cipher text and a 32-byte
 * HMAC-SHA256 tag; several tests take that apart or build it by hand to pin the layout. Reading
 * also inflates gzip content, and a refused input comes back as empty text rather than as an
 * exception.
 */
#include "engine/core/Base64.h"
#include "engine/core/Crypto.h"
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
    // With another key the tag does not match, so the answer is empty text and not garbled plain
    // text.
    EXPECT_EQ(ServerAesCipher::Decrypt(first, ServerAesCipher::DeriveKey("another passphrase")), "");
}

TEST(ServerAesCipher, SizesFollowZeroPadding)
{
    std::string empty = ServerAesCipher::Encrypt("", TestKey);
    // 64 Base64 characters are 48 bytes: IV 16, tag 32 and no cipher block at all, since zero
    // padding adds nothing to an empty text.
    EXPECT_EQ(empty.size(), 64u);
    EXPECT_EQ(ServerAesCipher::Decrypt(empty, TestKey), "");
    // A text of exactly one block gets no padding block: 16 + 16 + 32 = 64 bytes. One byte more
    // fills a second block, 16 + 32 + 32 = 80.
    EXPECT_EQ(DecodedSize(ServerAesCipher::Encrypt("0123456789abcdef", TestKey)), 64u);
    EXPECT_EQ(DecodedSize(ServerAesCipher::Encrypt("0123456789abcdefX", TestKey)), 80u);
}

TEST(ServerAesCipher, TheTagCoversTheIvAndTheCipherText)
{
    Engine::Bytes whole = Engine::Base64::Decode(ServerAesCipher::Encrypt("a record of some length", TestKey)).value();
    Engine::ByteView all(whole);
    // The tag is computed over everything in front of it, with the same key that enciphers.
    Engine::Sha256Digest tag = Engine::Crypto::HmacSha256(TestKey, all.first(all.size() - ServerAesCipher::HmacSize));
    EXPECT_EQ(Engine::Bytes(tag.begin(), tag.end()), Engine::Bytes(all.end() - 32, all.end()));
}

TEST(ServerAesCipher, AnyDamageGivesEmptyText)
{
    // 23 bytes of text are padded to 32, so the whole is 80 bytes: positions 0 and 15 are the ends
    // of the IV, 20 lies in the cipher text and 79 in the tag.
    Engine::Bytes whole = Engine::Base64::Decode(ServerAesCipher::Encrypt("a record of some length", TestKey)).value();
    // The IV's bytes, which decide the first block's plain text, are refused like every other.
    for (std::size_t position : {std::size_t{0}, std::size_t{15}, std::size_t{20}, whole.size() - 1})
    {
        Engine::Bytes flipped = whole;
        flipped[position] ^= 0x01;
        EXPECT_EQ(ServerAesCipher::Decrypt(Engine::Base64::Encode(flipped), TestKey), "") << position;
    }
    EXPECT_EQ(ServerAesCipher::Decrypt("not base64!", TestKey), "");
    // One byte short of the 48 that an IV and a tag need.
    EXPECT_EQ(ServerAesCipher::Decrypt(Engine::Base64::Encode(Engine::Bytes(47, 1)), TestKey), "");
}

TEST(ServerAesCipher, TheEarlierFormIsReadOnlyWhereAskedFor)
{
    // The form whose tag covered the cipher text alone.
    Engine::Bytes iv(ServerAesCipher::IvSize, 7);
    Engine::Bytes cipherText = Engine::Crypto::AesCbcEncrypt(TestKey, iv, Engine::AsBytes(std::string_view("{}")),
                                                             Engine::CipherPadding::Zero);
    Engine::Sha256Digest tag = Engine::Crypto::HmacSha256(TestKey, cipherText);
    // The layout is the same as today's; the one difference is that the tag leaves out the IV.
    Engine::Bytes whole = iv;
    whole.insert(whole.end(), cipherText.begin(), cipherText.end());
    whole.insert(whole.end(), tag.begin(), tag.end());
    const std::string earlier = Engine::Base64::Encode(whole);
    EXPECT_EQ(ServerAesCipher::Decrypt(earlier, TestKey), "");
    EXPECT_EQ(ServerAesCipher::DecryptEarlierForm(earlier, TestKey), "{}");
    // The two forms do not stand in for each other: the current one fails the earlier check as
    // well.
    EXPECT_EQ(ServerAesCipher::DecryptEarlierForm(ServerAesCipher::Encrypt("{}", TestKey), TestKey), "");
}

TEST(ServerAesCipher, InflatesGzipAndItsBase64Form)
{
    const std::string text = R"({"tableName":"UnitConfigs"})";
    Engine::Bytes packed = Engine::Gzip::Compress(Engine::AsBytes(text));
    EXPECT_EQ(ServerAesCipher::Decrypt(ServerAesCipher::Encrypt(Engine::ToText(packed), TestKey), TestKey), text);
    // The packed bytes may also arrive as Base64 text inside the cipher; the signature at the
    // start tells that form apart.
    std::string packedText = Engine::Base64::Encode(packed);
    ASSERT_TRUE(packedText.starts_with(ServerAesCipher::GzipBase64Signature));
    EXPECT_EQ(ServerAesCipher::Decrypt(ServerAesCipher::Encrypt(packedText, TestKey), TestKey), text);

    Engine::Bytes damaged = packed;
    damaged[damaged.size() / 2] ^= 0xFF;
    // The tag is right here, as the damage came before enciphering, so it is the inflating that
    // fails; Decrypt turns that into empty text too.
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
    // Where an endpoint is ciphered, bare JSON is refused, even if well formed.
    EXPECT_EQ(codec.DecodeResponse("/v1/notice/list", json), "");

    // A plain endpoint keeps JSON with leading white space as it is, and still reads a ciphered answer.
    EXPECT_EQ(codec.DecodeResponse("/v1/gameData/loadAll", "  \n{\"a\":1}"), "  \n{\"a\":1}");
    EXPECT_EQ(codec.DecodeResponse("/v1/gameData/loadAll", enciphered), json);
    // Text that is neither JSON nor a ciphered answer is handed on unchanged by a plain endpoint.
    EXPECT_EQ(codec.DecodeResponse("/v1/gameData/loadAll", "plain words"), "plain words");
    EXPECT_EQ(codec.DecodeResponse("/v1/notice/list", std::nullopt), "");
}

} // namespace
