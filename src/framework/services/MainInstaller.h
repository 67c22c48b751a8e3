#pragma once

#include "framework/services/Installer.h"

namespace Tavrik::Services {

// The process-wide service locator: the one way services find each other. The composition root binds
// every service under its interface at start-up; consumers resolve by interface when they first need
// one; shutdown empties it with Clean. The table behind it is made once and lives to the end of the
// process, across every scene load.
class MainInstaller final
{
public:
    MainInstaller() = delete;

    static Installer& InstallerInstance();

    template <typename T, typename U>
    static void Bind(std::shared_ptr<U> instance)
    {
        InstallerInstance().Bind<T>(std::move(instance));
    }

    template <typename T>
    static std::optional<std::shared_ptr<T>> TryResolve()
    {
        return InstallerInstance().TryResolve<T>();
    }

    // The instance bound under T, or null when nothing is bound: for callers to whom the service is optional.
    template <typename T>
    static std::shared_ptr<T> ResolveOrNull()
    {
        auto found = TryResolve<T>();
        return found ? *found : nullptr;
    }

    template <typename T>
    static std::shared_ptr<T> Resolve()
    {
        return InstallerInstance().Resolve<T>();
    }

    template <typename T>
    static bool Clean()
    {
        return InstallerInstance().Clean<T>();
    }

    // Disposes the instance bound under T, when there is one, and then removes the binding. A failing
    // disposal reaches the caller and leaves the binding in place.
    template <typename T>
        requires requires(T& service) { service.Dispose(); }
    static bool CleanDispose()
    {
        if (auto bound = TryResolve<T>(); bound && *bound)
            (*bound)->Dispose();
        return Clean<T>();
    }

    static void Clean() { InstallerInstance().Clean(); }
};

} // namespace Tavrik::Services
