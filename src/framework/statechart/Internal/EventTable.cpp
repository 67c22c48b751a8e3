/*
 * Keeps at most one transition for each event Id and looks events up by that Id alone; the name
 * serves only the error text.
 */
#include "framework/statechart/Internal/EventTable.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

namespace Tavrik::StatechartMachine::Internal {

Transition& EventTable::Add(const IStatechartEvent& event)
{
    auto [at, added] = _events.try_emplace(event.Id());
    if (!added)
        throw Engine::DuplicateKeyError(
            fmt::format("An item with the same key has already been added. Key: {}", event.Name()));
    // try_emplace left an empty slot; the heap object put there keeps its address when the map
    // grows, so the returned reference stays usable.
    at->second = std::make_unique<Transition>();
    return *at->second;
}

Transition* EventTable::Find(const IStatechartEvent* event) const
{
    if (!event)
        return nullptr;
    auto at = _events.find(event->Id());
    return at == _events.end() ? nullptr : at->second.get();
}

} // namespace Tavrik::StatechartMachine::Internal
