#pragma once

#include "engine/async/Task.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quellmark::States {

// One popup the lobby may push at the player: its place in the order, whether it ends the pass when it
// shows, and its test, which opens the popup when its conditions hold and answers whether it did.
struct ForcedPopupRule
{
    std::int32_t Priority = 0;
    bool Exclusive = false;
    std::string Label;
    std::function<Engine::Task<bool>()> TryShowAsync;
};

// Walks the rules in priority order, one popup at a time and never one over another popup.
class LobbyForcedPopupOrchestrator final
{
public:
    using Predicate = std::function<bool()>;

    void Register(ForcedPopupRule rule);
    // One pass. Blocked by a popup before anything was shown, the first pass of a lobby visit ends;
    // a rerun, or a pass that has shown one already, waits until the popup is gone.
    Engine::Task<> RunAsync(Predicate isStillActive, Predicate isBlocked, bool waitForForeignPopups);
    // Waits a frame at a time while blocked and still active; true when unblocked and still active.
    static Engine::Task<bool> WaitUntilUnblockedAsync(Predicate isStillActive, Predicate isBlocked);

    const std::vector<ForcedPopupRule>& Rules() const { return _rules; }

private:
    std::vector<ForcedPopupRule> _rules;
    bool _sorted = false;
};

} // namespace Quellmark::States
