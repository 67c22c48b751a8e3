#pragma once

#include "engine/core/Callback.h"
#include "framework/services/IAsyncCoroutine.h"

#include <utility>

namespace Tavrik::Services {

class ICoroutineService;

namespace Detail {

// The completion handle behind IAsyncCoroutine. The wrapper routine that runs it calls Completed once
// the routine has ended or the delay has passed.
class AsyncCoroutineBase : public virtual IAsyncCoroutine<>
{
public:
    AsyncCoroutineBase(ICoroutineService& service, float startTime);

    bool IsRunning() const override { return _coroutine.Task().IsValid() && !_isCompleted; }
    bool IsCompleted() const override { return _isCompleted; }
    const Engine::Routine& Coroutine() const override { return _coroutine; }
    float StartTime() const override { return _startTime; }
    void OnComplete(Engine::Callback<void()> callback) override { _onComplete = std::move(callback); }
    void StopCoroutine(bool triggerOnComplete) override;

    void Completed();
    // Keeps the routine that runs the handle, unless it has already completed while starting.
    void SetCoroutine(Engine::Routine routine);
    // Raised after the completion callbacks, on completion and on stop.
    Engine::CallbackList<void()>& InternalCleanup() { return _internalCleanup; }

protected:
    virtual void OnCompleteTrigger();

private:
    void Finish();

    ICoroutineService* _coroutineService;
    Engine::OwnerRef _serviceLife;
    Engine::Callback<void()> _onComplete;
    Engine::CallbackList<void()> _internalCleanup;
    bool _isCompleted = false;
    Engine::Routine _coroutine;
    float _startTime;
};

template <typename T = void>
class AsyncCoroutine;

template <>
class AsyncCoroutine<void> final : public AsyncCoroutineBase
{
public:
    using AsyncCoroutineBase::AsyncCoroutineBase;
};

template <typename T>
class AsyncCoroutine final : public AsyncCoroutineBase, public IAsyncCoroutine<T>
{
public:
    AsyncCoroutine(ICoroutineService& service, float startTime, T data)
        : AsyncCoroutineBase(service, startTime)
        , _data(std::move(data))
    {}

    using AsyncCoroutineBase::OnComplete;
    const T& Data() const override { return _data; }
    void SetData(T data) override { _data = std::move(data); }
    void OnComplete(Engine::Callback<void(T)> callback) override { _onCompleteData = std::move(callback); }

protected:
    void OnCompleteTrigger() override
    {
        AsyncCoroutineBase::OnCompleteTrigger();
        if (_onCompleteData)
        {
            auto call = _onCompleteData;
            call(_data);
        }
    }

private:
    Engine::Callback<void(T)> _onCompleteData;
    T _data;
};

} // namespace Detail

} // namespace Tavrik::Services
