/*
 * Keeps a computed value's links to its sources and its stale flag. Recompute runs the computation
 * under the tracker, which hands each observable read back to AddDependency, and that leaves a
 * hook there. When a source notifies, the hook marks the value stale and calls NotifyChange.
 */
#include "framework/data/ComputedField.h"

namespace Tavrik::DataExtensions::Detail {

ComputedCore::ComputedCore() = default;
ComputedCore::~ComputedCore() = default;

void ComputedCore::Recompute() const
{
    ComputedTracker::BeginTracking(*this);
    try
    {
        RunComputation();
    }
    catch (...)
    {
        ComputedTracker::EndTracking();
        throw;
    }
    ComputedTracker::EndTracking();
    // Reached only on success: a computation that throws leaves the value stale, so the next read
    // tries again.
    _isDirty = false;
}

void ComputedCore::ReleaseDependencies()
{
    const DependencyHook hook = MakeHook();
    // The map is emptied before any source is called. An expired token means that the source is
    // gone and its pointer must not be followed.
    auto dependencies = std::move(_dependencies);
    _dependencies.clear();
    for (const auto& [dependency, life] : dependencies)
    {
        if (!life.expired())
            dependency->Unsubscribe(hook);
    }
}

void ComputedCore::AddDependency(const IComputedDependency& dependency) const
{
    if (&dependency == static_cast<const IComputedDependency*>(this))
        return;
    // A source read twice in one run, or again in a later one, keeps its single hook.
    if (!_dependencies.try_emplace(&dependency, dependency.Lifetime().Watch()).second)
        return;
    dependency.Subscribe(MakeHook());
}

DependencyHook ComputedCore::MakeHook() const
{
    // The hook changes this value's cache and tells its observers; reaching it through a const read
    // is what a lazily computed value is for.
    auto* self = const_cast<ComputedCore*>(this);
    // Unsubscribe finds hooks by equality, so each one must be made from this same object and
    // method.
    return DependencyHook(self, &ComputedCore::OnDependencyChanged);
}

void ComputedCore::OnDependencyChanged()
{
    // During a batch the first change sets the flag and later ones stop here; resuming then
    // recomputes once for all of them.
    if (_isDirty)
        return;
    _isDirty = true;
    NotifyChange();
}

void ComputedCore::SuppressNotifications()
{
    SetBatching(true);
}

void ComputedCore::ResumeNotifications()
{
    if (!IsBatching())
        return;
    SetBatching(false);
    NotifyChange();
}

} // namespace Tavrik::DataExtensions::Detail
