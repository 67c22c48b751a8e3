#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/data/ObservableField.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Ui {
class Button;
} // namespace Engine::Ui

namespace Tavrik::UiService {

// What a screen or a part of one binds for a while, undone by one End(), newest first. It is the one
// way the UI binds: a presenter's helpers (UiPresenter::Bind and the rest) bind into the scope of its
// open or of its life, and a part that another screen starts and stops (a tab, the lobby's HUD, a track
// inside a tab) holds one as a member and ends it in its Cleanup:
//
//     void MainTabPresenter::Initialize()
//     {
//         _bindings.Bind(View().BattleButton(), {this, &MainTabPresenter::OnBattleClicked});
//         _bindings.Subscribe<SelectedStageChangedMessage>(_broker, {this, &MainTabPresenter::OnStageChanged});
//     }
//     void MainTabPresenter::Cleanup() { _bindings.End(); }
//
// A copy starts empty (a cloned part has bound nothing yet). What is still bound when the owner goes is
// left: each callback is owned by the owner, so the button, broker, field or tick skips and drops it.
class PresenterBindings final
{
public:
    PresenterBindings() = default;
    PresenterBindings(const PresenterBindings&) {}
    PresenterBindings& operator=(const PresenterBindings&) { return *this; }

    // A button's click; a button that is gone is skipped, now and at the end.
    void Bind(const Engine::Handle<Engine::Ui::Button>& button, Engine::Callback<void()> onClick);

    // A message of the broker, the handler's owner being the subscriber; a broker that is gone by the
    // end has nothing left to undo.
    template <Services::Message T>
    void Subscribe(const std::shared_ptr<Services::IMessageBrokerService>& broker,
                   Engine::Callback<void(const T&)> handler)
    {
        if (!broker)
            return;
        auto owner = handler.Owner();
        broker->template Subscribe<T>(std::move(handler));
        Add([weak = std::weak_ptr(broker), owner = std::move(owner)] {
            if (auto held = weak.lock())
                held->template Unsubscribe<T>(owner);
        });
    }

    // An observable field, heard from now on (and at once, with InvokeObserve); its model outlives the
    // end: the owner holds the models it observes.
    template <typename T>
    void Observe(DataExtensions::IObservableFieldReader<T>& field,
                 typename DataExtensions::IObservableFieldReader<T>::Observer observer)
    {
        field.Observe(observer);
        Add([&field, observer = std::move(observer)] { field.StopObserving(observer); });
    }
    template <typename T>
    void InvokeObserve(DataExtensions::IObservableFieldReader<T>& field,
                       typename DataExtensions::IObservableFieldReader<T>::Observer observer)
    {
        field.InvokeObserve(observer);
        Add([&field, observer = std::move(observer)] { field.StopObserving(observer); });
    }

    // An event that a component raises (a list of callbacks), such as a view's or a cell's click; a
    // component that is gone is skipped, now and at the end.
    template <typename TSource, typename... Args>
    void Listen(const Engine::Handle<TSource>& source, Engine::CallbackList<void(Args...)>& (TSource::*event)(),
                std::type_identity_t<Engine::Callback<void(Args...)>> listener)
    {
        auto* held = source.TryGet();
        if (!held)
            return;
        (held->*event)().Add(listener);
        Add([source, event, listener = std::move(listener)] {
            if (auto* still = source.TryGet())
                (still->*event)().Remove(listener);
        });
    }

    // A call every frame, or once every `interval` seconds, on the game clock or on real time.
    void OnUpdate(const std::shared_ptr<Services::ITickService>& tick, Services::ITickService::Action action,
                  float interval = 0.0f, bool realTime = false);

    // Anything else that the end must undo.
    void Add(std::function<void()> unbind) { _unbind.push_back(std::move(unbind)); }

    // Undoes every binding, newest first; an undo step may not bind again.
    void End()
    {
        auto steps = std::move(_unbind);
        _unbind.clear();
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            (*it)();
    }

    bool IsEmpty() const { return _unbind.empty(); }

private:
    std::vector<std::function<void()>> _unbind;
};

} // namespace Tavrik::UiService
