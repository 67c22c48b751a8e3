#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "game/server/ICriticalSaveUx.h"

#include <memory>

namespace Testing {

// The waits and retry questions of critical saves, counted; the retry question is answered as set.
class RecordingCriticalSaveUx final : public Quellmark::Server::ICriticalSaveUx
{
public:
    Engine::Task<> ShowLoadingAsync(Engine::CancellationToken) override
    {
        ++Shown;
        co_return;
    }
    void HideLoading() override { ++Hidden; }
    Engine::Task<bool> AskRetryAsync(bool, Engine::CancellationToken) override
    {
        ++Asked;
        if (Held)
            co_return co_await Held->Task();
        co_return Answer;
    }

    int Shown = 0;
    int Hidden = 0;
    int Asked = 0;
    bool Answer = false;
    // While set, the question stands until this is answered.
    std::shared_ptr<Engine::CompletionSource<bool>> Held;
};

} // namespace Testing
