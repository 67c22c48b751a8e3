#pragma once

#include "framework/services/TypeKey.h"

namespace Tavrik::StatechartMachine {
class IStatechartEvent;
}

namespace Quellmark::Contracts {

// The game flow as the screens and the side modes drive it: the lobby's battle button, the result
// screen's way back, the pause settings' surrender.
class IGameStatechart
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGameStatechart> Declared{"Quellmark.States", "IGameStatechart"};

    virtual ~IGameStatechart() = default;

    // Listens to the battle and starts the flow.
    virtual void Run() = 0;
    // Stops taking events; the battle's messages are still heard.
    virtual void Pause() = 0;
    // Stops listening and goes back to the start, running no exit step.
    virtual void Reset() = 0;
    // Offers an event to the flow; dropped unless it runs.
    virtual void Trigger(const Tavrik::StatechartMachine::IStatechartEvent& event) = 0;
    // Ends the battle as lost.
    virtual void TriggerDefeat() = 0;
    // Ends the battle as cleared.
    virtual void TriggerStageClear() = 0;
};

} // namespace Quellmark::Contracts
