#include "framework/ui/PresenterTypes.h"

#include "engine/core/Error.h"
#include "framework/ui/UiPresenter.h"

#include <unordered_map>

namespace Tavrik::UiService {

namespace {

struct Registry
{
    std::unordered_map<std::string, Services::TypeKey> ByName;
    std::unordered_map<std::type_index, Services::TypeKey> ByClass;
};

Registry& Types()
{
    static Registry registry;
    return registry;
}

} // namespace

void PresenterTypes::RegisterKey(Services::TypeKey key, std::type_index type)
{
    auto& types = Types();
    if (!types.ByName.emplace(std::string(key.FullName()), key).second)
        throw Engine::DuplicateKeyError("The presenter class " + std::string(key.FullName()) +
                                        " is already registered");
    types.ByClass.emplace(type, key);
}

std::optional<Services::TypeKey> PresenterTypes::Find(std::string_view fullName)
{
    const auto& types = Types();
    if (auto found = types.ByName.find(std::string(fullName)); found != types.ByName.end())
        return found->second;
    return std::nullopt;
}

Services::TypeKey PresenterTypes::Of(const UiPresenter<void>& presenter)
{
    const auto& types = Types();
    if (auto found = types.ByClass.find(typeid(presenter)); found != types.ByClass.end())
        return found->second;
    throw Engine::InvalidOperationError("The presenter class of '" + presenter.Name() +
                                        "' is not registered with PresenterTypes");
}

} // namespace Tavrik::UiService
