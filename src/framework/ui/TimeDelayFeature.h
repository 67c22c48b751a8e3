#pragma once

#include "engine/async/CompletionSource.h"
#include "framework/ui/PresenterFeatureBase.h"

#include <optional>

namespace Tavrik::UiService {

// Holds a presenter's open and close for a fixed time of scaled game time, which stands still while
// the game is paused. A delay of 0 makes no transition; unless whoever adds the feature to a screen
// object sets them, the open waits 0.5 s and the close 0.3 s.
class TimeDelayFeature : public PresenterFeatureBase, public ITransitionFeature
{
public:
    TimeDelayFeature() = default;
    TimeDelayFeature(const TimeDelayFeature& other);

    float OpenDelayInSeconds() const { return _openDelayInSeconds; }
    float CloseDelayInSeconds() const { return _closeDelayInSeconds; }
    void SetOpenDelayInSeconds(float seconds) { _openDelayInSeconds = seconds; }
    void SetCloseDelayInSeconds(float seconds) { _closeDelayInSeconds = seconds; }

    Engine::Task<> OpenTransitionTask() const final;
    Engine::Task<> CloseTransitionTask() const final;

    void OnPresenterOpened() override;
    void OnPresenterClosing() override;

protected:
    virtual void OnOpenStarted() {}
    virtual void OnOpenedCompleted() {}
    virtual void OnCloseStarted() {}
    virtual void OnClosedCompleted() {}

private:
    Engine::Task<> OpenWithDelayAsync();
    Engine::Task<> CloseWithDelayAsync();

    float _openDelayInSeconds = 0.5f;
    float _closeDelayInSeconds = 0.3f;
    std::optional<Engine::CompletionSource<>> _openTransitionCompletion;
    std::optional<Engine::CompletionSource<>> _closeTransitionCompletion;
};

} // namespace Tavrik::UiService
