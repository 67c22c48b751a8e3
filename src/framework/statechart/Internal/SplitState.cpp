/*
 * Runs the regions of a nest or split state from declaration to leaving. Split builds one nested
 * factory for each region, Enter puts the regions at their initial states, and later offers reach
 * OnTrigger, which looks at the state's own events first and hands the rest to the regions. The
 * returned transition is carried out by the base class, whose move calls Exit when it goes to
 * another state. _isPaused links one offer to the next: it stays set while a task-wait holds the
 * state back.
 */
#include "framework/statechart/Internal/SplitState.h"

#include "engine/core/Error.h"
#include "framework/statechart/Internal/StateFactory.h"
#include "framework/statechart/Internal/States.h"
#include "framework/statechart/Internal/WaitStates.h"

namespace Tavrik::StatechartMachine::Internal {

SplitState::SplitState(std::string name, StateFactory& factory)
    : SplitState(std::move(name), factory, StateKind::Split)
{}

SplitState::SplitState(std::string name, StateFactory& factory, StateKind kind)
    : StateInternal(std::move(name), factory, kind)
    , _stateFactory(&factory)
{}

NestState::NestState(std::string name, StateFactory& factory)
    : SplitState(std::move(name), factory, StateKind::Nest)
{}

ITransition& SplitState::Nest(NestedStateData region)
{
    std::vector<NestedStateData> regions;
    regions.push_back(std::move(region));
    return Split(std::move(regions));
}

ITransition& SplitState::Split(std::vector<NestedStateData> regions)
{
    if (_transition)
        throw Engine::InvalidOperationError("State " + Name() + " is nesting multiple times");
    for (auto& region : regions)
    {
        // A region sits one layer below this state: a split at layer 0 gets regions at layer 1,
        // and a nest inside one of them gets its region at layer 2.
        auto factory = std::make_unique<StateFactory>(_stateFactory->RegionLayer() + 1, _stateFactory->Data());
        if (region.Setup)
            region.Setup(*factory);
        // Must follow Setup: only then does the list hold the region's states, with those that
        // deeper nests have passed up to this factory.
        _stateFactory->Add(factory->States());
        InnerStateData inner;
        // Read before the factory is moved away. A region without an initial state gives null here
        // and stays without a current state, which keeps the completion transition from being
        // taken.
        inner.InitialState = factory->InitialState().get();
        inner.NestedFactory = std::move(factory);
        inner.ExecuteExit = region.ExecuteExit;
        inner.ExecuteFinal = region.ExecuteFinal;
        _innerStatesData.push_back(std::move(inner));
    }
    _transition = std::make_unique<Internal::Transition>();
    return *_transition;
}

// The initial states are only made current, not entered; they move at the next offer. They are set
// before the enter actions run, so an action that throws still leaves the regions ready.
void SplitState::Enter()
{
    _isPaused = false;
    for (auto& region : _innerStatesData)
        region.CurrenState = region.InitialState;
    RunEnterActions();
}

void SplitState::Exit()
{
    _isPaused = false;
    // Regions go first, so inner exit actions run before this state's own.
    for (std::size_t i = 0; i < _innerStatesData.size(); ++i)
    {
        auto& region = _innerStatesData[i];
        StateInternal* current = region.CurrenState;
        if (region.ExecuteExit && current)
            current->Exit();
        // A region cut short still gets its final state's enter actions when ExecuteFinal is set.
        // One already at Final ran them on arrival and must not run them twice; one at Leave goes
        // without them.
        const bool resting = current && (current->Kind() == StateKind::Final || current->Kind() == StateKind::Leave);
        if (region.ExecuteFinal && !resting)
        {
            if (auto final = region.NestedFactory->FinalState())
                final->Enter();
        }
    }
    RunExitActions();
}

Internal::Transition* SplitState::OnTrigger(const IStatechartEvent* event)
{
    bool unpausing = false;
    if (_isPaused)
    {
        // While held, offers are turned away until no task-wait is running; the offer that finds
        // them done goes on as the unpausing one.
        if (!IsAllCompleted())
            return nullptr;
        unpausing = true;
    }
    _isPaused = false;
    if (auto* own = _events.Find(event))
    {
        if (unpausing)
            return own;
        return DelayForceComplete(event) ? nullptr : own;
    }
    return ProcessInnerStates(event, unpausing);
}

Internal::Transition* SplitState::ProcessInnerStates(const IStatechartEvent* event, bool unpausing)
{
    // Starts from the completion transition and drops it at a region that is not done: Final and
    // Final give the transition, Final and Simple give null.
    Internal::Transition* result = _transition.get();
    LeaveState* leave = nullptr;
    for (std::size_t i = 0; i < _innerStatesData.size(); ++i)
    {
        if (!unpausing && _innerStatesData[i].CurrenState)
        {
            // A move inside the region may move the chart itself; this region's result is stored last.
            StateInternal* next = _innerStatesData[i].CurrenState->Trigger(event);
            // Only the first offer carries the event. After a move the new state is offered none,
            // so pass-through states run on until one rests and Trigger returns null.
            while (next)
            {
                _innerStatesData[i].CurrenState = next;
                next = next->Trigger(nullptr);
            }
        }
        StateInternal* current = _innerStatesData[i].CurrenState;
        if (current && current->Kind() == StateKind::Leave)
            leave = static_cast<LeaveState*>(current);
        else if (!current || current->Kind() != StateKind::Final)
            result = nullptr;
    }
    // A leave outranks completion and regions still at work; if several regions reached one, the
    // last in order wins.
    if (leave)
    {
        if (unpausing)
            return leave->LeaveTransition();
        return DelayForceComplete(nullptr) ? nullptr : leave->LeaveTransition();
    }
    return result;
}

bool SplitState::DelayForceComplete(const IStatechartEvent* event)
{
    _isPaused = false;
    for (std::size_t i = 0; i < _innerStatesData.size(); ++i)
    {
        StateInternal* current = _innerStatesData[i].CurrenState;
        if (!current)
            continue;
        switch (current->Kind())
        {
        case StateKind::Wait: static_cast<WaitState*>(current)->ForceCompleteActivity(); break;
        case StateKind::TaskWait:
            if (auto* taskWait = static_cast<TaskWaitState*>(current); !taskWait->Completed)
            {
                _isPaused = true;
                taskWait->EnqueuEvent(event);
            }
            break;
        case StateKind::Nest:
        case StateKind::Split:
            // Without this check a nested state that is free to go would overwrite a pause already
            // found with false.
            if (!_isPaused)
                _isPaused = static_cast<SplitState*>(current)->DelayForceComplete(event);
            break;
        default: break;
        }
    }
    return _isPaused;
}

// Completed means that no task-wait is running at any depth, not that the regions are at Final: a
// region at a simple state, or with no current state, counts as completed.
bool SplitState::IsAllCompleted() const
{
    for (const auto& region : _innerStatesData)
    {
        const StateInternal* current = region.CurrenState;
        if (!current)
            continue;
        if (current->Kind() == StateKind::TaskWait && !static_cast<const TaskWaitState*>(current)->Completed)
            return false;
        if ((current->Kind() == StateKind::Nest || current->Kind() == StateKind::Split) &&
            !static_cast<const SplitState*>(current)->IsAllCompleted())
            return false;
    }
    return true;
}

} // namespace Tavrik::StatechartMachine::Internal
