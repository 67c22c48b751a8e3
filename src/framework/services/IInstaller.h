#pragma once

#include "framework/services/ObjectText.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Tavrik::Services {

// A table of services keyed by the interface they are bound under. Lookups go by exact type: an
// instance bound under one interface is found only under that interface, not under the interfaces it
// extends nor under its class. Binding keeps the instance alive until it is cleaned; cleaning never
// disposes it.
//
//     installer.Bind<ITickService>(tick).Bind<IMessageBrokerService>(broker);
//     installer.Bind<IDataProvider, IDataService>(data);
//     auto tick = installer.Resolve<ITickService>();
//
// The generic members are thin templates over the type-erased core below.
class IInstaller
{
public:
    static constexpr TypeDeclaration<IInstaller> Declared{"Tavrik.Services", "IInstaller"};

    virtual ~IInstaller() = default;

    // Binds `instance` under each interface in turn. With one interface, binding under a class that is
    // not an interface fails at run time; with two or three, the instance's own type must implement each
    // of them, and a failing step leaves the interfaces of the earlier steps bound.
    template <typename... Interfaces, typename U>
    IInstaller& Bind(std::shared_ptr<U> instance);

    // The instance bound under T, which may be an empty pointer that was bound as such; nothing when T is
    // not bound.
    template <typename T>
    std::optional<std::shared_ptr<T>> TryResolve() const
    {
        const auto* found = FindByKey(TypeKey::Of<T>());
        if (!found)
            return std::nullopt;
        return std::static_pointer_cast<T>(*found);
    }

    // The instance bound under T; ArgumentError when T is not bound.
    template <typename T>
    std::shared_ptr<T> Resolve() const
    {
        return std::static_pointer_cast<T>(ResolveByKey(TypeKey::Of<T>()));
    }

    // Removes the binding of T; false when there was none.
    template <typename T>
    bool Clean()
    {
        return CleanByKey(TypeKey::Of<T>());
    }

    // Removes every binding; the table stays usable.
    virtual void Clean() = 0;

    // The core. `instance` points at the interface part of the object; `instanceText` is its text form,
    // for the refusal.
    virtual IInstaller& BindByKey(TypeKey type, bool isInterface, std::shared_ptr<void> instance,
                                  const std::string& instanceText) = 0;
    virtual const std::shared_ptr<void>* FindByKey(TypeKey type) const = 0;
    virtual const std::shared_ptr<void>& ResolveByKey(TypeKey type) const = 0;
    virtual bool CleanByKey(TypeKey type) = 0;

private:
    template <typename T, typename U>
    IInstaller& BindOne(const std::shared_ptr<U>& instance);
};

template <typename... Interfaces, typename U>
IInstaller& IInstaller::Bind(std::shared_ptr<U> instance)
{
    static_assert(sizeof...(Interfaces) >= 1 && sizeof...(Interfaces) <= 3, "Bind takes one, two or three interfaces");
    static_assert((std::is_class_v<Interfaces> && ...), "Services are bound under class types");
    static_assert((std::is_convertible_v<U*, Interfaces*> && ...), "The instance does not implement the interface");
    IInstaller* last = this;
    ((last = &BindOne<Interfaces>(instance)), ...);
    return *last;
}

template <typename T, typename U>
IInstaller& IInstaller::BindOne(const std::shared_ptr<U>& instance)
{
    // An interface is an abstract class; a class that can be made on its own is refused.
    return BindByKey(TypeKey::Of<T>(), std::is_abstract_v<T>, std::static_pointer_cast<T>(instance),
                     ObjectText(instance.get()));
}

} // namespace Tavrik::Services
