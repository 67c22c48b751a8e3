/*
 * Each kind of Id is counted on its own by pre-increment, so event 1 and state 1 can both exist;
 * compare Ids only within one kind.
 */
#include "framework/statechart/Internal/Counters.h"

namespace Tavrik::StatechartMachine::Internal {

namespace {
std::uint32_t eventCounter = 0;
std::uint32_t stateCounter = 0;
std::uint32_t activityCounter = 0;
} // namespace

std::uint32_t Counters::NextEventId()
{
    return ++eventCounter;
}

std::uint32_t Counters::NextStateId()
{
    return ++stateCounter;
}

std::uint32_t Counters::NextActivityId()
{
    return ++activityCounter;
}

} // namespace Tavrik::StatechartMachine::Internal
