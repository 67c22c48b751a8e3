/*
 * Applies the endpoint policy to bodies in both directions, using one key derived at construction.
 * Encoding either enciphers or copies the JSON. Decoding is more lenient: on a plain endpoint, a
 * body that does not start like JSON is tried as cipher text.
 */
#include "game/server/wire/AesServerPayloadCodec.h"

#include "engine/core/Error.h"
#include "game/server/wire/ServerEndpointPolicy.h"

namespace Quellmark::Server {
namespace {

// Judges by the first character after white space: "  [1]" passes and so does the broken "{oops",
// while a bare "12" does not.
bool LooksLikeJson(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

} // namespace

AesServerPayloadCodec::AesServerPayloadCodec(std::string_view encryptionKey)
{
    // Checked before the key is derived, so no codec exists with a key made from an empty
    // passphrase.
    if (encryptionKey.empty())
        throw Engine::ArgumentError("encryptionKey must not be empty (parameter 'encryptionKey')");
    _key = ServerAesCipher::DeriveKey(encryptionKey);
}

std::string AesServerPayloadCodec::EncodeRequest(std::optional<std::string_view> endpoint, std::string_view json) const
{
    if (ServerEndpointPolicy::ShouldEncrypt(endpoint))
        return ServerAesCipher::Encrypt(json, _key);
    return std::string(json);
}

std::string AesServerPayloadCodec::DecodeResponse(std::optional<std::string_view> endpoint,
                                                  std::optional<std::string_view> raw) const
{
    // The null test comes first, so an absent body is never dereferenced; absent and empty both
    // give empty text.
    if (!raw || raw->empty())
        return std::string(raw.value_or(""));
    if (ServerEndpointPolicy::ShouldEncrypt(endpoint))
        return ServerAesCipher::Decrypt(*raw, _key);
    if (LooksLikeJson(*raw))
        return std::string(*raw);
    // An answer that came enciphered although the endpoint does not ask for it is still read.
    std::string deciphered = ServerAesCipher::Decrypt(*raw, _key);
    // Empty output counts as failure, and the caller then gets the raw body, such as a plain-text
    // message.
    return deciphered.empty() ? std::string(*raw) : deciphered;
}

std::string_view AesServerPayloadCodec::ContentType(std::optional<std::string_view> endpoint) const
{
    return ServerEndpointPolicy::ContentType(endpoint);
}

std::string AesServerPayloadCodec::DecodeRequest(std::optional<std::string_view> endpoint, std::string_view raw,
                                                 std::size_t maxPlainTextSize) const
{
    if (raw.empty())
        return {};
    if (ServerEndpointPolicy::ShouldEncrypt(endpoint))
        return ServerAesCipher::Decrypt(raw, _key, maxPlainTextSize);
    if (LooksLikeJson(raw))
        return std::string(raw);
    // Unlike DecodeResponse, returns an empty result as it is, without falling back to the raw
    // body.
    return ServerAesCipher::Decrypt(raw, _key, maxPlainTextSize);
}

std::string AesServerPayloadCodec::EncodeResponse(std::optional<std::string_view> endpoint, std::string_view json) const
{
    return EncodeRequest(endpoint, json);
}

} // namespace Quellmark::Server
