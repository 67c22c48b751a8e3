/*
 * Keeps a stack of running computations for each thread and reports a read to the top one only. If
 * A reads B while B is computing from x, x is recorded for B and not for A.
 */
#include "framework/data/ComputedTracker.h"

#include <vector>

namespace Tavrik::DataExtensions {

namespace {

std::vector<const IComputedFieldInternal*>& ActiveComputations()
{
    thread_local std::vector<const IComputedFieldInternal*> activeComputations;
    return activeComputations;
}

} // namespace

void ComputedTracker::BeginTracking(const IComputedFieldInternal& computation)
{
    auto& stack = ActiveComputations();
    stack.push_back(&computation);
    // Mirrors the stack's depth so that IsTracking can answer from a plain integer; both must
    // change together.
    _running = static_cast<int>(stack.size());
}

void ComputedTracker::EndTracking()
{
    auto& stack = ActiveComputations();
    if (!stack.empty())
        stack.pop_back();
    _running = static_cast<int>(stack.size());
}

void ComputedTracker::OnRead(const IComputedDependency& dependency)
{
    auto& stack = ActiveComputations();
    if (!stack.empty())
        stack.back()->AddDependency(dependency);
}

} // namespace Tavrik::DataExtensions
