#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The stage ranking on the game's server: what the game-over flow reports of a finished run.
class IRankingService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRankingService> Declared{"Quellmark.Contracts",
                                                                                 "IRankingService"};

    virtual ~IRankingService() = default;

    // Sends the best wave of a stage run; true once the server took it.
    virtual Engine::Task<bool> SubmitMyRecordAsync(std::int32_t stageId, std::int32_t wave,
                                                   Engine::CancellationToken token = {}) = 0;
};

} // namespace Quellmark::Contracts
