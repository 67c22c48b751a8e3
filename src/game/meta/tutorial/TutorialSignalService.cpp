/*
 * Lets a publish and a wait come in either order. Publish ends the waits it finds under the name
 * or else puts the name into the pending set; a wait first tries to consume such a name and, if it
 * can, returns a task that is already finished.
 */
#include "game/meta/tutorial/TutorialSignalService.h"

#include "engine/core/Error.h"
#include "game/platform/DevLog.h"

#include <fmt/format.h>

namespace Quellmark {

Engine::Task<> TutorialSignalService::WaitForSignalAsync(std::string_view signal)
{
    return WaitForSignalAsync(signal, {});
}

Engine::Task<> TutorialSignalService::WaitForSignalAsync(std::string_view signal, Engine::Callback<void()> onPublished)
{
    // An empty name does not wait at all: the callback runs and the task is complete on return.
    if (signal.empty() || TryConsumePending(signal))
    {
        RunCallback(onPublished);
        Engine::CompletionSource<> done;
        done.TrySetResult();
        return done.Task();
    }
    auto& waiters = _waiters[std::string(signal)];
    waiters.push_back({Engine::CompletionSource<>{}, std::move(onPublished)});
    return waiters.back().Source.Task();
}

void TutorialSignalService::Publish(std::string_view signal)
{
    if (signal.empty())
        return;
    const auto found = _waiters.find(signal);
    if (found == _waiters.end())
    {
        _pending.emplace(signal);
        return;
    }
    // The list leaves the map before any callback runs, so a callback that waits for the same name
    // starts a new list instead of changing the one walked here.
    auto waiters = std::move(found->second);
    _waiters.erase(found);
    for (const auto& waiter : waiters)
        RunCallback(waiter.OnPublishedSync);
    for (auto& waiter : waiters)
        waiter.Source.TrySetResult();
}

bool TutorialSignalService::TryConsumePending(std::string_view signal)
{
    if (signal.empty())
        return false;
    const auto found = _pending.find(signal);
    if (found == _pending.end())
        return false;
    _pending.erase(found);
    return true;
}

void TutorialSignalService::ClearPending()
{
    _pending.clear();
}

void TutorialSignalService::RunCallback(const Engine::Callback<void()>& callback)
{
    if (!callback)
        return;
    // A standard exception stops here, so the remaining callbacks and the waits still get their
    // turn.
    try
    {
        callback();
    }
    catch (const std::exception& failure)
    {
        DevLog::LogError(fmt::format("[TutorialSignalService] onPublishedSync 콜백 예외: {}", failure.what()));
    }
}

} // namespace Quellmark
