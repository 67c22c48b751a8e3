#include "game/modes/ark/server/ArkServerGateway.h"

#include "engine/core/Error.h"
#include "game/server/IServerService.h"
#include "game/server/wire/ServerEndpoints.h"

#include <exception>

namespace Quellmark::Modes {
namespace {

using Server::ServerResponse;

// The client's answer, or a network failure for anything but a cancellation that the client threw,
// while making the call or while answering it.
template <typename T, typename R>
Engine::Task<ServerResponse<T>> Posted(Server::IServerService* server, std::string_view endpoint, R body,
                                       Engine::CancellationToken cancellation)
{
    std::string failure;
    try
    {
        co_return co_await server->PostAsync<T>(std::string(endpoint), body, std::move(cancellation));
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
    co_return ServerResponse<T>::Failure(Server::ServerErrorKind::Network, 0, std::move(failure));
}

Server::IServerService& RequiredServer(Server::IServerService* server)
{
    if (!server)
        throw Engine::ArgumentNullError("serverService");
    return *server;
}

} // namespace

ArkServerGateway::ArkServerGateway(Server::IServerService* serverService)
    : _serverService(RequiredServer(serverService))
{}

Engine::Task<ServerResponse<Server::ArkEnterResponse>>
ArkServerGateway::EnterAsync(Engine::CancellationToken cancellation)
{
    co_return co_await Posted<Server::ArkEnterResponse>(&_serverService, Server::ServerEndpoints::ArkEnter,
                                                        Server::NoBody{}, std::move(cancellation));
}

Engine::Task<ServerResponse<Engine::JsonValue>> ArkServerGateway::ClearAsync(Server::ArkClearRequest request,
                                                                             Engine::CancellationToken cancellation)
{
    co_return co_await Posted<Engine::JsonValue>(&_serverService, Server::ServerEndpoints::ArkClear, std::move(request),
                                                 std::move(cancellation));
}

Engine::Task<ServerResponse<Server::ArkRankingResponse>>
ArkServerGateway::GetRankAsync(Engine::CancellationToken cancellation)
{
    co_return co_await Posted<Server::ArkRankingResponse>(&_serverService, Server::ServerEndpoints::ArkGetRank,
                                                          Server::NoBody{}, std::move(cancellation));
}

Engine::Task<ServerResponse<Engine::JsonValue>>
ArkServerGateway::ResetLastSeasonDataAsync(Engine::CancellationToken cancellation)
{
    co_return co_await Posted<Engine::JsonValue>(&_serverService, Server::ServerEndpoints::ArkResetLastSeasonData,
                                                 Server::NoBody{}, std::move(cancellation));
}

} // namespace Quellmark::Modes
