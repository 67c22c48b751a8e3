/*
 * Keeps the set of registered presenter keys and a map from run-time class to key, beside the
 * shared type registry. Names are resolved by the shared registry and then checked against the
 * set.
 */
#include "framework/ui/PresenterTypes.h"

#include "engine/core/Error.h"
#include "framework/ui/UiPresenter.h"

#include <unordered_map>
#include <unordered_set>

namespace Tavrik::UiService {

namespace {

struct Registry
{
    std::unordered_set<Services::TypeKey> Presenters;
    std::unordered_map<std::type_index, Services::TypeKey> ByClass;
};

// A local static is built on first use, so registrars that run before main can call this in any
// order.
Registry& Types()
{
    static Registry registry;
    return registry;
}

} // namespace

// "Quellmark.Ui" gives "Quellmark"; a name without a dot is returned whole.
std::string_view PresenterTypes::AssemblyOf(Services::TypeKey key)
{
    const auto nameSpace = key.Namespace().empty() ? key.SimpleName() : key.Namespace();
    return nameSpace.substr(0, nameSpace.find('.'));
}

void PresenterTypes::RegisterKey(Services::TypeKey key, std::type_index type)
{
    auto& types = Types();
    types.Presenters.insert(key);
    types.ByClass.emplace(type, key);
}

std::optional<Services::TypeKey> PresenterTypes::Find(std::string_view name)
{
    const auto* type = DataExtensions::TypeRegistry::Shared().FindByName(name);
    // The shared registry may know types that are not presenters, so a match there is not enough.
    if (!type || !Types().Presenters.contains(type->Key()))
        return std::nullopt;
    return type->Key();
}

std::string PresenterTypes::QualifiedName(Services::TypeKey type)
{
    if (!Types().Presenters.contains(type))
        return std::string(type.FullName());
    // Register enters the type in the shared registry before its key is stored here, so this
    // lookup finds it.
    return DataExtensions::TypeRegistry::Shared().Find(type)->AssemblyQualifiedName();
}

Services::TypeKey PresenterTypes::Of(const UiPresenter<void>& presenter)
{
    const auto& types = Types();
    // typeid on the reference gives the object's most derived class, so a subclass needs its own
    // registration.
    if (auto found = types.ByClass.find(typeid(presenter)); found != types.ByClass.end())
        return found->second;
    throw Engine::InvalidOperationError("The presenter class of '" + presenter.Name() +
                                        "' is not registered with PresenterTypes");
}

} // namespace Tavrik::UiService
