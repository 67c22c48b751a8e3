#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/Crypto.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Quellmark::Server {

// The one cipher of the game: AES-256-CBC with zero padding and an HMAC-SHA256 tag over the IV and
// the cipher text together, carried as Base64 of IV, cipher text and tag. It protects the server traffic, the records
// kept on the device and the cached balance tables, all under the key derived from one passphrase.
class ServerAesCipher final
{
public:
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t HmacSize = 32;
    static constexpr std::string_view GzipBase64Signature = "H4sI";
    // A deciphered text may arrive gzip-compressed; it may not inflate beyond this.
    static constexpr std::size_t DefaultMaxPlainTextSize = 64 * 1024 * 1024;

    using Key = Engine::Sha256Digest;

    // The SHA-256 digest of the passphrase's UTF-8 bytes.
    static Key DeriveKey(std::string_view passphrase);

    static std::string Encrypt(std::string_view plainText, const Key& key);

    // Empty text on any failure: bad Base64, too short, a wrong tag, a cipher text that is not whole
    // blocks, or a damaged or oversized gzip stream. Trailing NUL characters are removed.
    static std::string Decrypt(std::string_view cipherText, const Key& key,
                               std::size_t maxPlainTextSize = DefaultMaxPlainTextSize);

    // A record kept on the device before the tag covered the IV: its tag covers the cipher text alone.
    // Only for reading such a record once, to keep it again in the form of today; never for traffic,
    // whose first block this form lets anyone change.
    static std::string DecryptEarlierForm(std::string_view cipherText, const Key& key);

    // The text of deciphered bytes, inflated first when they are a gzip stream or its Base64 form.
    // Throws FormatError for a damaged or oversized gzip stream.
    static std::string DecodePossiblyGzipped(Engine::ByteView bytes,
                                             std::size_t maxPlainTextSize = DefaultMaxPlainTextSize);

private:
    enum class TagCovers
    {
        IvAndCipherText,
        CipherTextOnly,
    };
    static std::string Open(std::string_view cipherText, const Key& key, std::size_t maxPlainTextSize,
                            TagCovers covered);
};

} // namespace Quellmark::Server
