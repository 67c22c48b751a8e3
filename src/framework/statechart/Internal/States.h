#pragma once

#include "framework/statechart/Internal/EventTable.h"
#include "framework/statechart/Internal/StateInternal.h"
#include "framework/statechart/Internal/Transition.h"

#include <memory>
#include <vector>

namespace Tavrik::StatechartMachine::Internal {

// Holds the one transition of an initial, pass-through or leave state.
class SingleTransition final
{
public:
    Internal::Transition& Declare(const std::string& stateName);
    Internal::Transition* Get() const { return _transition.get(); }

private:
    std::unique_ptr<Internal::Transition> _transition;
};

// Where a chart or a region starts: it takes its transition whatever it is offered.
class InitialState final : public StateInternal, public IInitialState
{
public:
    InitialState(std::string name, const StateFactory& factory);
    void OnExit(Engine::Callback<void()> action) override { AddExitAction(std::move(action)); }
    ITransition& Transition() override { return _transition.Declare(Name()); }
    void Exit() override { RunExitActions(); }

protected:
    Internal::Transition* OnTrigger(const IStatechartEvent*) override { return _transition.Get(); }

private:
    SingleTransition _transition;
};

// A state that rests until one of its events arrives.
class SimpleState final : public StateInternal, public ISimpleState
{
public:
    SimpleState(std::string name, const StateFactory& factory);
    void OnEnter(Engine::Callback<void()> action) override { AddEnterAction(std::move(action)); }
    void OnExit(Engine::Callback<void()> action) override { AddExitAction(std::move(action)); }
    ITransition& Event(const IStatechartEvent& event) override { return _events.Add(event); }
    void Enter() override { RunEnterActions(); }
    void Exit() override { RunExitActions(); }

protected:
    Internal::Transition* OnTrigger(const IStatechartEvent* event) override { return _events.Find(event); }

private:
    EventTable _events;
};

// A state passed through at once: it runs its enter and exit actions and takes its one transition.
class TransitionState final : public StateInternal, public ITransitionState
{
public:
    TransitionState(std::string name, const StateFactory& factory);
    void OnEnter(Engine::Callback<void()> action) override { AddEnterAction(std::move(action)); }
    void OnExit(Engine::Callback<void()> action) override { AddExitAction(std::move(action)); }
    ITransition& Transition() override { return _transition.Declare(Name()); }
    void Enter() override { RunEnterActions(); }
    void Exit() override { RunExitActions(); }

protected:
    Internal::Transition* OnTrigger(const IStatechartEvent*) override { return _transition.Get(); }

private:
    SingleTransition _transition;
};

// Picks the first transition whose conditions hold, else the last one without conditions; with neither
// it rests and chooses again at every later offer.
class ChoiceState final : public StateInternal, public IChoiceState
{
public:
    ChoiceState(std::string name, const StateFactory& factory);
    void OnEnter(Engine::Callback<void()> action) override { AddEnterAction(std::move(action)); }
    void OnExit(Engine::Callback<void()> action) override { AddExitAction(std::move(action)); }
    ITransitionCondition& Transition() override;
    void Enter() override { RunEnterActions(); }
    void Exit() override { RunExitActions(); }

protected:
    Internal::Transition* OnTrigger(const IStatechartEvent* event) override;

private:
    std::vector<std::unique_ptr<Internal::Transition>> _transitions;
};

// The end of a chart, or the mark that a region is done. It never moves on.
class FinalState final : public StateInternal, public IFinalState
{
public:
    FinalState(std::string name, const StateFactory& factory);
    void OnEnter(Engine::Callback<void()> action) override { AddEnterAction(std::move(action)); }
    void Enter() override { RunEnterActions(); }

protected:
    Internal::Transition* OnTrigger(const IStatechartEvent*) override { return nullptr; }
};

// Inside a region: takes the whole nest or split state out to its transition's target, a state of the
// enclosing level. The owning split acts on it; the state itself never moves.
class LeaveState final : public StateInternal, public ILeaveState
{
public:
    LeaveState(std::string name, const StateFactory& factory);
    void OnEnter(Engine::Callback<void()> action) override { AddEnterAction(std::move(action)); }
    ITransition& Transition() override { return _transition.Declare(Name()); }
    void Enter() override { RunEnterActions(); }
    Internal::Transition* LeaveTransition() const { return _transition.Get(); }

protected:
    Internal::Transition* OnTrigger(const IStatechartEvent*) override { return nullptr; }

private:
    SingleTransition _transition;
};

} // namespace Tavrik::StatechartMachine::Internal
