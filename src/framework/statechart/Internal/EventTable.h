#pragma once

#include "framework/statechart/Internal/Transition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Tavrik::StatechartMachine::Internal {

// The transitions of a state by event Id.
class EventTable final
{
public:
    // Fails for a second transition of one event.
    Transition& Add(const IStatechartEvent& event);
    // The event's transition, or none for no event or an event not in the table.
    Transition* Find(const IStatechartEvent* event) const;

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<Transition>> _events;
};

} // namespace Tavrik::StatechartMachine::Internal
