#pragma once

#include <cstdint>

namespace Tavrik::StatechartMachine::Internal {

// The process-wide identity counters of events, states and wait activities. They are never reset, so an
// Id is never handed out twice while the process runs (short of 2^32 instances); the first is 1.
struct Counters final
{
    static std::uint32_t NextEventId();
    static std::uint32_t NextStateId();
    static std::uint32_t NextActivityId();
};

} // namespace Tavrik::StatechartMachine::Internal
