#pragma once

#include "engine/core/Bytes.h"

#include <array>
#include <cstddef>
#include <optional>

namespace Engine {

// How AES-CBC fills the last block. Zero padding appends 0x00 bytes up to the next whole block and
// nothing when the text already fills its blocks; deciphering leaves them in place, so the caller
// strips them (its texts must not end in NUL). PKCS #7 always appends 1 to 16 bytes and checks and
// removes them when deciphering.
enum class CipherPadding
{
    Pkcs7,
    Zero,
};

using Sha256Digest = std::array<std::uint8_t, 32>;

// The cryptographic primitives of the engine, over OpenSSL: AES-256-CBC, SHA-256, HMAC-SHA256, a
// comparison that takes the same time whatever the bytes, and bytes from the system's secure random
// source. Higher layers build their cipher text formats from these.
namespace Crypto {

inline constexpr std::size_t AesKeySize = 32;
inline constexpr std::size_t AesBlockSize = 16;
inline constexpr std::size_t Sha256Size = 32;

// Throws ArgumentError when the key is not 32 bytes or the IV not 16.
Bytes AesCbcEncrypt(ByteView key, ByteView iv, ByteView plainText, CipherPadding padding);

// Empty when the cipher text cannot be deciphered: a length that is not a whole number of blocks,
// or PKCS #7 padding that does not check out. Throws ArgumentError for a wrong key or IV size.
std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipherText, CipherPadding padding);

Sha256Digest Sha256(ByteView data);
Sha256Digest HmacSha256(ByteView key, ByteView data);

// Whether both hold the same bytes, in time that depends on the length only.
bool ConstantTimeEquals(ByteView left, ByteView right);

// Throws Error when the system cannot provide them.
Bytes RandomBytes(std::size_t count);

} // namespace Crypto
} // namespace Engine
