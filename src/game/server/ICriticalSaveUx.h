#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Quellmark::Server {

// What the player sees around a save that must reach the server: the blocking loading indicator
// while it runs, and the question whether to try again when a table could not be saved.
class ICriticalSaveUx
{
public:
    virtual ~ICriticalSaveUx() = default;

    virtual Engine::Task<> ShowLoadingAsync(Engine::CancellationToken cancellation) = 0;
    virtual void HideLoading() = 0;
    virtual Engine::Task<bool> AskRetryAsync(bool allowCancel, Engine::CancellationToken cancellation) = 0;
};

} // namespace Quellmark::Server
