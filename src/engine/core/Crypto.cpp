/*
 * Wraps OpenSSL calls so that wrong arguments and library failures become exceptions, while cipher
 * text that does not decipher becomes an empty optional. Encryption and decryption share one path:
 * the key and IV sizes are checked, StartCipher prepares a context, and RunCipher feeds it the
 * whole input at once. Nothing is kept between calls.
 */
#include "engine/core/Crypto.h"

#include "engine/core/Error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>
#include <memory>

namespace Engine::Crypto {
namespace {

// Lets the context be freed on every way out, including the exceptions thrown while it is in use.
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// OpenSSL takes the key and IV as bare pointers and reads as many bytes as the cipher needs, so a
// short one would be read past its end.
void CheckKeyAndIv(ByteView key, ByteView iv)
{
    if (key.size() != AesKeySize)
        throw ArgumentError("AES-256 needs a 32-byte key");
    if (iv.size() != AesBlockSize)
        throw ArgumentError("AES-CBC needs a 16-byte IV");
}

// OpenSSL takes these lengths as int. The limit stays one block below INT_MAX because the output
// can be up to a block longer than the input.
int CheckedLength(std::size_t size)
{
    if (size > static_cast<std::size_t>(INT_MAX - static_cast<int>(AesBlockSize)))
        throw ArgumentError("The data is too large for one cipher call");
    return static_cast<int>(size);
}

CipherContext StartCipher(ByteView key, ByteView iv, CipherPadding padding, bool encrypt)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw Error("The AES cipher could not be started");
    // With padding off, the final step accepts whole blocks only, so in Zero mode AesCbcEncrypt
    // has to fill the last block itself.
    EVP_CIPHER_CTX_set_padding(context.get(), padding == CipherPadding::Pkcs7 ? 1 : 0);
    return context;
}

// Runs the whole input through a started cipher; false when the final block does not check out.
bool RunCipher(EVP_CIPHER_CTX* context, ByteView input, Bytes& output)
{
    // Room for the extra block that PKCS #7 may add, trimmed at the end to what was written.
    // Encrypting 20 bytes reserves 36; the update writes 16, the final step 16 more, and 32
    // remain.
    output.resize(input.size() + AesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context, output.data(), &written, input.data(), CheckedLength(input.size())) != 1)
        return false;
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context, output.data() + written, &finalWritten) != 1)
        return false;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return true;
}

} // namespace

Bytes AesCbcEncrypt(ByteView key, ByteView iv, ByteView plainText, CipherPadding padding)
{
    CheckKeyAndIv(key, iv);
    // Declared outside the branch because input may become a view of it and must stay valid until
    // RunCipher is done.
    Bytes padded;
    ByteView input = plainText;
    if (padding == CipherPadding::Zero && plainText.size() % AesBlockSize != 0)
    {
        padded.assign(plainText.begin(), plainText.end());
        // 20 bytes grow to (20 / 16 + 1) * 16 = 32. Empty text and whole blocks skip this branch
        // and gain nothing.
        padded.resize((plainText.size() / AesBlockSize + 1) * AesBlockSize, 0);
        input = padded;
    }
    auto context = StartCipher(key, iv, padding, true);
    Bytes output;
    if (!RunCipher(context.get(), input, output))
        throw Error("AES encryption failed");
    return output;
}

std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipherText, CipherPadding padding)
{
    CheckKeyAndIv(key, iv);
    // PKCS #7 output has at least one block, so empty cipher text cannot come from it. With Zero,
    // empty text enciphers to nothing, so empty input is let through.
    if (cipherText.size() % AesBlockSize != 0 || (padding == CipherPadding::Pkcs7 && cipherText.empty()))
        return std::nullopt;
    auto context = StartCipher(key, iv, padding, false);
    Bytes output;
    if (!RunCipher(context.get(), cipherText, output))
        return std::nullopt;
    return output;
}

Sha256Digest Sha256(ByteView data)
{
    Sha256Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        throw Error("SHA-256 failed");
    return digest;
}

Sha256Digest HmacSha256(ByteView key, ByteView data)
{
    Sha256Digest digest{};
    unsigned int length = 0;
    // OpenSSL wants a non-null key pointer even for an empty key.
    static const std::uint8_t emptyKey = 0;
    const std::uint8_t* keyData = key.empty() ? &emptyKey : key.data();
    // The key length is an int in this call and is checked; the data length is a size_t and needs
    // no such limit.
    if (!HMAC(EVP_sha256(), keyData, CheckedLength(key.size()), data.data(), data.size(), digest.data(), &length) ||
        length != digest.size())
        throw Error("HMAC-SHA256 failed");
    return digest;
}

// Sizes are compared first and openly; only the contents are compared in constant time. Two empty
// views are equal without their pointers being used.
bool ConstantTimeEquals(ByteView left, ByteView right)
{
    if (left.size() != right.size())
        return false;
    return left.empty() || CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

Bytes RandomBytes(std::size_t count)
{
    Bytes bytes(count);
    // A count of zero returns an empty vector without asking the random source.
    if (count > 0 && RAND_bytes(bytes.data(), CheckedLength(count)) != 1)
        throw Error("The secure random source failed");
    return bytes;
}

} // namespace Engine::Crypto
