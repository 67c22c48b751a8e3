/*
 * Gives events their identity: the public constructor draws an id from the counter, while Of
 * reuses the id and name of an existing event, so both compare equal.
 */
#include "framework/statechart/StatechartEvent.h"

#include "framework/statechart/Internal/Counters.h"

namespace Tavrik::StatechartMachine {

StatechartEvent::StatechartEvent(std::string name)
    : _id(Internal::Counters::NextEventId())
    , _name(std::move(name))
{}

StatechartEvent::StatechartEvent(std::uint32_t id, std::string name)
    : _id(id)
    , _name(std::move(name))
{}

StatechartEvent StatechartEvent::Of(const IStatechartEvent& other)
{
    return StatechartEvent(other.Id(), other.Name());
}

} // namespace Tavrik::StatechartMachine
