#pragma once

#include "engine/core/Callback.h"
#include "game/server/ICriticalSaveUx.h"

#include <memory>

namespace Quellmark::Contracts {
class ILoadingIndicatorService;
}

namespace Quellmark::Server {

// The loading indicator and the retry question of durable saves. While the question is up the
// spinner is not drawn, but it stays counted and keeps blocking.
class CriticalSaveUx final : public ICriticalSaveUx, public std::enable_shared_from_this<CriticalSaveUx>
{
public:
    using AskRetry = Engine::Callback<Engine::Task<bool>(bool, Engine::CancellationToken)>;

    // Throws ArgumentNullError "loading" or "askRetry" for a missing one.
    CriticalSaveUx(Contracts::ILoadingIndicatorService* loading, AskRetry askRetry);

    Engine::Task<> ShowLoadingAsync(Engine::CancellationToken cancellation) override;
    void HideLoading() override;
    Engine::Task<bool> AskRetryAsync(bool allowCancel, Engine::CancellationToken cancellation) override;

private:
    Contracts::ILoadingIndicatorService& _loading;
    AskRetry _askRetry;
};

} // namespace Quellmark::Server
