/*
 * Turns the four Ark calls into posts to fixed endpoints through one shared helper, which gives
 * back a response value where the post fails. Entry and ranking send no body; the clear report and
 * the reset send the request they are given and hand back the answer as raw JSON. No state is kept
 * between calls, so their order is up to the caller.
 */
#include "game/modes/ark/server/ArkServerGateway.h"

#include "game/server/GuardedServerCalls.h"
#include "game/server/IServerService.h"
#include "game/server/wire/ServerEndpoints.h"

namespace Quellmark::Modes {

using Server::ServerResponse;

// The service is kept by reference, so it must outlive the gateway and the calls still in flight.
ArkServerGateway::ArkServerGateway(Server::IServerService* serverService)
    : _serverService(Server::RequiredServer(serverService))
{}

Engine::Task<ServerResponse<Server::ArkEnterResponse>>
ArkServerGateway::EnterAsync(Engine::CancellationToken cancellation)
{
    co_return co_await Server::PostOrNetworkFailureAsync<Server::ArkEnterResponse>(
        &_serverService, Server::ServerEndpoints::ArkEnter, Server::NoBody{}, std::move(cancellation));
}

// The request is taken by value and moved on, so the caller's own object need not live until the
// answer comes.
Engine::Task<ServerResponse<Engine::JsonValue>> ArkServerGateway::ClearAsync(Server::ArkClearRequest request,
                                                                             Engine::CancellationToken cancellation)
{
    co_return co_await Server::PostOrNetworkFailureAsync<Engine::JsonValue>(
        &_serverService, Server::ServerEndpoints::ArkClear, std::move(request), std::move(cancellation));
}

Engine::Task<ServerResponse<Server::ArkRankingResponse>>
ArkServerGateway::GetRankAsync(Engine::CancellationToken cancellation)
{
    co_return co_await Server::PostOrNetworkFailureAsync<Server::ArkRankingResponse>(
        &_serverService, Server::ServerEndpoints::ArkGetRank, Server::NoBody{}, std::move(cancellation));
}

Engine::Task<ServerResponse<Engine::JsonValue>>
ArkServerGateway::ResetLastSeasonDataAsync(Server::ArkResetLastSeasonDataRequest request,
                                           Engine::CancellationToken cancellation)
{
    co_return co_await Server::PostOrNetworkFailureAsync<Engine::JsonValue>(
        &_serverService, Server::ServerEndpoints::ArkResetLastSeasonData, std::move(request), std::move(cancellation));
}

} // namespace Quellmark::Modes
