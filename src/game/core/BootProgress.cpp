/*
 * Publishes the start-up phase and progress, and joins a waiting step to the retry request through
 * one completion source or, when nobody waits, a pending flag.
 */
#include "game/core/BootProgress.h"

namespace Quellmark::Core {

using Contracts::BootPhase;

void BootProgress::Report(BootPhase phase, float progress)
{
    _progress.SetValue(progress);
    _phase.SetValue(phase);
}

void BootProgress::ReportPhase(BootPhase phase)
{
    _phase.SetValue(phase);
}

void BootProgress::RequestRetry()
{
    if (!_retrySource)
    {
        // A flag and not a count: several early requests together end just one later wait.
        _retryPending = true;
        return;
    }
    // Moved out and the field cleared before completing, so that a step resumed by it can wait
    // again on a new source.
    auto source = std::move(*_retrySource);
    _retrySource.reset();
    _retryCancellation.Reset();
    source.TrySetResult();
}

Engine::Task<> BootProgress::WaitForRetryAsync(Engine::CancellationToken token)
{
    if (_retryPending)
    {
        _retryPending = false;
        Engine::CompletionSource<> done;
        done.TrySetResult();
        return done.Task();
    }
    _retrySource.emplace();
    // Taken first, since an already cancelled token empties the field just below.
    auto task = _retrySource->Task();
    if (token.IsCancellationRequested())
        OnWaitCancelled();
    else if (token.CanBeCancelled())
        _retryCancellation = token.Register({this, &BootProgress::OnWaitCancelled});
    return task;
}

void BootProgress::OnWaitCancelled()
{
    if (!_retrySource)
        return;
    auto source = std::move(*_retrySource);
    _retrySource.reset();
    source.TrySetCancelled();
}

} // namespace Quellmark::Core
