/*
 * Seals text for transport or storage and opens it again. Encrypt builds IV, cipher text and tag
 * and encodes them as Base64; Open undoes this in reverse, checking the tag before it deciphers,
 * and then inflates the result if it is gzip. Decrypt and DecryptEarlierForm share Open and differ
 * in which bytes the tag must cover. The class keeps no state, so the caller passes the key each
 * time.
 */
#include "game/server/wire/ServerAesCipher.h"

#include "engine/core/Base64.h"
#include "engine/core/Error.h"
#include "engine/core/Gzip.h"

#include <optional>

namespace Quellmark::Server {
namespace {

// 16 bytes of IV and 32 of tag make 48, the least that Open can slice without running past the
// end.
constexpr std::size_t MinimumLength = ServerAesCipher::IvSize + ServerAesCipher::HmacSize;

// Zero padding does not record its own length, so NULs that belonged to the end of the text are
// lost as well.
std::string WithoutTrailingNuls(std::string text)
{
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

// Zero padding may follow a gzip stream, whose own last bytes may be zeros too; the stream's end is
// found by trying each cut that drops only zeros, at most a block's worth.
Engine::Bytes Gunzip(Engine::ByteView bytes, std::size_t maxPlainTextSize)
{
    // The longest cut is tried first, so zeros that belong to the stream are kept. A 30-byte
    // stream padded to 32 is tried at 32, 31 and then 30 bytes.
    for (std::size_t drop = 0;; ++drop)
    {
        try
        {
            return Engine::Gzip::Decompress(bytes.first(bytes.size() - drop), maxPlainTextSize);
        }
        catch (const Engine::FormatError&)
        {
            // The byte about to go must be zero, at most 15 are dropped and at least two remain.
            bool canDropMore = drop + 1 < Engine::Crypto::AesBlockSize && drop + 2 < bytes.size() &&
                               bytes[bytes.size() - drop - 1] == 0;
            if (!canDropMore)
                throw;
        }
    }
}

} // namespace

ServerAesCipher::Key ServerAesCipher::DeriveKey(std::string_view passphrase)
{
    return Engine::Crypto::Sha256(Engine::AsBytes(passphrase));
}

std::string ServerAesCipher::Encrypt(std::string_view plainText, const Key& key)
{
    // A new IV for each call makes equal texts encipher differently under one key.
    Engine::Bytes iv = Engine::Crypto::RandomBytes(IvSize);
    Engine::Bytes cipherText =
        Engine::Crypto::AesCbcEncrypt(key, iv, Engine::AsBytes(plainText), Engine::CipherPadding::Zero);

    Engine::Bytes whole;
    whole.reserve(iv.size() + cipherText.size() + HmacSize);
    whole.insert(whole.end(), iv.begin(), iv.end());
    whole.insert(whole.end(), cipherText.begin(), cipherText.end());
    // The tag covers the IV too: the IV decides the first block's plain text, so an IV outside the
    // tag would let that block be changed unseen.
    Engine::Sha256Digest tag = Engine::Crypto::HmacSha256(key, whole);
    whole.insert(whole.end(), tag.begin(), tag.end());
    return Engine::Base64::Encode(whole);
}

std::string ServerAesCipher::Decrypt(std::string_view cipherText, const Key& key, std::size_t maxPlainTextSize)
{
    return Open(cipherText, key, maxPlainTextSize, TagCovers::IvAndCipherText);
}

std::string ServerAesCipher::DecryptEarlierForm(std::string_view cipherText, const Key& key)
{
    return Open(cipherText, key, DefaultMaxPlainTextSize, TagCovers::CipherTextOnly);
}

std::string ServerAesCipher::Open(std::string_view cipherText, const Key& key, std::size_t maxPlainTextSize,
                                  TagCovers covered)
{
    std::optional<Engine::Bytes> whole = Engine::Base64::Decode(cipherText);
    if (!whole || whole->size() < MinimumLength)
        return {};
    Engine::ByteView all(*whole);
    Engine::ByteView iv = all.first(IvSize);
    Engine::ByteView tag = all.last(HmacSize);
    // An 80-byte input splits into 16 bytes of IV, 32 of cipher text and 32 of tag.
    Engine::ByteView body = all.subspan(IvSize, all.size() - MinimumLength);

    Engine::ByteView tagged = covered == TagCovers::IvAndCipherText ? all.first(all.size() - HmacSize) : body;
    Engine::Sha256Digest expected = Engine::Crypto::HmacSha256(key, tagged);
    // A wrong tag ends the work here, so altered bytes reach neither the decipherer nor the
    // inflater.
    if (!Engine::Crypto::ConstantTimeEquals(expected, tag))
        return {};
    std::optional<Engine::Bytes> plain = Engine::Crypto::AesCbcDecrypt(key, iv, body, Engine::CipherPadding::Zero);
    if (!plain)
        return {};
    try
    {
        return DecodePossiblyGzipped(*plain, maxPlainTextSize);
    }
    catch (const Engine::FormatError&)
    {
        return {};
    }
}

std::string ServerAesCipher::DecodePossiblyGzipped(Engine::ByteView bytes, std::size_t maxPlainTextSize)
{
    // The padding NULs are not Base64 characters, so they go before the decoding below.
    std::string text = WithoutTrailingNuls(Engine::ToText(bytes));
    // Starts from the untrimmed bytes, because a raw gzip stream may end in zeros of its own. Text
    // that has the signature but is not valid Base64 also stays as it came.
    Engine::Bytes unpacked(bytes.begin(), bytes.end());
    if (text.starts_with(GzipBase64Signature))
        if (std::optional<Engine::Bytes> decoded = Engine::Base64::Decode(text))
            unpacked = std::move(*decoded);
    if (Engine::Gzip::HasMagic(unpacked))
        unpacked = Gunzip(unpacked, maxPlainTextSize);
    return WithoutTrailingNuls(Engine::ToText(unpacked));
}

} // namespace Quellmark::Server
