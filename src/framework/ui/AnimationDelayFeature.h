#pragma once

#include "engine/async/CompletionSource.h"
#include "framework/ui/PresenterFeatureBase.h"

#include <optional>
#include <string>

namespace Engine {
class Animator;
}

namespace Tavrik::UiService {

// Plays an intro clip when its presenter opens and an outro clip when it closes, and holds the open or
// the close for the clip's length of scaled game time, whether or not the clip plays to its end. Clips
// are named as the animator names them; an unset clip makes no transition. Without an animator of its
// own it takes the one on its object when the presenter is initialised.
class AnimationDelayFeature : public PresenterFeatureBase, public ITransitionFeature
{
public:
    AnimationDelayFeature() = default;
    AnimationDelayFeature(const AnimationDelayFeature& other);

    const Engine::Handle<Engine::Animator>& AnimationComponent() const { return _animation; }
    const std::string& IntroAnimationClip() const { return _introAnimationClip; }
    const std::string& OutroAnimationClip() const { return _outroAnimationClip; }
    void SetAnimationComponent(Engine::Handle<Engine::Animator> animation) { _animation = std::move(animation); }
    void SetIntroAnimationClip(std::string clipName) { _introAnimationClip = std::move(clipName); }
    void SetOutroAnimationClip(std::string clipName) { _outroAnimationClip = std::move(clipName); }

    // The clip's length as the animator has it; 0 without a clip, or with one the animator lacks.
    float OpenDelayInSeconds() const;
    float CloseDelayInSeconds() const;

    Engine::Task<> OpenTransitionTask() const final;
    Engine::Task<> CloseTransitionTask() const final;

    void OnPresenterInitialized(UiPresenter<void>& presenter) override;
    void OnPresenterOpened() override;
    void OnPresenterClosing() override;

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

    virtual void OnOpenStarted();
    virtual void OnOpenedCompleted() {}
    virtual void OnCloseStarted();
    virtual void OnClosedCompleted() {}

private:
    Engine::Task<> OpenWithAnimationAsync();
    Engine::Task<> CloseWithAnimationAsync();
    float LengthOf(const std::string& clipName) const;
    // Plays the animator's state of that clip; nothing when there is no animator or no such state.
    void PlayClip(const std::string& clipName);

    Engine::Handle<Engine::Animator> _animation;
    std::string _introAnimationClip;
    std::string _outroAnimationClip;
    std::optional<Engine::CompletionSource<>> _openTransitionCompletion;
    std::optional<Engine::CompletionSource<>> _closeTransitionCompletion;
};

} // namespace Tavrik::UiService
