#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"

namespace Tavrik::UiService {

// A component on a presenter's own object that takes part in the presenter's lifecycle: the presenter
// finds its features when it is initialised and tells them of every open and close, in the object's
// component order.
class PresenterFeatureBase : public Engine::Component
{
public:
    // The presenter that initialised this feature; empty until then.
    const Engine::Handle<UiPresenter<void>>& Presenter() const { return _presenter; }

    // An override calls this first, so that Presenter is always set.
    virtual void OnPresenterInitialized(UiPresenter<void>& presenter);
    virtual void OnPresenterOpening() {}
    virtual void OnPresenterOpened() {}
    virtual void OnPresenterClosing() {}
    virtual void OnPresenterClosed() {}

protected:
    PresenterFeatureBase() = default;
    PresenterFeatureBase(const PresenterFeatureBase& other)
        : Component(other)
    {}

private:
    Engine::Handle<UiPresenter<void>> _presenter;
};

// A feature that runs an open or close transition. The presenter waits for both of the transition tasks
// that it finds pending; a task that has already succeeded means there is nothing to wait for.
class ITransitionFeature
{
public:
    virtual ~ITransitionFeature() = default;
    virtual Engine::Task<> OpenTransitionTask() const = 0;
    virtual Engine::Task<> CloseTransitionTask() const = 0;
};

// A task that has already succeeded.
Engine::Task<> CompletedTask();

} // namespace Tavrik::UiService
