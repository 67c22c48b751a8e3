/*
 * Implements the type-erased core that the inherited Bind, Resolve and Clean templates call with a
 * TypeKey.
 */
#pragma once

#include "framework/services/IInstaller.h"

#include <unordered_map>

namespace Tavrik::Services {

// The binding table behind the service locator: one instance per interface, found by exact type.
class Installer final : public IInstaller
{
public:
    static constexpr TypeDeclaration<Installer> Declared{"Tavrik.Services", "Installer"};

    using BindingMap = std::unordered_map<TypeKey, std::shared_ptr<void>>;

    Installer() = default;

    const BindingMap& Bindings() const { return _bindings; }

    using IInstaller::Clean;
    // This override alone would hide the inherited Clean<T>(), hence the using-declaration above.
    void Clean() override;

    IInstaller& BindByKey(TypeKey type, bool isInterface, std::shared_ptr<void> instance,
                          const std::string& instanceText) override;
    const std::shared_ptr<void>* FindByKey(TypeKey type) const override;
    const std::shared_ptr<void>& ResolveByKey(TypeKey type) const override;
    bool CleanByKey(TypeKey type) override;

private:
    // Each pointer was cast to its interface before its type was erased, so the key's type is the
    // one to cast it back to.
    BindingMap _bindings;
};

} // namespace Tavrik::Services
