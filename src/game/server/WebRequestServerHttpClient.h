#pragma once

#include "game/server/IServerHttpClient.h"
#include "game/server/ServerConfig.h"

#include <memory>

namespace Engine {
class IDeviceInfo;
class IHttpClient;
struct HttpResponse;
} // namespace Engine

namespace Quellmark::Server {

class IServerPayloadCodec;

// The bottom of the client stack: makes the JSON body with "deviceUniqId", lets the codec encipher it,
// adds the fixed headers and the session token where the endpoint needs one, posts it with the
// configured time-out and classifies the outcome. It keeps nothing between calls; the token is read
// anew for every call.
class WebRequestServerHttpClient final : public IServerHttpClient,
                                         public std::enable_shared_from_this<WebRequestServerHttpClient>
{
public:
    static constexpr std::string_view Platform = "ANDROID";

    WebRequestServerHttpClient(ServerConfig config, const IServerPayloadCodec& codec,
                               const IServerAccessTokenSource& tokenSource, Engine::IHttpClient& http,
                               const Engine::IDeviceInfo& device);

    static std::string_view GetPlatform() { return Platform; }
    const ServerConfig& Config() const { return _config; }

    Engine::Task<UntypedServerResponse> PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                      Engine::CancellationToken cancellation) override;

private:
    UntypedServerResponse Classify(const std::string& endpoint, const Engine::HttpResponse& answer) const;

    ServerConfig _config;
    const IServerPayloadCodec& _codec;
    const IServerAccessTokenSource& _tokenSource;
    Engine::IHttpClient& _http;
    std::string _deviceId;
    std::string _model;
    std::string _operatingSystem;
    std::string _appVersion;
};

} // namespace Quellmark::Server
