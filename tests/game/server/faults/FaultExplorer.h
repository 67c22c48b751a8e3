#pragma once

#include "game/server/faults/FaultSchedule.h"

#include <string>
#include <string_view>
#include <vector>

namespace Testing::Faults {

class FaultServer;

// Plays a call under seeded schedules of faults through the real services and the real local server:
// the tap and what the schedule does around it, the player's retry, the next start and its lobby
// entry, then, with the faults gone, the starts and taps a player makes until the claim is paid. After
// it every claim is paid once, nothing is still pending, and what was saved meanwhile (a battle's gold
// and experience, gems spent) is all there, on the device and in the server's copy read by the next
// start; an account the player switched to mid-call was paid nothing.
class FaultExplorer
{
public:
    // What went wrong in one schedule, a sentence each; empty when nothing.
    static std::vector<std::string> Play(const FaultSchedule& schedule, FaultServer& server);

    // Plays seeds 1 to `count` of the call, or only the seed that QUELLMARK_FAULT_SEED names for it,
    // and fails the test with each failing schedule in words.
    static void Explore(std::string_view call, int count);
};

} // namespace Testing::Faults
