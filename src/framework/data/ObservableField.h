#pragma once

#include "framework/data/ObservableCore.h"

#include <utility>

namespace Tavrik::DataExtensions {

// A value that can be read and watched: observers hear (previous, current) after every change.
template <typename T>
class IObservableFieldReader
{
public:
    using Observer = Engine::Callback<void(const T& previous, const T& current)>;

    virtual ~IObservableFieldReader() = default;

    // Counts as a read for a computed value running now.
    virtual T Value() const = 0;
    virtual ObservableBatch BeginBatch() = 0;
    virtual void Observe(Observer onUpdate) = 0;
    // Calls onUpdate at once with (current, current), then observes with it.
    virtual void InvokeObserve(Observer onUpdate) = 0;
    // Removes the earliest observer equal to onUpdate.
    virtual void StopObserving(const Observer& onUpdate) = 0;
    // Removes every observer of that subscriber, or every observer when none is given. The computed
    // values built on this one go on following it.
    virtual void StopObservingAll(const Engine::OwnerRef& subscriber = {}) = 0;
    // Notifies the observers with (current, current).
    virtual void InvokeUpdate() = 0;
};

template <typename T>
class IObservableField : public virtual IObservableFieldReader<T>
{
public:
    // Notifies even when the value is the one already held.
    virtual void SetValue(T value) = 0;
    // Replaces the value silently.
    virtual void Rebind(T initialValue) = 0;
};

template <typename T = void>
class ObservableField;

// Builds computed values from computations and sources; see ObservableExtensions.h.
template <>
class ObservableField<void>;

// One observable value: the atom of the game's models. Every assignment notifies the observers in the
// order they subscribed, then the computed values that read the field; values are never compared. A
// batch holds the notifications back and then notifies once, with the value from before the batch.
//
//     ObservableField<int> gold{100};
//     gold.Observe({this, &WalletView::OnGoldChanged});
//     gold.SetValue(150); // OnGoldChanged(100, 150)
template <typename T>
class ObservableField : public virtual IObservableField<T>, public Detail::ObservableCore
{
public:
    using Observer = typename IObservableFieldReader<T>::Observer;

    ObservableField()
        : _value()
        , _batchPreviousValue()
    {}

    explicit ObservableField(T initialValue)
        : _value(std::move(initialValue))
        , _batchPreviousValue()
    {}

    operator T() const { return Value(); }

    T Value() const override
    {
        ReportRead();
        return _value;
    }

    void SetValue(T value) override
    {
        T previous = std::exchange(_value, std::move(value));
        InvokeUpdate(previous);
    }

    void Rebind(T initialValue) override { _value = std::move(initialValue); }

    ObservableBatch BeginBatch() final
    {
        ObservableBatch batch;
        batch.Add(*this);
        return batch;
    }

    void Observe(Observer onUpdate) final { _updateActions.Add(std::move(onUpdate)); }

    void InvokeObserve(Observer onUpdate) final
    {
        const T previous = Value();
        const T current = Value();
        onUpdate(previous, current);
        _updateActions.Add(std::move(onUpdate));
    }

    void StopObserving(const Observer& onUpdate) final { _updateActions.RemoveFirst(onUpdate); }
    void StopObservingAll(const Engine::OwnerRef& subscriber = {}) final { _updateActions.RemoveAll(subscriber); }

    void InvokeUpdate() final
    {
        const T current = Value();
        InvokeUpdate(current);
    }

protected:
    // The value as shown, without counting as a read.
    virtual T GetCurrentValue() const { return _value; }

    // Tells the observers and then the computed values, unless a batch holds the field.
    void InvokeUpdate(const T& previousValue)
    {
        if (IsBatching())
            return;
        const T current = GetCurrentValue();
        _updateActions.CallForward(previousValue, current);
        CallDependencyHooks();
    }

private:
    void SuppressNotifications() final
    {
        if (IsBatching())
            return;
        _batchPreviousValue = GetCurrentValue();
        SetBatching(true);
    }

    void ResumeNotifications() final
    {
        if (!IsBatching())
            return;
        SetBatching(false);
        const T previous = _batchPreviousValue;
        InvokeUpdate(previous);
    }

    Detail::ObserverList<const T&, const T&> _updateActions;
    T _value;
    T _batchPreviousValue;
};

} // namespace Tavrik::DataExtensions
