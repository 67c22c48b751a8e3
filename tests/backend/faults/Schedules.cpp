/*
 * Turns one fault schedule into the line a failing test prints: the environment setting that
 * replays it, then a phrase for what is done to the call. The phrase is chosen by the schedule's
 * kind, and storage steps in it are named from the trace recorded in the call's run without a
 * fault.
 */
#include "backend/faults/Schedules.h"

#include <fmt/format.h>

namespace Testing::ServerFaults {

std::string Describe(const PayingCall& call, std::size_t number, const Schedule& schedule, const std::string& trace)
{
    // The trace holds two characters a step, the operation and then the file, and steps count from
    // 1. With the trace "l-wwsw", step 2 reads characters 2 and 3, "ww", and becomes "step 2 (the
    // write of its log)".
    auto stepName = [&](int step) {
        // A step below 1 or past the trace's end is named by its number alone, so the indexing
        // below stays in range.
        if (step < 1 || static_cast<std::size_t>(2 * step) > trace.size())
            return fmt::format("step {}", step);
        const char kind = trace[static_cast<std::size_t>(2 * (step - 1))];
        const char file = trace[static_cast<std::size_t>(2 * (step - 1) + 1)];
        const char* what = kind == 'w'   ? "write"
                           : kind == 's' ? "sync"
                           : kind == 't' ? "truncation"
                           : kind == 'l' ? "taking of the writer's lock"
                                         : "release of the writer's lock";
        // Another file character adds no file to the phrase.
        const char* of = file == 'd' ? " of the database" : file == 'w' ? " of its log" : "";
        return fmt::format("step {} (the {}{})", step, what, of);
    };
    std::string what;
    switch (schedule.Kind)
    {
    case ScheduleKind::KillAtStep: what = "killed before " + stepName(schedule.Step); break;
    case ScheduleKind::KillAtAnswer: what = "killed as the answer reaches the client"; break;
    case ScheduleKind::TwoAtOnce: what = "sent again while the first is held before " + stepName(schedule.Step); break;
    case ScheduleKind::LateAnswer:
        what = "sent again while the first, whose answer is lost, is held before " + stepName(schedule.Step);
        break;
    case ScheduleKind::StoreRefuses:
        what = "the store refuses every write and sync from " + stepName(schedule.Step);
        break;
    case ScheduleKind::RefusedThenKilled:
        what = "the store refuses " + stepName(schedule.Step) + " and what follows, then the server is killed";
        break;
    case ScheduleKind::DescriptorsOut: what = "sent with no descriptor left"; break;
    case ScheduleKind::OtherAccount: what = "its id sent by another account"; break;
    case ScheduleKind::AnotherId: what = "its body sent again under another id"; break;
    case ScheduleKind::RefusedThenRepeated: what = "refused as not taken, then the refusal's id repeated"; break;
    case ScheduleKind::KilledThenLoaded:
        what = "killed before " + stepName(schedule.Step) + ", the next start's load, then the push arrives late";
        break;
    case ScheduleKind::KilledThenPushedAgain:
        what = "killed before " + stepName(schedule.Step) + ", a newer push of its tables, then the push arrives late";
        break;
    case ScheduleKind::HeldWhileLoaded:
        what = "the next start's load sent while the push is held before " + stepName(schedule.Step);
        break;
    // Step counts allocations of the arena here, so it must not be looked up in the storage trace.
    case ScheduleKind::MemoryShort:
        what = fmt::format("allocation {} of the {} {}", schedule.Step,
                           schedule.Arena == MemoryArena::Server ? "server's code" : "database",
                           schedule.Lasting ? "and every one after it refused until the retry" : "refused");
        break;
    }
    // OnlySchedule splits at the first colon, so the call's name must hold none. The number is the
    // place in the list that Schedules builds, so a replay needs the same
    // QUELLMARK_SERVER_FAULT_ALL setting.
    return fmt::format("QUELLMARK_SERVER_FAULT={}:{}: {}", call.Name, number, what);
}

} // namespace Testing::ServerFaults
