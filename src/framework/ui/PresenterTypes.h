#pragma once

#include "engine/assets/TemplateClasses.h"
#include "framework/services/TypeKey.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Tavrik::UiService {

template <typename TData>
class UiPresenter;

// The presenter classes that the game has: a class registered here can be named by the UI configs (by
// its full declared name) and by a template's presenter= (by its simple name), and the service knows
// the run-time class of each presenter it holds.
class PresenterTypes final
{
public:
    // Throws DuplicateKeyError for a class registered twice.
    template <typename T>
    static void Register()
    {
        const auto key = Services::TypeKey::Of<T>();
        RegisterKey(key, typeid(T));
        Engine::TemplateClasses::Register<T>(std::string(key.SimpleName()));
    }

    // The class that a full declared name names; none for a name that no registered class has.
    static std::optional<Services::TypeKey> Find(std::string_view fullName);
    // The run-time class of a presenter; throws InvalidOperationError for a class never registered.
    static Services::TypeKey Of(const UiPresenter<void>& presenter);

private:
    static void RegisterKey(Services::TypeKey key, std::type_index type);
};

} // namespace Tavrik::UiService
