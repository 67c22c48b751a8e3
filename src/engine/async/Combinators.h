#pragma once

#include "engine/async/Task.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {
using StateList = std::vector<std::shared_ptr<TaskStateBase>>;
Task<> WhenAllStates(StateList states);
Task<std::size_t> WhenAnyStates(StateList states);
Task<bool> WithTimeLimitState(std::shared_ptr<TaskStateBase> work, double seconds);
} // namespace Detail

// Finishes when every task has finished. It fails with the first failure in argument order (and counts
// every failure as observed), is cancelled when a task was cancelled and none failed, and succeeds
// otherwise; read the results from the tasks themselves.
template <typename... T>
Task<> WhenAll(const Task<T>&... tasks)
{
    return Detail::WhenAllStates({tasks.State()...});
}

template <typename T>
Task<> WhenAll(const std::vector<Task<T>>& tasks)
{
    Detail::StateList states;
    for (const auto& task : tasks)
        states.push_back(task.State());
    return Detail::WhenAllStates(std::move(states));
}

// Gives the index of the first task to finish, whether it succeeded, failed or was cancelled; it
// observes none of their failures. The others go on running.
template <typename... T>
Task<std::size_t> WhenAny(const Task<T>&... tasks)
{
    return Detail::WhenAnyStates({tasks.State()...});
}

template <typename T>
Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks)
{
    Detail::StateList states;
    for (const auto& task : tasks)
        states.push_back(task.State());
    return Detail::WhenAnyStates(std::move(states));
}

// True when `work` finished within `seconds` of real time, throwing its failure if it failed; false when
// the time ran out first. The work is left running either way.
template <typename T>
Task<bool> WithTimeLimit(const Task<T>& work, double seconds)
{
    return Detail::WithTimeLimitState(work.State(), seconds);
}

} // namespace Engine
