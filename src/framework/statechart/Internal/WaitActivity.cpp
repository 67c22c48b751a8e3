/*
 * Models waiting as a tree of activities, where one counts as done once its own flag is set and
 * its sub-activities are done. The callback runs from whichever completion closes the set last,
 * the activity's own or a child's reported through ProcessComplete.
 */
#include "framework/statechart/Internal/WaitActivity.h"

#include "framework/statechart/Internal/Counters.h"

namespace Tavrik::StatechartMachine::Internal {

WaitActivity::WaitActivity(Engine::Callback<void(std::uint32_t)> onComplete)
    : _id(Counters::NextActivityId())
    , _onComplete(std::move(onComplete))
{}

bool WaitActivity::Complete()
{
    auto pin = shared_from_this();
    if (_completed && AreInnerCompleted())
        return true;
    // Set before the children are checked, so a child that finishes later finds it in
    // ProcessComplete. With two open children this call returns false, the first child changes
    // nothing and the second runs the callback.
    _completed = true;
    if (!AreInnerCompleted())
        return false;
    InvokeCompleted();
    return true;
}

std::shared_ptr<IWaitActivity> WaitActivity::Split()
{
    auto inner = std::make_shared<WaitActivity>(Engine::Callback<void(std::uint32_t)>(
        Engine::OwnerRef(this), [this](std::uint32_t id) { ProcessComplete(id); }));
    _innerActivities.push_back(inner);
    return inner;
}

void WaitActivity::ForceComplete()
{
    auto pin = shared_from_this();
    _completed = true;
    auto inner = std::move(_innerActivities);
    // With the children detached, this activity already counts as completed while they are being
    // forced.
    _innerActivities.clear();
    for (auto& activity : inner)
        activity->ForceComplete();
}

void WaitActivity::ProcessComplete(std::uint32_t)
{
    if (_completed && AreInnerCompleted())
        InvokeCompleted();
}

void WaitActivity::InvokeCompleted()
{
    auto pin = shared_from_this();
    _innerActivities.clear();
    if (_onComplete)
    {
        auto onComplete = _onComplete;
        onComplete(_id);
    }
}

bool WaitActivity::AreInnerCompleted() const
{
    for (const auto& activity : _innerActivities)
    {
        if (!activity->IsCompleted())
            return false;
    }
    return true;
}

} // namespace Tavrik::StatechartMachine::Internal
