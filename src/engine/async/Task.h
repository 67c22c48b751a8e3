#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class TaskScope;

namespace Detail {

class TaskStateBase;

// What a waiting coroutine frame leaves behind for whoever will resume it. The frame clears `Handle`
// when it is destroyed, and each wait bumps `Generation`, so a stale resumer never wakes a frame that
// was dropped or has moved on to another wait.
struct FrameLink
{
    std::coroutine_handle<> Handle;
    std::uint64_t Generation = 0;
    bool Suspended = false;
    bool DropRequested = false;
    bool StopRequested = false;
    bool Stopping = false;
    TaskScope* Scope = nullptr;
    std::size_t ScopeIndex = 0;
    std::weak_ptr<TaskStateBase> State;
};

class Resumer final
{
public:
    Resumer() = default;
    Resumer(std::shared_ptr<FrameLink> link, std::uint64_t generation)
        : _link(std::move(link))
        , _generation(generation)
    {}

    // The frame still waits at the wait that made this resumer.
    bool IsPending() const;
    void Resume() const;

private:
    std::shared_ptr<FrameLink> _link;
    std::uint64_t _generation = 0;
};

enum class TaskStatus
{
    Running,
    Succeeded,
    Failed,
    Cancelled,
};

// The shared result of a task or a completion source. Continuations run inline, in the order they were
// added, when it completes; later completions are ignored.
class TaskStateBase
{
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // Reports a failure that nobody observed.
    virtual ~TaskStateBase();

    TaskStatus Status() const { return _status; }
    bool IsDone() const { return _status != TaskStatus::Running; }
    const std::exception_ptr& Failure() const { return _failure; }

    void AddContinuation(Resumer resumer);
    void AddContinuation(std::function<void()> continuation);

    // Marks success; the derived state has stored the value first.
    bool TryCompleteSucceeded();
    // A CancelledError completes as cancelled, anything else as a failure.
    bool TryCompleteFailed(std::exception_ptr failure);
    bool TryCompleteCancelled();
    // Marks the task cancelled without waking anyone: its waiters are being dropped with it.
    void Abandon();

    // Throws the failure or a CancelledError; marks the outcome observed.
    void RethrowIfUnsuccessful();
    void MarkObserved() { _observed = true; }
    [[noreturn]] static void ThrowNotDone();
    [[noreturn]] static void ThrowEmpty();

    std::weak_ptr<FrameLink> Frame;

private:
    struct Continuation
    {
        Resumer Frame;
        std::function<void()> Call;
    };

    bool Complete(TaskStatus status, std::exception_ptr failure);

    TaskStatus _status = TaskStatus::Running;
    std::exception_ptr _failure;
    bool _observed = false;
    std::vector<Continuation> _continuations;
};

template <typename T>
class TaskState final : public TaskStateBase
{
public:
    bool TrySetResult(T value)
    {
        if (IsDone())
            return false;
        _value.emplace(std::move(value));
        return TryCompleteSucceeded();
    }
    const T& Value() const { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase
{
public:
    bool TrySetResult() { return TryCompleteSucceeded(); }
};

template <typename T>
std::shared_ptr<const void> PinOf(T& first)
{
    if constexpr (requires { first.weak_from_this(); })
        return std::shared_ptr<const void>(first.weak_from_this().lock());
    else
        return nullptr;
}

} // namespace Detail

template <typename T = void>
class Task;

namespace Detail {

// The part of a task's promise that does not depend on its result type.
class PromiseBase
{
public:
    explicit PromiseBase(std::shared_ptr<TaskStateBase> state, std::shared_ptr<const void> pin = nullptr);
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    // Tasks start at once and run to their first real wait.
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<> frame) noexcept;
        void await_resume() noexcept {}
        PromiseBase* Promise;
    };
    FinalAwaiter final_suspend() noexcept { return {this}; }

    void unhandled_exception() { _failure = std::current_exception(); }

    // Every wait goes through here: it records the suspension for the task scope and for routines, and
    // drops or stops the frame when that was asked for while it ran.
    template <typename A>
    struct Suspension
    {
        A& Inner;
        std::shared_ptr<FrameLink> Link;

        bool await_ready()
        {
            if (Link->DropRequested || Link->StopRequested)
                return false;
            return Inner.await_ready();
        }
        void await_suspend(std::coroutine_handle<> frame)
        {
            Link->Suspended = true;
            if (Link->DropRequested || Link->StopRequested)
            {
                EndAtWait(Link, frame);
                return;
            }
            const auto generation = ++Link->Generation;
            Inner.await_suspend(Resumer(Link, generation));
        }
        decltype(auto) await_resume() { return Inner.await_resume(); }
    };

    template <typename A>
        requires requires(A& wait, Resumer resumer) {
            { wait.await_ready() } -> std::convertible_to<bool>;
            wait.await_suspend(resumer);
            wait.await_resume();
        }
    Suspension<A> await_transform(A& wait)
    {
        return {wait, _link};
    }
    template <typename A>
    auto await_transform(A&& wait)
        requires(!std::is_lvalue_reference_v<A>)
    {
        return await_transform(static_cast<A&>(wait));
    }

protected:
    void Bind(std::coroutine_handle<> frame);
    TaskStateBase& State() { return *_state; }
    const std::shared_ptr<TaskStateBase>& StateShared() const { return _state; }

private:
    // Destroys a frame that was asked to drop or stop while it ran, now that it has reached a wait.
    static void EndAtWait(std::shared_ptr<FrameLink> link, std::coroutine_handle<> frame);

    std::shared_ptr<TaskStateBase> _state;
    std::shared_ptr<FrameLink> _link;
    std::shared_ptr<const void> _pin;
    std::exception_ptr _failure;
    bool _finished = false;
};

template <typename T>
class TypedPromise : public PromiseBase
{
public:
    TypedPromise()
        : PromiseBase(std::make_shared<TaskState<T>>())
    {}
    // A member coroutine receives its object first and keeps it alive until the frame ends.
    template <typename First, typename... Rest>
    explicit TypedPromise(First& first, Rest&...)
        : PromiseBase(std::make_shared<TaskState<T>>(), PinOf(first))
    {}

    Task<T> get_return_object();

protected:
    TaskState<T>& TypedState() { return static_cast<TaskState<T>&>(State()); }
};

template <typename T>
class TaskPromise final : public TypedPromise<T>
{
public:
    using TypedPromise<T>::TypedPromise;

    template <typename U>
    void return_value(U&& value)
    {
        this->TypedState().TrySetResult(T(std::forward<U>(value)));
    }
};

template <>
class TaskPromise<void> final : public TypedPromise<void>
{
public:
    using TypedPromise<void>::TypedPromise;

    void return_void() { TypedState().TrySetResult(); }
};

} // namespace Detail

// An asynchronous operation and its result. A coroutine returning Task<T> starts at once and runs to
// its first real wait; awaiting a finished task does not suspend. A task can be awaited any number of
// times, and each await gives the result or throws the failure again; a cancelled task throws
// CancelledError, which is not a failure. A task whose failure nobody observes is reported to the log
// when the last Task for it goes.
template <typename T>
class Task final
{
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state)
        : _state(std::move(state))
    {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->IsDone(); }
    bool IsSucceeded() const { return _state && _state->Status() == Detail::TaskStatus::Succeeded; }
    bool IsFailed() const { return _state && _state->Status() == Detail::TaskStatus::Failed; }
    bool IsCancelled() const { return _state && _state->Status() == Detail::TaskStatus::Cancelled; }
    // The failure, or an empty pointer; reading it counts as observing it.
    std::exception_ptr Failure() const
    {
        if (!_state)
            return nullptr;
        _state->MarkObserved();
        return _state->Failure();
    }

    // The result of a finished task; throws its failure, and InvalidOperationError while it runs.
    decltype(auto) Result() const
    {
        if (!IsCompleted())
            Detail::TaskStateBase::ThrowNotDone();
        _state->RethrowIfUnsuccessful();
        if constexpr (!std::is_void_v<T>)
            return _state->Value();
    }

    // The engine's waits protocol; see PromiseBase::await_transform.
    bool await_ready() const
    {
        if (!_state)
            Detail::TaskStateBase::ThrowEmpty();
        return _state->IsDone();
    }
    void await_suspend(Detail::Resumer resumer) const { _state->AddContinuation(std::move(resumer)); }
    decltype(auto) await_resume() const
    {
        _state->RethrowIfUnsuccessful();
        if constexpr (!std::is_void_v<T>)
            return T(_state->Value());
    }

    const std::shared_ptr<Detail::TaskState<T>>& State() const { return _state; }

private:
    std::shared_ptr<Detail::TaskState<T>> _state;
};

template <typename T>
Task<T> Detail::TypedPromise<T>::get_return_object()
{
    Bind(std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this)));
    return Task<T>(std::static_pointer_cast<TaskState<T>>(StateShared()));
}

} // namespace Engine
