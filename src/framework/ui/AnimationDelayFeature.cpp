/*
 * Turns animation clips into timed presenter transitions. Opening or closing starts a coroutine
 * that stores a completion source, plays the clip, waits for the clip's length, calls the
 * completed hook and then finishes the source. Other code waits through OpenTransitionTask and
 * CloseTransitionTask, which hand out the task of the latest source.
 */
#include "framework/ui/AnimationDelayFeature.h"

#include "engine/animation/Animator.h"
#include "engine/async/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UiPresenter.h"

namespace Tavrik::UiService {

// The completion sources are left out, so a copy does not share a transition that the original has
// in progress.
AnimationDelayFeature::AnimationDelayFeature(const AnimationDelayFeature& other)
    : PresenterFeatureBase(other)
    , _animation(other._animation)
    , _introAnimationClip(other._introAnimationClip)
    , _outroAnimationClip(other._outroAnimationClip)
{}

void AnimationDelayFeature::RemapReferences(const Engine::CloneMap& map)
{
    PresenterFeatureBase::RemapReferences(map);
    // Points a cloned feature at the animator that the clone map gives in place of the original's.
    _animation = map.Remap(_animation);
}

float AnimationDelayFeature::OpenDelayInSeconds() const
{
    return LengthOf(_introAnimationClip);
}

float AnimationDelayFeature::CloseDelayInSeconds() const
{
    return LengthOf(_outroAnimationClip);
}

float AnimationDelayFeature::LengthOf(const std::string& clipName) const
{
    if (clipName.empty() || !_animation)
        return 0;
    return _animation->ClipLength(clipName).value_or(0.0f);
}

Engine::Task<> AnimationDelayFeature::OpenTransitionTask() const
{
    // Before any opening transition has begun there is no source, so a waiter gets a finished task
    // and goes straight on.
    return _openTransitionCompletion ? _openTransitionCompletion->Task() : CompletedTask();
}

Engine::Task<> AnimationDelayFeature::CloseTransitionTask() const
{
    return _closeTransitionCompletion ? _closeTransitionCompletion->Task() : CompletedTask();
}

void AnimationDelayFeature::OnPresenterInitialized(UiPresenter<void>& presenter)
{
    PresenterFeatureBase::OnPresenterInitialized(presenter);
    // An animator set beforehand is kept; the object's own is only a fallback.
    if (!_animation)
        _animation = Owner().GetComponent<Engine::Animator>();
}

void AnimationDelayFeature::OnPresenterOpened()
{
    if (!_introAnimationClip.empty())
        (void)OpenWithAnimationAsync();
}

void AnimationDelayFeature::OnPresenterClosing()
{
    const auto& presenter = Presenter();
    // A presenter that is already being destroyed gets no outro.
    if (!_outroAnimationClip.empty() && presenter && !presenter->Owner().IsDoomed())
        (void)CloseWithAnimationAsync();
}

void AnimationDelayFeature::OnOpenStarted()
{
    PlayClip(_introAnimationClip);
}

void AnimationDelayFeature::OnCloseStarted()
{
    PlayClip(_outroAnimationClip);
}

void AnimationDelayFeature::PlayClip(const std::string& clipName)
{
    if (clipName.empty() || !_animation)
        return;
    // The animator plays states, not clips, so the clip name is first resolved to the state that
    // uses it.
    if (const auto* state = _animation->StateOfClip(clipName))
        _animation->Play(*state);
}

// Each wait completes its own source, as the time delays do: an open begun again meanwhile has a
// source of its own, which its own wait completes.
Engine::Task<> AnimationDelayFeature::OpenWithAnimationAsync()
{
    Engine::CompletionSource<> completion;
    // Stored before the start hook runs, so a hook that asks for OpenTransitionTask gets this
    // transition and not an earlier one.
    _openTransitionCompletion = completion;
    OnOpenStarted();
    // The length is read after the hook, so a clip changed there decides the wait. A clip of 0.4
    // seconds holds the opening for 0.4, and one the animator lacks for 0.
    co_await Engine::Delay(OpenDelayInSeconds());
    if (IsAlive())
        OnOpenedCompleted();
    completion.TrySetResult();
}

Engine::Task<> AnimationDelayFeature::CloseWithAnimationAsync()
{
    Engine::CompletionSource<> completion;
    _closeTransitionCompletion = completion;
    OnCloseStarted();
    co_await Engine::Delay(CloseDelayInSeconds());
    if (IsAlive())
        OnClosedCompleted();
    // Completed even when the feature died during the wait and its hook was skipped, so nobody
    // waiting for the close is left hanging.
    completion.TrySetResult();
}

} // namespace Tavrik::UiService
