#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Error.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/ViewPresenter.h"

#include <optional>

namespace Quellmark::Ui {

// The presenter of a popup that shows itself for a set time, then closes and unloads itself. Opening
// plays the view's `PlayLifecycle(seconds, token)`, or `PlayLifecycle(seconds)` for a view whose motion
// runs out by itself; closing early cancels the routine, and a cancelled routine closes nothing.
// Derived presenters hand the data to the view in `Show`.
template <typename TData, typename TView>
class TimedPopupPresenter : public Tavrik::UiService::ViewPresenter<TView, TData>
{
protected:
    explicit TimedPopupPresenter(float displayDuration)
        : _displayDuration(displayDuration)
    {}

    virtual void Show(TView& view, const TData& data) = 0;

    void OnSetData() override
    {
        const auto data = this->Data();
        Show(this->View(), data);
    }

    void OnOpened() override
    {
        _routine.emplace();
        DisplayAsync(_routine->Token());
    }

    void OnClosed() override
    {
        if (_routine)
            _routine->Cancel();
        _routine.reset();
    }

private:
    Engine::Task<> DisplayAsync(Engine::CancellationToken token)
    {
        auto& view = this->View();
        if constexpr (requires(TView& v, Engine::CancellationToken t) { v.PlayLifecycle(0.0f, t); })
        {
            try
            {
                co_await view.PlayLifecycle(_displayDuration, token);
            }
            catch (const Engine::CancelledError&)
            {
                co_return;
            }
        }
        else
            co_await view.PlayLifecycle(_displayDuration);
        if (!token.IsCancellationRequested() && this->IsOpen())
            this->Close(true);
    }

    float _displayDuration;
    std::optional<Engine::CancellationSource> _routine;
};

} // namespace Quellmark::Ui
