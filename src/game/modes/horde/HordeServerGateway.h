#pragma once

#include "game/contracts/GameForward.h"
#include "game/modes/horde/IHordeServerGateway.h"

namespace Quellmark::Modes {

// The four Horde calls over the server client, which adds the token, the envelope, the cipher and the
// retries. A thrown failure becomes a network failure value. The offline answers are kept for tests of
// the screens, but the switch that would turn them on ignores its value, so every call goes out.
class HordeServerGateway final : public IHordeServerGateway
{
public:
    explicit HordeServerGateway(Server::IServerService* serverService);

    bool OfflineStubEnabled() const override { return _offlineStubEnabled; }
    void SetOfflineStubEnabled(bool) override {}
    void SetStubScenario(std::optional<HordeStubScenario>) override {}
    std::optional<HordeStubScenario> GetStubScenario() const override { return _stubScenario; }

    Engine::Task<Server::ServerResponse<Server::InfinityRankingEnterResponse>>
    EnterAsync(bool isDev, Engine::CancellationToken cancellation) override;
    Engine::Task<Server::ServerResponse<Server::InfinityRankingGetRankResponse>>
    GetRankAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<Server::ServerResponse<Engine::JsonValue>>
    ClaimSeasonRewardAsync(Server::InfinityRankingClaimSeasonRewardRequest request,
                           Engine::CancellationToken cancellation) override;
    Engine::Task<Server::ServerResponse<Engine::JsonValue>>
    SubmitClearAsync(Server::InfinityStageClearRequest request, Engine::CancellationToken cancellation) override;

private:
    Server::IServerService& _serverService;
    bool _offlineStubEnabled = false;
    std::int64_t _offlineStubLastScore = 0;
    std::optional<HordeStubScenario> _stubScenario;
};

} // namespace Quellmark::Modes
