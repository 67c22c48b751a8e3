#pragma once

#include "engine/async/Task.h"
#include "engine/core/Error.h"
#include "game/server/IServerService.h"

#include <exception>
#include <string>
#include <string_view>

namespace Quellmark::Server {

// The server service that a gateway is made over, which it cannot do without.
inline IServerService& RequiredServer(IServerService* server)
{
    if (!server)
        throw Engine::ArgumentNullError("serverService");
    return *server;
}

// The client's answer to a call, or a network failure for anything that the client threw while making
// the call or while answering it, but a cancellation, which goes on to the caller.
template <typename T, typename R>
Engine::Task<ServerResponse<T>> PostOrNetworkFailureAsync(IServerService* server, std::string_view endpoint, R body,
                                                          Engine::CancellationToken cancellation)
{
    std::string failure;
    try
    {
        co_return co_await server->PostAsync<T>(endpoint, body, std::move(cancellation));
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        failure = error.what();
    }
    catch (...)
    {
        failure = "unknown error";
    }
    co_return ServerResponse<T>::Failure(ServerErrorKind::Network, 0, std::move(failure));
}

} // namespace Quellmark::Server
