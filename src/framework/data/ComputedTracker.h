#pragma once

#include "engine/core/Callback.h"

namespace Tavrik::DataExtensions {

// Called by an observable after its own observers whenever it notifies; only computed values register one.
using DependencyHook = Engine::Callback<void()>;

// What a computed value needs of anything it reads: a way to hear of its changes, and whether it still
// lives, so that a computed value can let go of a source that died before it.
class IComputedDependency
{
public:
    // Subscribing does not change the observable's value, so it is allowed through a const reader.
    virtual void Subscribe(DependencyHook onDependencyChanged) const = 0;
    // Removes the earliest hook equal to this one.
    virtual void Unsubscribe(const DependencyHook& onDependencyChanged) const = 0;
    virtual const Engine::LifetimeToken& Lifetime() const = 0;

protected:
    ~IComputedDependency() = default;
};

// A computation that records what it reads.
class IComputedFieldInternal
{
public:
    virtual void AddDependency(const IComputedDependency& dependency) const = 0;

protected:
    ~IComputedFieldInternal() = default;
};

// Tells the innermost computation running in this thread about every observable read meanwhile.
// Computations push themselves before they run and pop themselves afterwards, failure or not; a read
// made while none runs records nothing.
class ComputedTracker final
{
public:
    static void BeginTracking(const IComputedFieldInternal& computation);
    static void EndTracking();
    static void OnRead(const IComputedDependency& dependency);
    // Whether a computation runs in this thread now: most reads happen while none does, and need not
    // go further than this.
    static bool IsTracking() { return _running != 0; }

private:
    // How many computations run in this thread, one inside another.
    static inline thread_local int _running = 0;
};

} // namespace Tavrik::DataExtensions
