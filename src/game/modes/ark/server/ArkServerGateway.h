#pragma once

#include "game/contracts/GameForward.h"
#include "game/modes/ark/server/IArkServerGateway.h"

namespace Quellmark::Modes {

// The four Ark calls over the server client, which adds the token, the envelope, the cipher and the
// retries. A thrown failure becomes a network failure value; a cancellation goes on to the caller.
class ArkServerGateway final : public IArkServerGateway
{
public:
    explicit ArkServerGateway(Server::IServerService* serverService);

    Engine::Task<Server::ServerResponse<Server::ArkEnterResponse>>
    EnterAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<Server::ServerResponse<Engine::JsonValue>> ClearAsync(Server::ArkClearRequest request,
                                                                       Engine::CancellationToken cancellation) override;
    Engine::Task<Server::ServerResponse<Server::ArkRankingResponse>>
    GetRankAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<Server::ServerResponse<Engine::JsonValue>>
    ResetLastSeasonDataAsync(Server::ArkResetLastSeasonDataRequest request,
                             Engine::CancellationToken cancellation) override;

private:
    Server::IServerService& _serverService;
};

} // namespace Quellmark::Modes
