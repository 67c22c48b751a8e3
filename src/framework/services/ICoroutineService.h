#pragma once

#include "framework/services/AsyncCoroutine.h"
#include "framework/services/TypeKey.h"

#include <memory>

namespace Tavrik::Services {

// Runs routines on a host object of its own that survives scene loads, runs delayed calls, and hands
// out completion handles for both. A routine is a task that the frame loop resumes; stopping it ends
// it at its wait, and a routine it was awaiting as a nested step stops with it.
class ICoroutineService
{
public:
    static constexpr TypeDeclaration<ICoroutineService> Declared{"Tavrik.Services", "ICoroutineService"};

    virtual ~ICoroutineService() = default;

    // Runs the routine on the host, without completion tracking.
    virtual Engine::Routine StartCoroutine(Engine::Task<> routine) = 0;

    // Runs the routine to its end and then completes the handle.
    std::shared_ptr<IAsyncCoroutine<>> StartAsyncCoroutine(Engine::Task<> routine)
    {
        return Track(std::make_shared<Detail::AsyncCoroutine<>>(*this, CoroutineClock()), std::move(routine));
    }

    template <typename T>
    std::shared_ptr<IAsyncCoroutine<T>> StartAsyncCoroutine(Engine::Task<> routine, T data)
    {
        auto handle = std::make_shared<Detail::AsyncCoroutine<T>>(*this, CoroutineClock(), std::move(data));
        Track(handle, std::move(routine));
        return handle;
    }

    // Calls `call` once `delay` seconds of scaled game time have passed. The call is the handle's
    // completion callback: OnComplete replaces it, StopCoroutine(true) runs it at once and
    // StopCoroutine(false) cancels it.
    std::shared_ptr<IAsyncCoroutine<>> StartDelayCall(Engine::Callback<void()> call, float delay)
    {
        auto handle = std::make_shared<Detail::AsyncCoroutine<>>(*this, CoroutineClock());
        handle->OnComplete(std::move(call));
        return Delay(std::move(handle), delay);
    }

    // As above; `call` receives the handle's data.
    template <typename T>
    std::shared_ptr<IAsyncCoroutine<T>> StartDelayCall(Engine::Callback<void(T)> call, T data, float delay)
    {
        auto handle = std::make_shared<Detail::AsyncCoroutine<T>>(*this, CoroutineClock(), std::move(data));
        handle->OnComplete(std::move(call));
        Delay(handle, delay);
        return handle;
    }

    // Stops a routine of the host; nothing for an empty handle or once the host is gone.
    virtual void StopCoroutine(const Engine::Routine& routine) = 0;
    // Stops every routine of the host. Their completion handles are not told and keep answering running.
    virtual void StopAllCoroutines() = 0;
    virtual void Dispose() = 0;

    // The core: running a routine that awaits a nested one, which stops with it; the clock that handles
    // record as their start; and whether the service still lives, for the handles that ask it to stop
    // their routine.
    virtual Engine::Routine StartNested(Engine::Task<> routine, Engine::Task<> nested) = 0;
    virtual float CoroutineClock() const = 0;
    virtual Engine::OwnerRef CoroutineOwner() const = 0;

private:
    std::shared_ptr<IAsyncCoroutine<>> Track(std::shared_ptr<Detail::AsyncCoroutineBase> handle,
                                             Engine::Task<> routine);
    std::shared_ptr<IAsyncCoroutine<>> Delay(std::shared_ptr<Detail::AsyncCoroutineBase> handle, float delay);
};

} // namespace Tavrik::Services
