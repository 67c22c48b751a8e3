/*
 * Keeps the bindings in a hash map from type key to type-erased pointer. Lookups share one find,
 * and the templates of IInstaller cast the result back to the interface.
 */
#include "framework/services/Installer.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

namespace Tavrik::Services {

void Installer::Clean()
{
    _bindings.clear();
}

// Both refusals leave the table as it was.
IInstaller& Installer::BindByKey(TypeKey type, bool isInterface, std::shared_ptr<void> instance,
                                 const std::string& instanceText)
{
    if (!isInterface)
        throw Engine::ArgumentError(
            fmt::format("Cannot bind {0} because {1} is not an interface", instanceText, type.FullName()));
    // A second bind of one interface never replaces the first.
    if (!_bindings.try_emplace(type, std::move(instance)).second)
        throw Engine::DuplicateKeyError(
            fmt::format("An item with the same key has already been added. Key: {0}", type.FullName()));
    return *this;
}

// Null means not bound, while the address of an empty pointer means bound as empty. The address
// survives later binds, but not the removal of its own binding.
const std::shared_ptr<void>* Installer::FindByKey(TypeKey type) const
{
    auto found = _bindings.find(type);
    return found == _bindings.end() ? nullptr : &found->second;
}

const std::shared_ptr<void>& Installer::ResolveByKey(TypeKey type) const
{
    const auto* found = FindByKey(type);
    if (!found)
        throw Engine::ArgumentError(fmt::format("The type {0} is not binded", type.FullName()));
    return *found;
}

bool Installer::CleanByKey(TypeKey type)
{
    return _bindings.erase(type) > 0;
}

} // namespace Tavrik::Services
