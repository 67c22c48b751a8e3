#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Callback.h"

namespace Tavrik::Services {

template <typename T = void>
class IAsyncCoroutine;

// The completion handle of a routine or a delayed call: running from its start until the routine ends
// or the handle is stopped, and then completed for good. Completion callbacks run at most once; one
// registered after completion never runs.
template <>
class IAsyncCoroutine<void>
{
public:
    virtual ~IAsyncCoroutine() = default;

    virtual bool IsRunning() const = 0;
    virtual bool IsCompleted() const = 0;
    // The routine that runs the handle; empty once completed.
    virtual const Engine::Routine& Coroutine() const = 0;
    // The scaled game clock when the handle was made.
    virtual float StartTime() const = 0;
    // Replaces the completion callback.
    virtual void OnComplete(Engine::Callback<void()> callback) = 0;
    virtual void StopCoroutine(bool triggerOnComplete) = 0;
};

// A handle that carries a value, which its typed callback receives as it is at completion.
template <typename T>
class IAsyncCoroutine : public virtual IAsyncCoroutine<>
{
public:
    virtual const T& Data() const = 0;
    virtual void SetData(T data) = 0;
    using IAsyncCoroutine<>::OnComplete;
    virtual void OnComplete(Engine::Callback<void(T)> callback) = 0;
};

} // namespace Tavrik::Services
