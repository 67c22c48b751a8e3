#pragma once

#include "engine/async/Task.h"

#include <exception>
#include <memory>

namespace Engine {

// A task that is finished by hand: its waiters resume inline, in the order they began to wait, inside
// the call that completes it. Only the first completion counts; later ones return false.
template <typename T = void>
class CompletionSource final
{
public:
    CompletionSource()
        : _state(std::make_shared<Detail::TaskState<T>>())
    {}

    Engine::Task<T> Task() const { return Engine::Task<T>(_state); }
    bool IsCompleted() const { return _state->IsDone(); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value)
    {
        return Hold()->TrySetResult(std::move(value));
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return Hold()->TrySetResult();
    }
    bool TrySetException(std::exception_ptr failure) { return Hold()->TryCompleteFailed(std::move(failure)); }
    bool TrySetCancelled() { return Hold()->TryCompleteCancelled(); }

private:
    // A waiter may destroy this source while it resumes.
    std::shared_ptr<Detail::TaskState<T>> Hold() const { return _state; }

    std::shared_ptr<Detail::TaskState<T>> _state;
};

} // namespace Engine
