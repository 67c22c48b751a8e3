/*
 * Steps the current state until one returns no next state, so a single move can cross several
 * states.
 */
#include "framework/statechart/Internal/ChartCore.h"

#include "framework/statechart/Internal/StateFactory.h"
#include "framework/statechart/Internal/StateInternal.h"
#include "framework/statechart/Internal/States.h"

namespace Tavrik::StatechartMachine::Internal {

ChartCore::ChartCore() = default;
ChartCore::~ChartCore() = default;

// Must run before MoveNext or Reset, which dereference the state and the factory set here.
void ChartCore::Install(std::unique_ptr<StateFactory> factory)
{
    _stateFactory = std::move(factory);
    _currentState = _stateFactory->InitialState().get();
}

void ChartCore::MoveNext(const IStatechartEvent* event)
{
    // Needs the chart to be owned by a shared_ptr; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    auto pin = shared_from_this();
    while (true)
    {
        // An action inside this step may move the chart itself; this step's result still wins.
        StateInternal* next = _currentState->Trigger(event);
        if (!next)
            return;
        _currentState = next;
        event = nullptr;
    }
}

void ChartCore::Reset()
{
    ++_resetCount;
    _currentState = _stateFactory->InitialState().get();
}

} // namespace Tavrik::StatechartMachine::Internal
