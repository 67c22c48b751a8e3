/*
 * Puts a switch in front of the real HTTP client: PostAsync looks at the flag once per call and
 * either forwards the request or answers it with a made-up failure.
 */
#include "NetworkSwitch.h"

#include "engine/async/Waits.h"

namespace Playtest {

NetworkSwitch::NetworkSwitch(Engine::IHttpClient& network)
    : _network(network)
{}

Engine::Task<Engine::HttpResponse> NetworkSwitch::PostAsync(Engine::HttpRequest request,
                                                            Engine::CancellationToken cancellation)
{
    if (_down)
    {
        // PostAsync is no coroutine, so anything this check throws reaches the caller directly and
        // not through the task.
        Engine::ValidateHttpRequest(request);
        return FailAsync(std::move(request), std::move(cancellation));
    }
    return _network.PostAsync(std::move(request), std::move(cancellation));
}

Engine::Task<Engine::HttpResponse> NetworkSwitch::FailAsync(Engine::HttpRequest, Engine::CancellationToken cancellation)
{
    // Suspends first, so the failure does not arrive within the call itself.
    co_await Engine::NextFrame(cancellation);
    Engine::HttpResponse response;
    response.Outcome = Engine::HttpOutcome::NoAnswer;
    response.Error = "Could not connect to server: the network is down";
    co_return response;
}

} // namespace Playtest
