#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

// Brings the config tables up to the server's balance data once, during start-up.
class IChartingService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IChartingService> Declared{"Quellmark", "IChartingService"};

    virtual ~IChartingService() = default;

    // Finishes normally on every outcome but cancellation, which it passes on.
    virtual Engine::Task<> SyncAsync(Engine::CancellationToken cancellation) = 0;
};

} // namespace Quellmark
