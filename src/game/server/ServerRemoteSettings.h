#pragma once

#include "engine/device/RemoteSettings.h"

#include <string_view>

namespace Quellmark::Server {

class IServerHttpClient;

// The remote settings as the game server keeps them: each fetch asks the server afresh, before any
// login, and takes its texts and switches by key. A failed call fails the fetch, so the defaults stay.
class ServerRemoteSettings final : public Engine::RemoteSettingsBase
{
public:
    static constexpr std::string_view Endpoint = "/v1/remoteSettings/fetch";

    explicit ServerRemoteSettings(IServerHttpClient& client);

    Engine::Task<> FetchAsync(Engine::CancellationToken cancellation = {}) override;

private:
    IServerHttpClient& _client;
};

} // namespace Quellmark::Server
