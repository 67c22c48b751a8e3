#pragma once

#include "engine/net/HttpClient.h"

namespace Playtest {

// The game's way to the network, which a script can cut: while it is down, every request fails in the
// next frame as it would without a network, and nothing is sent. Requests already under way finish.
class NetworkSwitch final : public Engine::IHttpClient
{
public:
    explicit NetworkSwitch(Engine::IHttpClient& network);

    Engine::Task<Engine::HttpResponse> PostAsync(Engine::HttpRequest request,
                                                 Engine::CancellationToken cancellation = {}) override;

    bool IsDown() const { return _down; }
    void SetDown(bool down) { _down = down; }

private:
    static Engine::Task<Engine::HttpResponse> FailAsync(Engine::HttpRequest request,
                                                        Engine::CancellationToken cancellation);

    Engine::IHttpClient& _network;
    bool _down = false;
};

} // namespace Playtest
