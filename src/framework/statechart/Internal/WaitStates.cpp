/*
 * Implements two states that hold a chart until outside work is done: one hands an activity to a
 * callback, the other awaits a task. In both, Enter resets the visit, the first OnTrigger that
 * gets that far starts the work, and the wait transition is returned only once the work is
 * complete. Work that ends later calls MoveNext on the chart itself. Visit and reset checks keep
 * late completions from moving a chart that has gone on without them.
 */
#include "framework/statechart/Internal/WaitStates.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/statechart/Internal/ChartCore.h"
#include "framework/statechart/Internal/WaitActivity.h"

#include <fmt/format.h>

namespace Tavrik::StatechartMachine::Internal {

namespace {

constexpr std::string_view CheckLog = "-->> Check the exception log after this one for more details <<-- ";

std::string OwnerText(const Engine::OwnerRef& owner)
{
    return owner.HasOwner() ? fmt::format("{}", owner.Identity()) : std::string("null");
}

} // namespace

WaitState::WaitState(std::string name, const StateFactory& factory)
    : StateInternal(std::move(name), factory, StateKind::Wait)
{}

WaitState::~WaitState() = default;

ITransition& WaitState::WaitingFor(Engine::Callback<void(std::shared_ptr<IWaitActivity>)> waitAction,
                                   std::string actionName)
{
    if (!waitAction)
        throw Engine::ArgumentError("The state " + Name() + " cannot have a null wait action");
    _waitAction = std::move(waitAction);
    _waitActionName = std::move(actionName);
    // Calling this again destroys the previous transition, so a reference returned earlier must no
    // longer be used.
    _transition = std::make_unique<Internal::Transition>();
    return *_transition;
}

void WaitState::Enter()
{
    // Created before the enter actions run. Its new id is what lets OnActivityComplete tell this
    // visit from earlier ones.
    _waitingActivity = std::make_shared<WaitActivity>(Engine::Callback<void(std::uint32_t)>(
        Engine::OwnerRef(this), [this](std::uint32_t id) { OnActivityComplete(id); }));
    _triggered = false;
    auto chart = Chart();
    _resetCount = chart ? chart->ResetCount() : 0;
    RunEnterActions();
}

void WaitState::Exit()
{
    RunExitActions();
}

void WaitState::ForceCompleteActivity()
{
    if (auto activity = _waitingActivity)
        activity->ForceComplete();
}

Internal::Transition* WaitState::OnTrigger(const IStatechartEvent* event)
{
    if (auto* own = _events.Find(event))
    {
        // A transition with a target leaves the state, so the activity is closed without an
        // announcement that would start another move. Without a target the state stays and the
        // activity goes on waiting.
        if (own->TargetState())
            ForceCompleteActivity();
        return own;
    }
    if (!_triggered)
    {
        // Set before the call, so an event triggered from inside the wait action does not start
        // the action a second time.
        _triggered = true;
        InnerWait(EventName(event));
    }
    // Also covers an activity completed inside the wait action: the same call that started the
    // wait returns its transition.
    return _waitingActivity && _waitingActivity->IsCompleted() ? _transition.get() : nullptr;
}

void WaitState::InnerWait(std::string_view eventName)
{
    if (!_waitAction || !_waitingActivity)
        return;
    if (IsStateLogsEnabled())
        Engine::Log::Info("'{}' event triggers the wait method '{}'from the object {} in the state {}", eventName,
                          _waitActionName, OwnerText(_waitAction.Owner()), Name());
    // Local copies keep the action and the activity alive during the call, even if a nested move
    // enters the state again and replaces the activity.
    auto action = _waitAction;
    auto activity = _waitingActivity;
    // While this is set, OnActivityComplete starts no move, because OnTrigger checks the activity
    // as soon as the action returns. Moving there as well would take the transition twice.
    _callingWaitAction = true;
    try
    {
        action(activity);
    }
    catch (...)
    {
        LogFailure("Exception in the state '" + Name() + "', when calling the wait action " + _waitActionName +
                   " from the object " + OwnerText(_waitAction.Owner()) + ".\n" + std::string(CheckLog));
    }
    _callingWaitAction = false;
}

void WaitState::OnActivityComplete(std::uint32_t id)
{
    // If the visit with activity 7 has ended and activity 8 is current, a late completion of 7
    // stops here.
    if (_callingWaitAction || !_waitingActivity || _waitingActivity->Id() != id)
        return;
    // The chart was reset since this visit began: the activity no longer belongs to it.
    auto chart = Chart();
    if (!chart || chart->ResetCount() != _resetCount)
        return;
    chart->MoveNext(nullptr);
}

TaskWaitState::TaskWaitState(std::string name, const StateFactory& factory)
    : StateInternal(std::move(name), factory, StateKind::TaskWait)
{}

TaskWaitState::~TaskWaitState() = default;

ITransition& TaskWaitState::WaitingFor(Engine::Callback<Engine::Task<>()> taskAction, std::string actionName)
{
    if (!taskAction)
        throw Engine::ArgumentError("The state " + Name() + " cannot have a null wait action");
    _taskAwaitAction = std::move(taskAction);
    _taskActionName = std::move(actionName);
    _transition = std::make_unique<Internal::Transition>();
    return *_transition;
}

void TaskWaitState::Enter()
{
    // Enter and Exit both advance the number: a first visit runs as 1, leaving makes it 2 and
    // entering again 3. A task started in visit 1 therefore never matches again once that visit is
    // left.
    ++_visit;
    _eventQueued.reset();
    _triggered = false;
    Completed = false;
    RunEnterActions();
}

void TaskWaitState::Exit()
{
    ++_visit;
    Completed = true;
    RunExitActions();
}

void TaskWaitState::EnqueuEvent(const IStatechartEvent* event)
{
    // Stores a copy, since the caller's event need not live until the task finishes. Later events
    // in the same visit are dropped.
    if (!_eventQueued && event)
        _eventQueued = StatechartEvent::Of(*event);
}

Internal::Transition* TaskWaitState::OnTrigger(const IStatechartEvent* event)
{
    if (!_triggered)
    {
        _triggered = true;
        if (_taskAwaitAction)
        {
            auto chart = Chart();
            // A task that finishes before InnerTaskAwait returns sees this flag and leaves the
            // move to the return below.
            _startingTask = true;
            InnerTaskAwait(std::string(EventName(event)), _visit, chart ? chart->ResetCount() : 0);
            _startingTask = false;
        }
    }
    return Completed ? _transition.get() : nullptr;
}

// The name is taken by value because the coroutine can outlive the call, and a view could then
// refer to text that is gone.
Engine::Task<> TaskWaitState::InnerTaskAwait(std::string eventName, std::uint64_t visit, std::uint64_t resetCount)
{
    if (IsStateLogsEnabled())
        Engine::Log::Info("TaskWait - '{}' : '{}.{}()' => '{}'", eventName, OwnerText(_taskAwaitAction.Owner()),
                          _taskActionName, Name());
    try
    {
        // The copy lives in the coroutine frame, so the callable outlasts the task it started.
        auto action = _taskAwaitAction;
        co_await action();
    }
    catch (const Engine::CancelledError&)
    {
        // Cancellation is not logged and does not set Completed, so a state still in this visit
        // keeps waiting.
        co_return;
    }
    catch (...)
    {
        LogFailure("Exception in the state '" + Name() + "', when calling the task wait action'" +
                   OwnerText(_taskAwaitAction.Owner()) + "." + _taskActionName + "()'.\n" + std::string(CheckLog));
        co_return;
    }
    // A task of a visit that has ended, or of a chart reset since, moves nothing.
    if (visit != _visit)
        co_return;
    Completed = true;
    if (_startingTask)
        co_return;
    auto chart = Chart();
    if (!chart || chart->ResetCount() != resetCount)
        co_return;
    // MoveNext can enter this state again, and Enter clears the member. The local copy keeps the
    // event pointer valid for the whole move.
    auto queued = _eventQueued;
    chart->MoveNext(queued ? &*queued : nullptr);
}

} // namespace Tavrik::StatechartMachine::Internal
