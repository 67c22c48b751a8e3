#include "game/modes/horde/HordeServerGateway.h"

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
Engine::Task<ServerResponse<T>> Answered(Server::IServerService* server, std::string endpoint, R body,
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
    co_return ServerResponse<T>::Failure(Server::ServerErrorKind::Network, 0, std::move(failure));
}

Server::IServerService& RequiredServer(Server::IServerService* server)
{
    if (!server)
        throw Engine::ArgumentNullError("serverService");
    return *server;
}

} // namespace

HordeServerGateway::HordeServerGateway(Server::IServerService* serverService)
    : _serverService(RequiredServer(serverService))
{}

Engine::Task<ServerResponse<Server::InfinityRankingEnterResponse>>
HordeServerGateway::EnterAsync(bool isDev, Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
        co_return HordeOfflineStub::Success(
            std::optional(HordeOfflineStub::CreateEnterResponse(_stubScenario ? &*_stubScenario : nullptr)));
    co_return co_await Answered<Server::InfinityRankingEnterResponse>(
        &_serverService, std::string(Server::ServerEndpoints::InfinityRankingEnter),
        Server::InfinityRankingEnterRequest{.IsDev = isDev}, std::move(cancellation));
}

Engine::Task<ServerResponse<Server::InfinityRankingGetRankResponse>>
HordeServerGateway::GetRankAsync(Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
        co_return HordeOfflineStub::Success(std::optional(
            HordeOfflineStub::CreateGetRankResponse(_offlineStubLastScore, _stubScenario ? &*_stubScenario : nullptr)));
    co_return co_await Answered<Server::InfinityRankingGetRankResponse>(
        &_serverService, std::string(Server::ServerEndpoints::InfinityRankingGetRank), Server::NoBody{},
        std::move(cancellation));
}

Engine::Task<ServerResponse<Engine::JsonValue>>
HordeServerGateway::ClaimSeasonRewardAsync(Server::InfinityRankingClaimSeasonRewardRequest request,
                                           Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
    {
        if (_stubScenario)
            _stubScenario->Settlement.reset();
        co_return HordeOfflineStub::Success<Engine::JsonValue>(std::nullopt);
    }
    co_return co_await Answered<Engine::JsonValue>(
        &_serverService, std::string(Server::ServerEndpoints::InfinityRankingClaimSeasonReward), std::move(request),
        std::move(cancellation));
}

Engine::Task<ServerResponse<Engine::JsonValue>>
HordeServerGateway::SubmitClearAsync(Server::InfinityStageClearRequest request, Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
    {
        _offlineStubLastScore = request.Score;
        co_return HordeOfflineStub::Success<Engine::JsonValue>(std::nullopt);
    }
    co_return co_await Answered<Engine::JsonValue>(&_serverService,
                                                   std::string(Server::ServerEndpoints::InfinityStageClear),
                                                   std::move(request), std::move(cancellation));
}

} // namespace Quellmark::Modes
