#include "game/modes/horde/HordeServerGateway.h"

#include "engine/core/Error.h"
#include "game/server/IServerService.h"
#include "game/server/wire/ServerEndpoints.h"

#include <exception>

namespace Quellmark::Modes {
namespace {

using Server::ServerResponse;

// The client's answer, or a network failure for anything it threw but a cancellation.
template <typename T>
Engine::Task<ServerResponse<T>> Answered(Engine::Task<ServerResponse<T>> call)
{
    std::string failure;
    try
    {
        co_return co_await call;
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        failure = error.what();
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
    co_return co_await Answered(_serverService.PostAsync<Server::InfinityRankingEnterResponse>(
        Server::ServerEndpoints::InfinityRankingEnter, Server::InfinityRankingEnterRequest{.IsDev = isDev},
        std::move(cancellation)));
}

Engine::Task<ServerResponse<Server::InfinityRankingGetRankResponse>>
HordeServerGateway::GetRankAsync(Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
        co_return HordeOfflineStub::Success(std::optional(
            HordeOfflineStub::CreateGetRankResponse(_offlineStubLastScore, _stubScenario ? &*_stubScenario : nullptr)));
    co_return co_await Answered(_serverService.PostAsync<Server::InfinityRankingGetRankResponse>(
        Server::ServerEndpoints::InfinityRankingGetRank, Server::NoBody{}, std::move(cancellation)));
}

Engine::Task<ServerResponse<Engine::JsonValue>>
HordeServerGateway::ClaimSeasonRewardAsync(Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
    {
        if (_stubScenario)
            _stubScenario->Settlement.reset();
        co_return HordeOfflineStub::Success<Engine::JsonValue>(std::nullopt);
    }
    co_return co_await Answered(_serverService.PostAsync<Engine::JsonValue>(
        Server::ServerEndpoints::InfinityRankingClaimSeasonReward, Server::NoBody{}, std::move(cancellation)));
}

Engine::Task<ServerResponse<Engine::JsonValue>>
HordeServerGateway::SubmitClearAsync(Server::InfinityStageClearRequest request, Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
    {
        _offlineStubLastScore = request.Score;
        co_return HordeOfflineStub::Success<Engine::JsonValue>(std::nullopt);
    }
    co_return co_await Answered(_serverService.PostAsync<Engine::JsonValue>(Server::ServerEndpoints::InfinityStageClear,
                                                                            request, std::move(cancellation)));
}

} // namespace Quellmark::Modes
