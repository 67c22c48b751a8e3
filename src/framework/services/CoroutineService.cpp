/*
 * Runs tasks on a host component and ties each to a completion handle. Track and Delay wrap the
 * work in a small routine that awaits it and then calls Completed; the started routine is stored
 * in the handle so that it can be stopped later. A handle finishes once, by completion or by stop,
 * whichever sets _isCompleted first. After Dispose, starting a routine throws, while stopping one
 * does nothing.
 */
#include "framework/services/CoroutineService.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/CoroutineServiceHost.h"

namespace Tavrik::Services {

namespace {

Engine::Task<> InternalCoroutine(Engine::Task<> routine, std::shared_ptr<Detail::AsyncCoroutineBase> handle)
{
    co_await routine;
    handle->Completed();
}

Engine::Task<> InternalDelayCoroutine(float delay, std::shared_ptr<Detail::AsyncCoroutineBase> handle)
{
    co_await Engine::Delay(delay);
    handle->Completed();
}

} // namespace

std::shared_ptr<IAsyncCoroutine<>> ICoroutineService::Track(std::shared_ptr<Detail::AsyncCoroutineBase> handle,
                                                            Engine::Task<> routine)
{
    // The wrapper gets a copy of the task and the host gets the task itself as the nested routine,
    // so one stop reaches both.
    auto wrapper = InternalCoroutine(routine, handle);
    handle->SetCoroutine(StartNested(std::move(wrapper), std::move(routine)));
    return handle;
}

std::shared_ptr<IAsyncCoroutine<>> ICoroutineService::Delay(std::shared_ptr<Detail::AsyncCoroutineBase> handle,
                                                            float delay)
{
    handle->SetCoroutine(StartCoroutine(InternalDelayCoroutine(delay, handle)));
    return handle;
}

namespace Detail {

AsyncCoroutineBase::AsyncCoroutineBase(ICoroutineService& service, float startTime)
    : _coroutineService(&service)
    , _serviceLife(service.CoroutineOwner())
    , _startTime(startTime)
{}

void AsyncCoroutineBase::SetCoroutine(Engine::Routine routine)
{
    if (!_isCompleted)
        _coroutine = std::move(routine);
}

void AsyncCoroutineBase::Completed()
{
    if (_isCompleted)
        return;
    // Set before the callbacks run, so a callback that stops or completes this handle again
    // returns at once.
    _isCompleted = true;
    _coroutine = {};
    OnCompleteTrigger();
    Finish();
}

void AsyncCoroutineBase::StopCoroutine(bool triggerOnComplete)
{
    if (_isCompleted)
        return;
    // Marked completed first: stopping the routine must not let it complete the handle on its way out.
    _isCompleted = true;
    auto routine = std::exchange(_coroutine, {});
    // The handle can outlive the service, so the raw pointer is used only while the owner is
    // alive; the steps below run either way.
    if (_serviceLife.IsAlive())
        _coroutineService->StopCoroutine(routine);
    if (triggerOnComplete)
        OnCompleteTrigger();
    // Cleanup runs even when triggerOnComplete is false.
    Finish();
}

void AsyncCoroutineBase::OnCompleteTrigger()
{
    if (_onComplete)
    {
        // Calling a copy keeps the callable alive if it replaces itself through OnComplete while
        // running.
        auto call = _onComplete;
        call();
    }
}

void AsyncCoroutineBase::Finish()
{
    if (!_internalCleanup.IsEmpty())
        _internalCleanup.Invoke();
}

} // namespace Detail

CoroutineService::CoroutineService(Engine::Loop& loop)
    : _loop(loop)
{
    auto host = Engine::SceneObject::Create("CoroutineServiceHost");
    _serviceObject = host->AddComponent<CoroutineServiceHost>();
    host->KeepAcrossLoads();
}

Engine::Routine CoroutineService::StartCoroutine(Engine::Task<> routine)
{
    return StartNested(std::move(routine), {});
}

Engine::Routine CoroutineService::StartNested(Engine::Task<> routine, Engine::Task<> nested)
{
    if (!_serviceObject)
        throw Engine::InvalidOperationError(
            "The coroutine service has been disposed; no host is left to run routines.");
    return _serviceObject->ExternalStartCoroutine(std::move(routine), std::move(nested));
}

void CoroutineService::StopCoroutine(const Engine::Routine& routine)
{
    // An empty routine, such as a handle holds before SetCoroutine, is ignored.
    if (routine.Task().IsValid() && _serviceObject)
        _serviceObject->ExternalStopCoroutine(routine);
}

void CoroutineService::StopAllCoroutines()
{
    if (_serviceObject)
        _serviceObject->StopAllCoroutines();
}

void CoroutineService::Dispose()
{
    // A repeated call finds the handle empty and returns.
    if (!_serviceObject)
        return;
    _serviceObject->StopAllCoroutines();
    _serviceObject->Owner().Destroy();
    _serviceObject = {};
}

float CoroutineService::CoroutineClock() const
{
    return _loop.Time();
}

} // namespace Tavrik::Services
