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
    ActiveComputations().push_back(&computation);
}

void ComputedTracker::EndTracking()
{
    auto& stack = ActiveComputations();
    if (!stack.empty())
        stack.pop_back();
}

void ComputedTracker::OnRead(const IComputedDependency& dependency)
{
    auto& stack = ActiveComputations();
    if (!stack.empty())
        stack.back()->AddDependency(dependency);
}

} // namespace Tavrik::DataExtensions
