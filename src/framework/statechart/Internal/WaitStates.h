#pragma once

#include "engine/async/Task.h"
#include "framework/statechart/Internal/EventTable.h"
#include "framework/statechart/Internal/StateInternal.h"
#include "framework/statechart/Internal/Transition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tavrik::StatechartMachine::Internal {

class WaitActivity;

// Hands its wait action a fresh activity on every visit and takes its wait transition once the
// activity is completed. Its own events are taken at once; others wait for the activity.
class WaitState final : public StateInternal, public IWaitState
{
public:
    WaitState(std::string name, const StateFactory& factory);
    ~WaitState() override;

    void OnEnter(Engine::Callback<void()> action) override { AddEnterAction(std::move(action)); }
    void OnExit(Engine::Callback<void()> action) override { AddExitAction(std::move(action)); }
    ITransition& Event(const IStatechartEvent& event) override { return _events.Add(event); }
    ITransition& WaitingFor(Engine::Callback<void(std::shared_ptr<IWaitActivity>)> waitAction,
                            std::string actionName = {}) override;

    void Enter() override;
    void Exit() override;
    // Marks this visit's activity done without announcing it.
    void ForceCompleteActivity();

protected:
    Internal::Transition* OnTrigger(const IStatechartEvent* event) override;

private:
    void InnerWait(std::string_view eventName);
    void OnActivityComplete(std::uint32_t id);

    EventTable _events;
    std::unique_ptr<Internal::Transition> _transition;
    Engine::Callback<void(std::shared_ptr<IWaitActivity>)> _waitAction;
    std::string _waitActionName;
    std::shared_ptr<WaitActivity> _waitingActivity;
    bool _triggered = false;
    // An activity completed inside its own wait action is taken by the offer that called the action.
    bool _callingWaitAction = false;
    std::uint64_t _resetCount = 0;
};

// Starts a task on every visit and takes its wait transition once the task has finished. It ignores
// every event meanwhile; an enclosing split may park one here, which the task's completion offers.
class TaskWaitState final : public StateInternal, public ITaskWaitState
{
public:
    TaskWaitState(std::string name, const StateFactory& factory);
    ~TaskWaitState() override;

    void OnEnter(Engine::Callback<void()> action) override { AddEnterAction(std::move(action)); }
    void OnExit(Engine::Callback<void()> action) override { AddExitAction(std::move(action)); }
    ITransition& WaitingFor(Engine::Callback<Engine::Task<>()> taskAction, std::string actionName = {}) override;

    void Enter() override;
    void Exit() override;
    // Keeps the first event parked during a visit.
    void EnqueuEvent(const IStatechartEvent* event);

    // The task of this visit has finished, or the state has been left.
    bool Completed = false;

protected:
    Internal::Transition* OnTrigger(const IStatechartEvent* event) override;

private:
    Engine::Task<> InnerTaskAwait(std::string eventName, std::uint64_t visit, std::uint64_t resetCount);

    std::unique_ptr<Internal::Transition> _transition;
    Engine::Callback<Engine::Task<>()> _taskAwaitAction;
    std::string _taskActionName;
    std::optional<StatechartEvent> _eventQueued;
    bool _triggered = false;
    // A task that has already finished when it is started is taken by the offer that started it.
    bool _startingTask = false;
    std::uint64_t _visit = 0;
};

} // namespace Tavrik::StatechartMachine::Internal
