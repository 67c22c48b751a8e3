#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/JsonValue.h"
#include "framework/services/TypeKey.h"
#include "game/server/wire/ArkRecords.h"
#include "game/server/wire/ServerResponse.h"

namespace Quellmark::Modes {

// The Ark mode's one door to the game server: the season's entry, a cleared stage's report, the
// ranking board and the reset of the previous season's data. Failures come back as answers; only a
// cancellation ends a call otherwise.
class IArkServerGateway
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkServerGateway> Declared{"Quellmark.Ark",
                                                                                   "IArkServerGateway"};

    virtual ~IArkServerGateway() = default;

    virtual Engine::Task<Server::ServerResponse<Server::ArkEnterResponse>>
    EnterAsync(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<Server::ServerResponse<Engine::JsonValue>>
    ClearAsync(Server::ArkClearRequest request, Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<Server::ServerResponse<Server::ArkRankingResponse>>
    GetRankAsync(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<Server::ServerResponse<Engine::JsonValue>>
    ResetLastSeasonDataAsync(Server::ArkResetLastSeasonDataRequest request, Engine::CancellationToken cancellation) = 0;
};

} // namespace Quellmark::Modes
