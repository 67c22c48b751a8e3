#pragma once

#include "game/server/wire/IServerPayloadCodec.h"
#include "game/server/wire/ServerAesCipher.h"

namespace Quellmark::Server {

// The payload codec of the game server: the cipher applied where the endpoint policy asks for it.
// The server reads requests and writes answers with the same rules, so the two directions share it.
class AesServerPayloadCodec final : public IServerPayloadCodec
{
public:
    // Throws ArgumentError "encryptionKey must not be empty" for an empty passphrase.
    explicit AesServerPayloadCodec(std::string_view encryptionKey);

    std::string EncodeRequest(std::optional<std::string_view> endpoint, std::string_view json) const override;
    std::string DecodeResponse(std::optional<std::string_view> endpoint,
                               std::optional<std::string_view> raw) const override;
    std::string_view ContentType(std::optional<std::string_view> endpoint) const override;

    // The same rules seen from the server: a request body is read as the client's codec reads an
    // answer, and an answer is written as it writes a request.
    std::string DecodeRequest(std::optional<std::string_view> endpoint, std::string_view raw,
                              std::size_t maxPlainTextSize) const;
    std::string EncodeResponse(std::optional<std::string_view> endpoint, std::string_view json) const;

private:
    ServerAesCipher::Key _key;
};

} // namespace Quellmark::Server
