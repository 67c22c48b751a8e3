#pragma once

#include "framework/statechart/IState.h"

namespace Tavrik::StatechartMachine {

// A running hierarchical statechart. It moves only when it is triggered or when a wait that one of its
// states started completes.
class IStatechart : public IStateMachineDebug
{
public:
    // Offers the event to the current state, once; dropped (never queued) while the chart is not running.
    virtual void Trigger(const IStatechartEvent& event) = 0;
    // Starts or resumes the chart and moves it at once, with no event.
    virtual void Run() = 0;
    // Stops taking triggers; completions of waits still move the chart.
    virtual void Pause() = 0;
    // Goes back to the initial state without running any exit action.
    virtual void Reset() = 0;
};

} // namespace Tavrik::StatechartMachine
