#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Tavrik::UiService {

class IUiService;
class PresenterFeatureBase;
class UiService;

template <typename TData = void>
class UiPresenter;

// The base of every screen and popup: a component on the root object of a screen that the UI service
// loads, registers and drives through one lifecycle. It is initialised once, then opened and closed
// any number of times; each step tells the features on its own object, and an open or close completes
// once the transitions those features run have ended. Derived screens override the hooks and close
// themselves with Close.
template <>
class UiPresenter<void> : public Engine::Component
{
public:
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

    IUiService* _uiService = nullptr;
    std::optional<std::vector<Engine::Handle<PresenterFeatureBase>>> _features;
    std::optional<Engine::CompletionSource<>> _openTransitionCompletion;
    std::optional<Engine::CompletionSource<>> _closeTransitionCompletion;
    std::string _instanceAddress;
    // Counts the opens, so that a close that ends after the presenter was opened again leaves it up.
    std::uint64_t _openings = 0;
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
