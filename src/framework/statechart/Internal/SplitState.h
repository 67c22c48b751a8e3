#pragma once

#include "framework/statechart/Internal/EventTable.h"
#include "framework/statechart/Internal/StateInternal.h"
#include "framework/statechart/Internal/Transition.h"

#include <memory>
#include <vector>

namespace Tavrik::StatechartMachine::Internal {

// One region of a nest or split state.
struct InnerStateData final
{
    StateInternal* InitialState = nullptr;
    StateInternal* CurrenState = nullptr;
    std::unique_ptr<StateFactory> NestedFactory;
    bool ExecuteExit = true;
    bool ExecuteFinal = true;
};

// A state made of regions side by side, each a small chart of its own. Every offer runs every region;
// the state takes its completion transition once all rest in their final states, and a region that
// reaches a leave state takes the whole state out. While a region's task-wait runs, an own event or a
// leave holds the state until the task is done.
class SplitState : public StateInternal, public ISplitState, public INestState
{
public:
    SplitState(std::string name, StateFactory& factory);

    void OnEnter(Engine::Callback<void()> action) override { AddEnterAction(std::move(action)); }
    void OnExit(Engine::Callback<void()> action) override { AddExitAction(std::move(action)); }
    ITransition& Event(const IStatechartEvent& event) override { return _events.Add(event); }
    using ISplitState::Split;
    ITransition& Split(std::vector<NestedStateData> regions) override;
    ITransition& Nest(NestedStateData region) override;

    void Enter() override;
    void Exit() override;

    // Force-completes the regions' waits; true when a running task-wait holds the state, in which case
    // `event` is parked there.
    bool DelayForceComplete(const IStatechartEvent* event);
    bool IsAllCompleted() const;

protected:
    SplitState(std::string name, StateFactory& factory, StateKind kind);

    Internal::Transition* OnTrigger(const IStatechartEvent* event) override;

private:
    Internal::Transition* ProcessInnerStates(const IStatechartEvent* event, bool unpausing);

    StateFactory* _stateFactory;
    EventTable _events;
    std::vector<InnerStateData> _innerStatesData;
    bool _isPaused = false;
    std::unique_ptr<Internal::Transition> _transition;
};

// A split state with exactly one region.
class NestState final : public SplitState
{
public:
    NestState(std::string name, StateFactory& factory);
};

} // namespace Tavrik::StatechartMachine::Internal
