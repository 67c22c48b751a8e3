/*
 * Stores and calls the hooks of dependent computed values; subscribing is const over a mutable
 * list, because ReportRead passes on a const observable that must still accept hooks.
 */
#include "framework/data/ObservableCore.h"

namespace Tavrik::DataExtensions::Detail {

ObservableCore::ObservableCore() = default;
ObservableCore::~ObservableCore() = default;

void ObservableCore::CallDependencyHooks()
{
    _dependencyActions.CallForward();
}

void ObservableCore::Subscribe(DependencyHook onDependencyChanged) const
{
    _dependencyActions.Add(std::move(onDependencyChanged));
}

void ObservableCore::Unsubscribe(const DependencyHook& onDependencyChanged) const
{
    _dependencyActions.RemoveFirst(onDependencyChanged);
}

} // namespace Tavrik::DataExtensions::Detail
