#pragma once

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/ServiceLifetimes.h"
#include "game/contracts/battle/ICombatSessionCleanup.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Quellmark::Contracts {

// The one way the composition binds, handed to every feature's installer. A bound instance is kept for
// the orderly release, bound under its interface in the locator, offered to the per-run clean-up when
// it keeps per-run state (once, however many interfaces it has) and written into the binding order.
class ServiceBinder final
{
public:
    // Takes each bound instance that keeps per-run state.
    using CleanupSink = std::function<void(std::shared_ptr<ICombatSessionCleanup>)>;

    ServiceBinder(ServiceLifetimes& lifetimes, CleanupSink cleanup)
        : _lifetimes(lifetimes)
        , _cleanup(std::move(cleanup))
    {}

    // Keeps an instance that is not bound, or is bound later, for the orderly release.
    template <typename T>
    std::shared_ptr<T> Keep(std::shared_ptr<T> instance)
    {
        return _lifetimes.Keep(std::move(instance));
    }

    template <typename T, typename U>
    std::shared_ptr<U> BindService(std::shared_ptr<U> instance)
    {
        _lifetimes.Keep(instance);
        BindHeld<T>(std::shared_ptr<T>(instance));
        if constexpr (std::is_polymorphic_v<U>)
            if (auto cleanup = std::dynamic_pointer_cast<ICombatSessionCleanup>(instance); cleanup && _cleanup)
                _cleanup(std::move(cleanup));
        return instance;
    }

    // Binds an instance that its maker holds (the data stack's layers, the clean-up registry itself)
    // and that keeps no per-run state.
    template <typename T>
    void BindHeld(std::shared_ptr<T> instance)
    {
        Tavrik::Services::MainInstaller::Bind<T>(std::move(instance));
        _lifetimes.RecordBinding(NameOf<T>::Text());
    }

private:
    // "Quellmark.IPrefabPool<EnemyFacade>": a generic interface's argument is named where it declares a name.
    template <typename T>
    struct NameOf
    {
        static std::string Text() { return std::string(Tavrik::Services::TypeKey::Of<T>().FullName()); }
    };
    template <template <typename> class Generic, typename Argument>
    struct NameOf<Generic<Argument>>
    {
        static std::string Text()
        {
            std::string text(Tavrik::Services::TypeKey::Of<Generic<Argument>>().FullName());
            if constexpr (Tavrik::Services::DeclaresOwnName<Argument> || Tavrik::Services::DeclaresRecordName<Argument>)
                text += "<" + std::string(Tavrik::Services::TypeKey::Of<Argument>().SimpleName()) + ">";
            return text;
        }
    };

    ServiceLifetimes& _lifetimes;
    CleanupSink _cleanup;
};

// A collaborator that an earlier binding of the composition provides.
template <typename T>
std::shared_ptr<T> Resolved()
{
    return Tavrik::Services::MainInstaller::Resolve<T>();
}

// An optional collaborator: none while its service is not bound.
template <typename T>
T* TryResolvedPointer()
{
    return Tavrik::Services::MainInstaller::ResolveOrNull<T>().get();
}

// A table that cannot be read stands as an empty one.
template <typename Row>
std::vector<Row> SafeConfigs(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<Row>();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

// The single config as a list of one row, or none.
template <typename Row>
std::vector<Row> SingleRowOrEmpty(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    auto row = configs.TryGetConfig<Row>();
    return row ? std::vector<Row>{*row} : std::vector<Row>{};
}

} // namespace Quellmark::Contracts
