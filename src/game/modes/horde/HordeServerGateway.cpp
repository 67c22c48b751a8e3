/*
 * Sends the mode's four server calls, each as a coroutine that gives back the response as a value.
 * A call looks at the offline switch first: when it is on, the answer is built locally from the
 * stub scenario and the last submitted score, otherwise the request is posted to its own endpoint
 * through the shared server client. The object must outlive the tasks it hands out, because they
 * use its members after they start.
 */
#include "game/modes/horde/HordeServerGateway.h"

#include "game/server/GuardedServerCalls.h"
#include "game/server/IServerService.h"
#include "game/server/wire/ServerEndpoints.h"

namespace Quellmark::Modes {

using Server::ServerResponse;

HordeServerGateway::HordeServerGateway(Server::IServerService* serverService)
    : _serverService(Server::RequiredServer(serverService))
{}

Engine::Task<ServerResponse<Server::InfinityRankingEnterResponse>>
HordeServerGateway::EnterAsync(bool isDev, Engine::CancellationToken cancellation)
{
    // An offline answer leaves isDev out; only the posted request carries it.
    if (_offlineStubEnabled)
        co_return HordeOfflineStub::Success(
            std::optional(HordeOfflineStub::CreateEnterResponse(_stubScenario ? &*_stubScenario : nullptr)));
    co_return co_await Server::PostOrNetworkFailureAsync<Server::InfinityRankingEnterResponse>(
        &_serverService, std::string(Server::ServerEndpoints::InfinityRankingEnter),
        Server::InfinityRankingEnterRequest{.IsDev = isDev}, std::move(cancellation));
}

Engine::Task<ServerResponse<Server::InfinityRankingGetRankResponse>>
HordeServerGateway::GetRankAsync(Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
        co_return HordeOfflineStub::Success(std::optional(
            HordeOfflineStub::CreateGetRankResponse(_offlineStubLastScore, _stubScenario ? &*_stubScenario : nullptr)));
    co_return co_await Server::PostOrNetworkFailureAsync<Server::InfinityRankingGetRankResponse>(
        &_serverService, std::string(Server::ServerEndpoints::InfinityRankingGetRank), Server::NoBody{},
        std::move(cancellation));
}

// The request is taken by value because a coroutine keeps its own copy of such a parameter, while
// a reference could dangle once the caller has moved on.
Engine::Task<ServerResponse<Engine::JsonValue>>
HordeServerGateway::ClaimSeasonRewardAsync(Server::InfinityRankingClaimSeasonRewardRequest request,
                                           Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
    {
        // Takes the settlement out of the scenario, so an offline entry built from it afterwards
        // has none left to claim.
        if (_stubScenario)
            _stubScenario->Settlement.reset();
        co_return HordeOfflineStub::Success<Engine::JsonValue>(std::nullopt);
    }
    co_return co_await Server::PostOrNetworkFailureAsync<Engine::JsonValue>(
        &_serverService, std::string(Server::ServerEndpoints::InfinityRankingClaimSeasonReward), std::move(request),
        std::move(cancellation));
}

Engine::Task<ServerResponse<Engine::JsonValue>>
HordeServerGateway::SubmitClearAsync(Server::InfinityStageClearRequest request, Engine::CancellationToken cancellation)
{
    if (_offlineStubEnabled)
    {
        // Keeps the latest score, not the best: after 900 and then 400 the offline ranking is
        // built with 400.
        _offlineStubLastScore = request.Score;
        co_return HordeOfflineStub::Success<Engine::JsonValue>(std::nullopt);
    }
    co_return co_await Server::PostOrNetworkFailureAsync<Engine::JsonValue>(
        &_serverService, std::string(Server::ServerEndpoints::InfinityStageClear), std::move(request),
        std::move(cancellation));
}

} // namespace Quellmark::Modes
