#pragma once

#include "backend/faults/FaultyMemory.h"
#include "backend/faults/PayingCalls.h"

#include <cstddef>
#include <string>

namespace Testing::ServerFaults {

enum class ScheduleKind
{
    KillAtStep,
    KillAtAnswer,
    TwoAtOnce,
    LateAnswer,
    StoreRefuses,
    RefusedThenKilled,
    DescriptorsOut,
    OtherAccount,
    AnotherId,
    RefusedThenRepeated,
    MemoryShort,
    KilledThenLoaded,
    KilledThenPushedAgain,
    HeldWhileLoaded,
};

struct Schedule
{
    ScheduleKind Kind;
    int Step = 0;
    // For MemoryShort: whose allocation is refused; Step counts that arena's allocations. Lasting, every
    // one from it on is refused until the retry.
    MemoryArena Arena = MemoryArena::Server;
    bool Lasting = false;
};

// The schedule as QUELLMARK_SERVER_FAULT names it, with what it does; `trace` names the steps.
std::string Describe(const PayingCall& call, std::size_t number, const Schedule& schedule, const std::string& trace);

} // namespace Testing::ServerFaults
