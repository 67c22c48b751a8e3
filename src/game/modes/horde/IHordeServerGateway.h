#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/JsonValue.h"
#include "framework/services/TypeKey.h"
#include "game/modes/horde/HordeOfflineStub.h"

namespace Quellmark::Modes {

// The Horde mode's one door to the game server: the week's entry, the ranking, the season reward and a
// run's score. Failures come back as envelopes; only a cancellation ends a call otherwise.
class IHordeServerGateway
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeServerGateway> Declared{"Quellmark.Horde",
                                                                                     "IHordeServerGateway"};

    virtual ~IHordeServerGateway() = default;

    // Whether the calls are answered offline; it stays off.
    virtual bool OfflineStubEnabled() const = 0;
    virtual void SetOfflineStubEnabled(bool enabled) = 0;
    virtual void SetStubScenario(std::optional<HordeStubScenario> scenario) = 0;
    virtual std::optional<HordeStubScenario> GetStubScenario() const = 0;

    virtual Engine::Task<Server::ServerResponse<Server::InfinityRankingEnterResponse>>
    EnterAsync(bool isDev, Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<Server::ServerResponse<Server::InfinityRankingGetRankResponse>>
    GetRankAsync(Engine::CancellationToken cancellation) = 0;
    // Claims the settlement of the week that starts at the entry's prevSeasonStartTime.
    virtual Engine::Task<Server::ServerResponse<Engine::JsonValue>>
    ClaimSeasonRewardAsync(Server::InfinityRankingClaimSeasonRewardRequest request,
                           Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<Server::ServerResponse<Engine::JsonValue>>
    SubmitClearAsync(Server::InfinityStageClearRequest request, Engine::CancellationToken cancellation) = 0;
};

} // namespace Quellmark::Modes
