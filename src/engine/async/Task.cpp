/*
 * Carries a coroutine from its creation to its end and tells those who wait for it. A promise ties
 * together the frame, the shared state with the outcome, and the link through which others resume,
 * stop or drop the frame. A frame that runs to its end completes the state, a stopped one
 * completes it as cancelled, and a dropped one abandons it without resuming its waiters. TaskScope
 * holds the links of its frames so that they can be dropped together.
 */
#include "engine/async/Task.h"

#include "engine/async/TaskScope.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {
namespace Detail {

bool Resumer::IsPending() const
{
    // A resumer whose generation differs from the link's was made for another wait and must not
    // wake this one.
    return _link && _link->Handle && _link->Suspended && _link->Generation == _generation;
}

void Resumer::Resume() const
{
    if (!IsPending())
        return;
    // Cleared before resuming, so that a stop or drop from inside the running frame marks it
    // instead of destroying it.
    _link->Suspended = false;
    auto frame = _link->Handle;
    frame.resume();
}

TaskStateBase::~TaskStateBase()
{
    if (_status != TaskStatus::Failed || _observed)
        return;
    try
    {
        // Thrown again only so that DescribeCurrentFailure() has a current exception to describe.
        std::rethrow_exception(_failure);
    }
    catch (...)
    {
        Log::Error("A dropped task failed: {}", DescribeCurrentFailure());
    }
}

void TaskStateBase::AddContinuation(Resumer resumer)
{
    // Does not check IsDone() as the overload below does: on a finished state the resumer would
    // never be called, so the caller must check first.
    _continuations.push_back({std::move(resumer), {}});
}

void TaskStateBase::AddContinuation(std::function<void()> continuation)
{
    if (IsDone())
    {
        continuation();
        return;
    }
    _continuations.push_back({{}, std::move(continuation)});
}

bool TaskStateBase::TryCompleteSucceeded()
{
    return Complete(TaskStatus::Succeeded, nullptr);
}

bool TaskStateBase::TryCompleteFailed(std::exception_ptr failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const CancelledError&)
    {
        // A CancelledError that leaves a task makes it cancelled, not failed, so it is not logged
        // when the task is dropped. The exception is kept for RethrowIfUnsuccessful().
        return Complete(TaskStatus::Cancelled, failure);
    }
    catch (...)
    {
        return Complete(TaskStatus::Failed, failure);
    }
}

bool TaskStateBase::TryCompleteCancelled()
{
    return Complete(TaskStatus::Cancelled, nullptr);
}

void TaskStateBase::Abandon()
{
    if (IsDone())
        return;
    _status = TaskStatus::Cancelled;
    // Drops the waiters without calling them, unlike Complete().
    _continuations.clear();
}

bool TaskStateBase::Complete(TaskStatus status, std::exception_ptr failure)
{
    if (IsDone())
        return false;
    // Set before any continuation runs, so that each sees the outcome and a nested completion
    // returns false.
    _status = status;
    _failure = std::move(failure);
    // A continuation may add others to a finished state, which run at once, so the list is taken whole.
    auto continuations = std::move(_continuations);
    _continuations.clear();
    for (auto& continuation : continuations)
    {
        if (continuation.Call)
            continuation.Call();
        else
            continuation.Frame.Resume();
    }
    return true;
}

void TaskStateBase::RethrowIfUnsuccessful()
{
    _observed = true;
    if (_status == TaskStatus::Cancelled && !_failure)
        throw CancelledError();
    if (_failure)
        std::rethrow_exception(_failure);
}

void TaskStateBase::ThrowNotDone()
{
    throw InvalidOperationError("The task has not finished yet.");
}

void TaskStateBase::ThrowEmpty()
{
    throw InvalidOperationError("The task is empty.");
}

PromiseBase::PromiseBase(std::shared_ptr<TaskStateBase> state, std::shared_ptr<const void> pin)
    : _state(std::move(state))
    , _link(std::make_shared<FrameLink>())
    , _pin(std::move(pin))
{
    _link->State = _state;
    _state->Frame = _link;
    TaskScope::Current().Add(_link);
}

PromiseBase::~PromiseBase()
{
    if (_link->Scope)
        _link->Scope->Remove(*_link);
    // Whoever still holds the link sees from the empty handle that the frame is gone.
    _link->Handle = {};
    // When stopping, the code that destroys the frame completes the state afterwards, so the state
    // must still be open.
    if (!_finished && !_link->Stopping)
        _state->Abandon();
}

void PromiseBase::Bind(std::coroutine_handle<> frame)
{
    _link->Handle = frame;
}

void PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<> frame) noexcept
{
    // The frame goes first, so that its owner is released before anyone who waited resumes.
    auto state = Promise->_state;
    // Copied out because the promise and this awaiter live in the frame; after destroy() only
    // locals may be used.
    auto failure = Promise->_failure;
    Promise->_finished = true;
    frame.destroy();
    if (failure)
        state->TryCompleteFailed(failure);
    else if (!state->IsDone())
        state->TryCompleteSucceeded();
}

void PromiseBase::EndAtWait(std::shared_ptr<FrameLink> link, std::coroutine_handle<> frame)
{
    // A drop wins over a stop: the state is then abandoned by the promise's destructor, and no
    // waiter resumes.
    const bool stopping = link->StopRequested && !link->DropRequested;
    link->Stopping = stopping;
    auto state = link->State.lock();
    frame.destroy();
    if (stopping && state)
        state->TryCompleteCancelled();
}

} // namespace Detail

namespace {

std::vector<TaskScope*>& UsedScopes()
{
    static std::vector<TaskScope*> scopes;
    return scopes;
}

} // namespace

TaskScope::Use::Use(TaskScope& scope)
    : _scope(&scope)
{
    UsedScopes().push_back(_scope);
}

TaskScope::Use::~Use()
{
    auto& scopes = UsedScopes();
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
    {
        if (*it == _scope)
        {
            // A reverse iterator's base() is one past its element, so it is stepped on once to
            // erase the element itself. Searching from the back removes the latest use when a
            // scope is in use twice.
            scopes.erase(std::next(it).base());
            break;
        }
    }
}

TaskScope::~TaskScope()
{
    DropAll();
    // Frames that were running stay alive; they finish on their own, outside any scope.
    for (auto& link : _frames)
        link->Scope = nullptr;
    std::erase(UsedScopes(), this);
}

TaskScope& TaskScope::Current()
{
    auto& scopes = UsedScopes();
    if (!scopes.empty())
        return *scopes.back();
    // Never destroyed: frames left in it at exit are not torn down after the log and the rest are gone.
    static auto* process = new TaskScope();
    return *process;
}

void TaskScope::DropAll()
{
    // A copy, because each destroyed frame removes itself from `_frames`. One destroyed frame may
    // also take others with it, which the check below skips.
    auto frames = _frames;
    for (auto& link : frames)
    {
        if (!link->Handle || link->Scope != this)
            continue;
        link->DropRequested = true;
        if (link->Suspended)
            link->Handle.destroy();
    }
}

void TaskScope::Add(const std::shared_ptr<Detail::FrameLink>& link)
{
    link->Scope = this;
    link->ScopeIndex = _frames.size();
    _frames.push_back(link);
}

void TaskScope::Remove(Detail::FrameLink& link)
{
    const auto index = link.ScopeIndex;
    if (index >= _frames.size() || _frames[index].get() != &link)
        return;
    if (index + 1 != _frames.size())
    {
        // The last link fills the gap, so removal needs no search: taking index 1 from four links
        // moves the one at 3 to 1. Its stored index must follow, or its own removal would be
        // ignored.
        _frames[index] = std::move(_frames.back());
        _frames[index]->ScopeIndex = index;
    }
    _frames.pop_back();
    link.Scope = nullptr;
}

} // namespace Engine
