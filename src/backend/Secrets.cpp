/*
 * Turns random or hashed bytes into printable text: hex for tokens, mail ids and digests, and
 * letters and digits for account ids. Nothing is kept between calls.
 */
#include "backend/Secrets.h"

#include "engine/core/Crypto.h"

namespace Backend::Secrets {
namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr std::string_view GamerIdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t TokenBytes = 32;
constexpr std::size_t GamerIdLength = 12;

std::string ToHex(Engine::ByteView bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes)
    {
        // The high half of the byte goes first, so 0xA7 becomes "a7".
        text += HexDigits[byte >> 4];
        text += HexDigits[byte & 0x0F];
    }
    return text;
}

} // namespace

std::string NewToken()
{
    return ToHex(Engine::Crypto::RandomBytes(TokenBytes));
}

std::string NewMailUuid()
{
    return ToHex(Engine::Crypto::RandomBytes(16));
}

std::string NewGamerId()
{
    // Bytes past the last whole multiple of the alphabet are drawn again, so every letter is as likely.
    const std::size_t limit = 256 - 256 % GamerIdAlphabet.size();
    std::string id;
    // With 36 characters the limit is 252, so bytes 252 to 255 are dropped. A batch of 12 may then
    // leave the id short, and the loop draws another.
    while (id.size() < GamerIdLength)
        for (std::uint8_t byte : Engine::Crypto::RandomBytes(GamerIdLength))
            if (byte < limit && id.size() < GamerIdLength)
                id += GamerIdAlphabet[byte % GamerIdAlphabet.size()];
    return id;
}

std::string Digest(std::string_view secret)
{
    return ToHex(Engine::Crypto::Sha256(Engine::AsBytes(secret)));
}

} // namespace Backend::Secrets
