/*
 * Builds the waits for several tasks on continuations added to their states. RequireTasks()
 * refuses empty tasks before anything is added. The outcome goes through a completion source that
 * the continuations share, so it outlives the call that set it up.
 */
#include "engine/async/Combinators.h"

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"

namespace Engine::Detail {
namespace {

void RequireTasks(const StateList& states)
{
    for (const auto& state : states)
    {
        if (!state)
            throw ArgumentError("A task to wait for is empty.");
    }
}

// Records each outcome as it comes, and keeps no task alive, so that tasks that never finish leave
// nothing behind.
struct AllOutcomes
{
    CompletionSource<> Done;
    std::size_t Remaining = 0;
    bool AnyCancelled = false;
    std::vector<std::exception_ptr> Failures;

    // Failures are kept by argument index, so the first one found is the first in argument order,
    // not in time. Cancellation counts only when no failure is found.
    void Finish()
    {
        for (auto& failure : Failures)
        {
            if (failure)
            {
                Done.TrySetException(failure);
                return;
            }
        }
        if (AnyCancelled)
            Done.TrySetCancelled();
        else
            Done.TrySetResult();
    }
};

// Turns the wait into a task, so that it has a state that WhenAnyStates() can watch.
Task<> RealDelayTask(double seconds, CancellationToken token)
{
    co_await RealDelay(seconds, token);
}

} // namespace

Task<> WhenAllStates(StateList states)
{
    RequireTasks(states);
    auto outcomes = std::make_shared<AllOutcomes>();
    // Set in full before the first continuation is added, because a finished task runs its
    // continuation at once: three finished tasks count 3, 2, 1, 0, and only the last calls
    // Finish().
    outcomes->Remaining = states.size();
    outcomes->Failures.resize(states.size());
    auto task = outcomes->Done.Task();
    if (states.empty())
    {
        outcomes->Done.TrySetResult();
        return task;
    }
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        // The state stores this continuation, so a strong pointer in it would make the state keep
        // itself alive.
        std::weak_ptr<TaskStateBase> weak = states[i];
        states[i]->AddContinuation([outcomes, weak, i] {
            auto state = weak.lock();
            if (state->Status() == TaskStatus::Failed)
            {
                state->MarkObserved();
                outcomes->Failures[i] = state->Failure();
            }
            else if (state->Status() == TaskStatus::Cancelled)
            {
                outcomes->AnyCancelled = true;
            }
            if (--outcomes->Remaining == 0)
                outcomes->Finish();
        });
    }
    return task;
}

Task<std::size_t> WhenAnyStates(StateList states)
{
    RequireTasks(states);
    if (states.empty())
        throw ArgumentError("WhenAny needs at least one task.");
    CompletionSource<std::size_t> first;
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i]->AddContinuation([first, i]() mutable { first.TrySetResult(i); });
    return first.Task();
}

Task<bool> WithTimeLimitState(std::shared_ptr<TaskStateBase> work, double seconds)
{
    RequireTasks({work});
    CancellationSource timer;
    auto delay = RealDelayTask(seconds, timer.Token());
    // The work comes first, so it also wins when both are already finished. Index 0 is the work
    // and 1 the delay.
    const auto winner = co_await WhenAnyStates({work, delay.State()});
    if (winner != 0)
        co_return false;
    // Ends the delay early, before a failure of the work is thrown.
    timer.Cancel();
    work->RethrowIfUnsuccessful();
    co_return true;
}

} // namespace Engine::Detail
