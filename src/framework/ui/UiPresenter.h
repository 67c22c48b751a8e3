#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/data/ObservableField.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/ui/PresenterBindings.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine::Ui {
class Button;
} // namespace Engine::Ui

namespace Tavrik::UiService {

class PresenterFeatureBase;
class UiService;

template <typename TData = void>
class UiPresenter;

// The base of every screen and popup: a component on the root object of a screen that the UI service
// loads, registers and drives through one lifecycle. It is initialised once, then opened and closed
// any number of times; each step tells the features on its own object, and an open or close completes
// once the transitions those features run have ended. Derived screens override the hooks and close
// themselves with Close.
//
// What a screen binds through the base it never unbinds by hand: a binding made while the presenter is
// open (in OnOpened, or in OnSetData on an open presenter) is undone by its close, just before
// OnClosed; one made before the first open (in OnInitialized, say) lasts as long as the presenter.
//
//     void OnOpened() override
//     {
//         Bind(View().CloseButton(), {this, &StageInfoPopupPresenter::CloseClicked});
//         Subscribe<StaminaChangedMessage>(_broker, {this, &StaminaPresenter::OnStaminaChanged});
//     }
template <>
class UiPresenter<void> : public Engine::Component
{
public:
    ~UiPresenter() override;
    // The object's own active flag.
    bool IsOpen() const;
    // The latest open (close) and its transitions; already completed before the first.
    Engine::Task<> OpenTransitionTask() const;
    Engine::Task<> CloseTransitionTask() const;
    // The address under which the service registered this presenter; "" until then.
    const std::string& InstanceAddress() const { return _instanceAddress; }

protected:
    UiPresenter() = default;
    // A copy starts unregistered: the service's state is not cloned with the object.
    UiPresenter(const UiPresenter& other)
        : Component(other)
    {}

    // Asks the service to close this instance. With `destroy` the presenter is unloaded once its close
    // transitions have ended.
    void Close(bool destroy = false);

    virtual void OnInitialized() {}
    virtual void OnOpened() {}
    virtual void OnClosed() {}
    virtual void OnOpenTransitionCompleted() {}
    virtual void OnCloseTransitionCompleted() {}

    // The helpers bind through PresenterBindings, into the open's scope while open and into the
    // presenter's life before the first open. A button's click: a button that is gone is skipped.
    void Bind(const Engine::Handle<Engine::Ui::Button>& button, Engine::Callback<void()> onClick)
    {
        Bindings().Bind(button, std::move(onClick));
    }

    // A message of the broker; the subscriber is the handler's owner.
    template <Services::Message T>
    void Subscribe(const std::shared_ptr<Services::IMessageBrokerService>& broker,
                   Engine::Callback<void(const T&)> handler)
    {
        Bindings().template Subscribe<T>(broker, std::move(handler));
    }

    // An observable field, heard from now on; InvokeObserve hears it at once with (current, current)
    // too. While open the close stops the observing. One made for the presenter's life is dropped by
    // the field when the presenter goes (its observer's owner is gone), since the field's model may
    // already have been released by then.
    template <typename T>
    void Observe(DataExtensions::IObservableFieldReader<T>& field,
                 typename DataExtensions::IObservableFieldReader<T>::Observer observer)
    {
        if (_bindingWhileOpen)
            _openBindings.Observe(field, std::move(observer));
        else
            field.Observe(std::move(observer));
    }
    template <typename T>
    void InvokeObserve(DataExtensions::IObservableFieldReader<T>& field,
                       typename DataExtensions::IObservableFieldReader<T>::Observer observer)
    {
        if (_bindingWhileOpen)
            _openBindings.InvokeObserve(field, std::move(observer));
        else
            field.InvokeObserve(std::move(observer));
    }

    // An event that a component raises (a list of callbacks), such as a cell that the presenter made.
    template <typename TSource, typename... Args>
    void Listen(const Engine::Handle<TSource>& source, Engine::CallbackList<void(Args...)>& (TSource::*event)(),
                std::type_identity_t<Engine::Callback<void(Args...)>> listener)
    {
        Bindings().Listen(source, event, std::move(listener));
    }

    // A call every frame, or once every `interval` seconds, on the game clock or on real time.
    void OnUpdate(const std::shared_ptr<Services::ITickService>& tick, Services::ITickService::Action action,
                  float interval = 0.0f, bool realTime = false)
    {
        Bindings().OnUpdate(tick, std::move(action), interval, realTime);
    }

    // Anything else that the end of the binding's scope must undo.
    void AddBinding(std::function<void()> unbind) { Bindings().Add(std::move(unbind)); }

private:
    friend class UiService;

    void Init(IUiService& uiService, std::string instanceAddress);
    void InternalOpen();
    void InternalClose(bool destroy);
    Engine::Task<> InternalOpenProcessAsync();
    Engine::Task<> InternalCloseProcessAsync(bool destroy);

    void InitializeFeatures();
    void NotifyFeatures(void (PresenterFeatureBase::*step)());
    void NotifyFeaturesOpening();
    void NotifyFeaturesOpened();
    void NotifyFeaturesClosing();
    void NotifyFeaturesClosed();
    Engine::Task<> WaitForOpenTransitionsAsync() const;
    Engine::Task<> WaitForCloseTransitionsAsync() const;
    Engine::Task<> WaitForTransitionsAsync(bool opening) const;
    bool ObjectExists() const;
    std::string IdText() const;
    PresenterBindings& Bindings() { return _bindingWhileOpen ? _openBindings : _lifeBindings; }
    void EndOpenBindings();

    IUiService* _uiService = nullptr;
    std::optional<std::vector<Engine::Handle<PresenterFeatureBase>>> _features;
    std::optional<Engine::CompletionSource<>> _openTransitionCompletion;
    std::optional<Engine::CompletionSource<>> _closeTransitionCompletion;
    std::string _instanceAddress;
    // Counts the opens, so that a close that ends after the presenter was opened again leaves it up.
    std::uint64_t _openings = 0;
    // From the start of an open to its close: new bindings end with the close.
    bool _bindingWhileOpen = false;
    PresenterBindings _openBindings;
    PresenterBindings _lifeBindings;
};

// Marks a presenter that takes a data record before it opens.
class IUiPresenterData
{
public:
    virtual ~IUiPresenterData() = default;
};

// A presenter with a data record: a plain struct, copied on every read and write. The service sets it
// before it opens the presenter, so OnSetData runs before the object is activated.
template <typename TData>
class UiPresenter : public UiPresenter<void>, public IUiPresenterData
{
    static_assert(std::is_object_v<TData> && std::copy_constructible<TData> && std::default_initializable<TData>,
                  "A presenter's data record is a plain copyable struct");

public:
    TData Data() const { return _data; }
    // Stores the record and calls OnSetData, every time; it neither opens nor refreshes anything else.
    void SetData(TData data)
    {
        _data = std::move(data);
        OnSetData();
    }

protected:
    UiPresenter() = default;
    UiPresenter(const UiPresenter& other) = default;

    virtual void OnSetData() {}

private:
    TData _data{};
};

} // namespace Tavrik::UiService
