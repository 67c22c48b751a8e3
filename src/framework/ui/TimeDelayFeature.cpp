#include "framework/ui/TimeDelayFeature.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UiPresenter.h"

namespace Tavrik::UiService {

TimeDelayFeature::TimeDelayFeature(const TimeDelayFeature& other)
    : PresenterFeatureBase(other)
    , _openDelayInSeconds(other._openDelayInSeconds)
    , _closeDelayInSeconds(other._closeDelayInSeconds)
{}

Engine::Task<> TimeDelayFeature::OpenTransitionTask() const
{
    return _openTransitionCompletion ? _openTransitionCompletion->Task() : CompletedTask();
}

Engine::Task<> TimeDelayFeature::CloseTransitionTask() const
{
    return _closeTransitionCompletion ? _closeTransitionCompletion->Task() : CompletedTask();
}

void TimeDelayFeature::OnPresenterOpened()
{
    if (_openDelayInSeconds > 0)
        (void)OpenWithDelayAsync();
}

void TimeDelayFeature::OnPresenterClosing()
{
    const auto& presenter = Presenter();
    if (_closeDelayInSeconds > 0 && presenter && !presenter->Owner().IsDoomed())
        (void)CloseWithDelayAsync();
}

// Each wait completes its own source: an open begun again meanwhile has a source of its own, which its
// own wait completes.
Engine::Task<> TimeDelayFeature::OpenWithDelayAsync()
{
    Engine::CompletionSource<> completion;
    _openTransitionCompletion = completion;
    OnOpenStarted();
    co_await Engine::Delay(_openDelayInSeconds);
    if (IsAlive())
        OnOpenedCompleted();
    completion.TrySetResult();
}

Engine::Task<> TimeDelayFeature::CloseWithDelayAsync()
{
    Engine::CompletionSource<> completion;
    _closeTransitionCompletion = completion;
    OnCloseStarted();
    co_await Engine::Delay(_closeDelayInSeconds);
    if (IsAlive())
        OnClosedCompleted();
    completion.TrySetResult();
}

} // namespace Tavrik::UiService
