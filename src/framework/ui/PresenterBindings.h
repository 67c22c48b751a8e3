#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "framework/data/ObservableField.h"
#include "framework/services/IMessageBrokerService.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tavrik::UiService {

// What a part of a screen (a tab, the HUD, a track inside a tab) binds from its start to its stop,
// undone by one End(), newest first. The part holds one as a member and never unbinds by hand:
//
//     void MainTabPresenter::Initialize()
//     {
//         _bindings.Bind(_view->BattleButton(), {this, &MainTabPresenter::OnBattleClicked});
//         _bindings.Subscribe<SelectedStageChangedMessage>(_broker, {this, &MainTabPresenter::OnStageChanged});
//     }
//     void MainTabPresenter::Cleanup() { _bindings.End(); }
//
// A copy starts empty (a cloned part has bound nothing yet). What is still bound when the part goes is
// left: each callback is owned by the part, so the button, broker or field skips and drops it.
class PresenterBindings final
{
public:
    PresenterBindings() = default;
    PresenterBindings(const PresenterBindings&) {}
    PresenterBindings& operator=(const PresenterBindings&) { return *this; }

    // A button's click; a button that is gone is skipped, now and at the end.
    void Bind(const Engine::Handle<Engine::Ui::Button>& button, Engine::Callback<void()> onClick)
    {
        auto* target = button.TryGet();
        if (!target)
            return;
        target->AddListener(onClick);
        Add([button, onClick = std::move(onClick)] {
            if (auto* held = button.TryGet())
                held->RemoveListener(onClick);
        });
    }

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
    // end: the part holds the models it observes.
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

    // An event that a component raises (a list of callbacks), such as a cell's click.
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
