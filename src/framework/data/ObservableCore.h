#pragma once

#include "framework/data/ComputedTracker.h"
#include "framework/data/ObservableBatch.h"
#include "framework/data/ObserverList.h"

namespace Tavrik::DataExtensions::Detail {

// What every observable shares whatever it holds: the hooks of the computed values that read it, the
// flag that a batch sets, and the token that tells computed values and callbacks whether it still lives.
// Observables are neither copied nor moved: observers and computed values hold on to their address.
class ObservableCore : public IBatchable, public IComputedDependency
{
public:
    ObservableCore(const ObservableCore&) = delete;
    ObservableCore& operator=(const ObservableCore&) = delete;

    const Engine::LifetimeToken& Lifetime() const final { return _lifetime; }

protected:
    ObservableCore();
    ~ObservableCore();

    // Tells the computation running now, if any, that it read this observable.
    void ReportRead() const
    {
        if (ComputedTracker::IsTracking())
            ComputedTracker::OnRead(*this);
    }
    void CallDependencyHooks();
    void ClearDependencyHooks() { _dependencyActions.Clear(); }
    bool IsBatching() const { return _isBatching; }
    void SetBatching(bool isBatching) { _isBatching = isBatching; }

private:
    void Subscribe(DependencyHook onDependencyChanged) const final;
    void Unsubscribe(const DependencyHook& onDependencyChanged) const final;

    mutable ObserverList<> _dependencyActions;
    bool _isBatching = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Tavrik::DataExtensions::Detail
