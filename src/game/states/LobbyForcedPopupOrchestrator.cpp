/*
 * Gives the rules their turn in ascending Priority and stops early when the lobby goes inactive or
 * an exclusive rule shows its popup. Before each rule a pass asks both predicates; when blocked,
 * it either ends or hands over to the frame-by-frame wait. Sorting is put off until a pass starts,
 * and Register marks the order stale.
 */
#include "game/states/LobbyForcedPopupOrchestrator.h"

#include "engine/async/Waits.h"

#include <algorithm>

namespace Quellmark::States {

void LobbyForcedPopupOrchestrator::Register(ForcedPopupRule rule)
{
    _rules.push_back(std::move(rule));
    _sorted = false;
}

Engine::Task<> LobbyForcedPopupOrchestrator::RunAsync(Predicate isStillActive, Predicate isBlocked,
                                                      bool waitForForeignPopups)
{
    if (!_sorted)
    {
        // The priorities all differ, so the order is fixed.
        std::sort(_rules.begin(), _rules.end(), [](const auto& a, const auto& b) { return a.Priority < b.Priority; });
        _sorted = true;
    }
    bool anyShown = false;
    // A rule may register nothing, but a popup's callbacks may reach here: walk a copy.
    const auto rules = _rules;
    for (const auto& rule : rules)
    {
        // An empty isStillActive counts as active, and an empty isBlocked as not blocked.
        if (isStillActive && !isStillActive())
            co_return;
        if (isBlocked && isBlocked())
        {
            if (!anyShown && !waitForForeignPopups)
                co_return;
            if (!co_await WaitUntilUnblockedAsync(isStillActive, isBlocked))
                co_return;
        }
        if (co_await rule.TryShowAsync())
        {
            if (rule.Exclusive)
                co_return;
            anyShown = true;
        }
    }
}

Engine::Task<bool> LobbyForcedPopupOrchestrator::WaitUntilUnblockedAsync(Predicate isStillActive, Predicate isBlocked)
{
    if (!isBlocked)
        co_return true;
    while (isBlocked() && (!isStillActive || isStillActive()))
        co_await Engine::NextFrame();
    // The loop also ends when the lobby goes inactive, so both conditions are asked again before
    // answering true.
    if (isBlocked())
        co_return false;
    co_return !isStillActive || isStillActive();
}

} // namespace Quellmark::States
