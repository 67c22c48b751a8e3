#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/statechart/StatechartEvent.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavrik::StatechartMachine {

class IStateFactory;

// Declares the states of a chart or of one region: it receives the factory that makes them.
using StateSetup = std::function<void(IStateFactory&)>;

// Turns on the log lines of one state, or, on the chart, of every state.
class IStateMachineDebug
{
public:
    virtual ~IStateMachineDebug() = default;
    virtual bool LogsEnabled() const = 0;
    virtual void SetLogsEnabled(bool enabled) = 0;
};

// A state as the application sees it while declaring a chart.
class IState
{
public:
    virtual ~IState() = default;
    virtual bool LogsEnabled() const = 0;
    virtual void SetLogsEnabled(bool enabled) = 0;
};

// A move from one state to another (or to none, when it only runs its actions).
class ITransition
{
public:
    virtual ~ITransition() = default;
    // Runs when the transition is taken, after the source's exit and before the target's enter.
    virtual ITransition& OnTransition(Engine::Callback<void()> action) = 0;
    virtual void Target(const std::shared_ptr<IState>& state) = 0;
};

// A transition of a choice state, taken when all its conditions hold.
class ITransitionCondition : public ITransition
{
public:
    virtual ITransition& Condition(Engine::Callback<bool()> condition) = 0;
};

class IStateEnter : public virtual IState
{
public:
    virtual void OnEnter(Engine::Callback<void()> action) = 0;
};

class IStateExit : public virtual IState
{
public:
    virtual void OnExit(Engine::Callback<void()> action) = 0;
};

class IStateTransition : public virtual IState
{
public:
    // The state's one transition; declaring a second one fails.
    virtual ITransition& Transition() = 0;
};

class IStateEvent : public virtual IState
{
public:
    // The transition taken when `event` is offered to this state; each event once per state.
    virtual ITransition& Event(const IStatechartEvent& event) = 0;
};

// What a wait state hands its wait action: the state moves on once the activity and every sub-activity
// split from it are completed.
class IWaitActivity
{
public:
    virtual ~IWaitActivity() = default;
    virtual std::uint32_t Id() const = 0;
    // True when the activity is done now; false while a sub-activity is still open, in which case the
    // completion is announced when the last one completes.
    virtual bool Complete() = 0;
    // A sub-activity that must be completed too before this one counts as completed.
    virtual std::shared_ptr<IWaitActivity> Split() = 0;
};

// One region of a nest or split state: its setup, whether leaving the compound state exits the region's
// current state, and whether it then runs the enter actions of the region's final state when the region
// did not rest there.
struct NestedStateData final
{
    NestedStateData(StateSetup setup, bool executeExit, bool executeFinal)
        : Setup(std::move(setup))
        , ExecuteExit(executeExit)
        , ExecuteFinal(executeFinal)
    {}

    template <typename F>
        requires std::invocable<F&, IStateFactory&> && (!std::same_as<std::remove_cvref_t<F>, NestedStateData>)
    NestedStateData(F&& setup)
        : Setup(std::forward<F>(setup))
    {}

    StateSetup Setup;
    bool ExecuteExit = true;
    bool ExecuteFinal = true;
};

class IInitialState : public IStateExit, public IStateTransition
{};

class IFinalState : public IStateEnter
{};

class ITransitionState : public IStateEnter, public IStateExit, public IStateTransition
{};

class ISimpleState : public IStateEnter, public IStateExit, public IStateEvent
{};

class IChoiceState : public IStateEnter, public IStateExit
{
public:
    // A new transition, appended to the state's list; the first whose conditions all hold is taken, else
    // the last one declared without conditions.
    virtual ITransitionCondition& Transition() = 0;
};

class ILeaveState : public IStateEnter, public IStateTransition
{};

class ISplitState : public IStateEnter, public IStateExit, public IStateEvent
{
public:
    // Declares the regions, in order; returns the transition taken when every region rests in its final
    // state. A state takes regions once.
    virtual ITransition& Split(std::vector<NestedStateData> regions) = 0;

    template <typename... R>
        requires(sizeof...(R) > 0)
    ITransition& Split(R&&... regions)
    {
        std::vector<NestedStateData> list;
        list.reserve(sizeof...(R));
        (list.emplace_back(std::forward<R>(regions)), ...);
        return Split(std::move(list));
    }
};

class INestState : public IStateEnter, public IStateExit, public IStateEvent
{
public:
    // Declares the one region; returns the transition taken when it rests in its final state.
    virtual ITransition& Nest(NestedStateData region) = 0;
};

class IWaitState : public IStateEnter, public IStateExit, public IStateEvent
{
public:
    // On entry the state makes a fresh activity and calls `waitAction` with it; once the activity is
    // completed the returned transition is taken. `actionName` names the action in the log lines.
    virtual ITransition& WaitingFor(Engine::Callback<void(std::shared_ptr<IWaitActivity>)> waitAction,
                                    std::string actionName = {}) = 0;
};

class ITaskWaitState : public IStateEnter, public IStateExit
{
public:
    // On entry the state starts the task that `taskAction` returns and takes the returned transition when
    // it has finished. `actionName` names the action in the log lines.
    virtual ITransition& WaitingFor(Engine::Callback<Engine::Task<>()> taskAction, std::string actionName = {}) = 0;
};

// Makes the states of one level of a chart; each state belongs to the factory that made it.
class IStateFactory
{
public:
    virtual ~IStateFactory() = default;
    virtual std::shared_ptr<IInitialState> Initial(std::string name) = 0;
    virtual std::shared_ptr<IFinalState> Final(std::string name) = 0;
    virtual std::shared_ptr<ISimpleState> State(std::string name) = 0;
    virtual std::shared_ptr<ITransitionState> Transition(std::string name) = 0;
    virtual std::shared_ptr<INestState> Nest(std::string name) = 0;
    virtual std::shared_ptr<IChoiceState> Choice(std::string name) = 0;
    virtual std::shared_ptr<IWaitState> Wait(std::string name) = 0;
    virtual std::shared_ptr<ITaskWaitState> TaskWait(std::string name) = 0;
    virtual std::shared_ptr<ISplitState> Split(std::string name) = 0;
    virtual std::shared_ptr<ILeaveState> Leave(std::string name) = 0;
};

} // namespace Tavrik::StatechartMachine
