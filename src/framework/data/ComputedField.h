#pragma once

#include "framework/data/ObservableField.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace Tavrik::DataExtensions {

namespace Detail {

// The part of a computed value that does not depend on its type: which observables it has read, the
// hook it left with each, and whether its result is stale.
class ComputedCore : public ObservableCore, public IComputedFieldInternal
{
protected:
    ComputedCore();
    ~ComputedCore();

    bool IsDirty() const { return _isDirty; }
    void MarkDirty() { _isDirty = true; }
    // Runs the computation with this value tracking its reads; the result is current only when it
    // succeeded.
    void Recompute() const;
    virtual void RunComputation() const = 0;
    // Recomputes and tells everyone, unless a batch holds the value.
    virtual void NotifyChange() = 0;
    void ReleaseDependencies();

private:
    void AddDependency(const IComputedDependency& dependency) const final;
    void OnDependencyChanged();
    void SuppressNotifications() final;
    void ResumeNotifications() final;
    DependencyHook MakeHook() const;

    // Each source with its token, so that one that died before this value is not touched.
    mutable std::unordered_map<const IComputedDependency*, std::weak_ptr<const void>> _dependencies;
    mutable bool _isDirty = true;
};

} // namespace Detail

// A read-only value derived from other observables. It computes on its first read or observer and
// records every observable the computation reads; from then on any of them notifying makes it recompute
// at once and notify its own observers, whether or not the result changed. Sources read only by an
// earlier run (another branch) stay sources until Dispose, which the destructor also does.
//
//     ComputedField<int> total{[&] { return gold.Value() + bonus.Value(); }};
//
// The computation must not outlive what it captures.
template <typename T>
class ComputedField final : public IObservableFieldReader<T>, public Detail::ComputedCore
{
public:
    using Observer = typename IObservableFieldReader<T>::Observer;

    explicit ComputedField(std::function<T()> computation)
        : _computation(std::move(computation))
        , _value()
    {}

    ~ComputedField() { Dispose(); }

    operator T() const { return Value(); }

    T Value() const override
    {
        if (IsDirty())
            Recompute();
        ReportRead();
        return _value;
    }

    ObservableBatch BeginBatch() override
    {
        ObservableBatch batch;
        batch.Add(*this);
        return batch;
    }

    void Observe(Observer onUpdate) override
    {
        if (IsDirty())
            Recompute();
        _updateActions.Add(std::move(onUpdate));
    }

    void InvokeObserve(Observer onUpdate) override
    {
        const T previous = Value();
        const T current = Value();
        onUpdate(previous, current);
        Observe(std::move(onUpdate));
    }

    void StopObserving(const Observer& onUpdate) override { _updateActions.RemoveFirst(onUpdate); }
    void StopObservingAll(const Engine::OwnerRef& subscriber = {}) override { _updateActions.RemoveAll(subscriber); }

    void InvokeUpdate() override { NotifyChange(); }

    // Lets go of every source and every observer; the last result stays readable.
    void Dispose()
    {
        ReleaseDependencies();
        _updateActions.Clear();
        ClearDependencyHooks();
    }

private:
    void RunComputation() const override { _value = _computation(); }

    void NotifyChange() override
    {
        if (IsBatching())
            return;
        MarkDirty();
        const T previous = _value;
        Recompute();
        _updateActions.WalkForward([&](const Observer& observer) {
            const T current = _value;
            observer(previous, current);
        });
        CallDependencyHooks();
    }

    std::function<T()> _computation;
    Detail::ObserverList<const T&, const T&> _updateActions;
    mutable T _value;
};

} // namespace Tavrik::DataExtensions
