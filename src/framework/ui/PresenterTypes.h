#pragma once

#include "engine/assets/TemplateClasses.h"
#include "framework/FrameworkForward.h"
#include "framework/data/TypeRegistry.h"
#include "framework/services/TypeKey.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Tavrik::UiService {

// The presenter classes that the game has: a class registered here can be named by the UI configs and
// by a template's presenter= (by its full declared name, the one the UI configs store), and the service
// knows the run-time class of each presenter it holds. A presenter over its view (ViewPresenter)
// registers the view as well, by the view's simple declared name, and its template must name both.
// The classes are named and found by name through the shared type registry, under the assembly that
// the root of their namespace names ("Quellmark.Ui.ShopPresenter, Quellmark").
class PresenterTypes final
{
public:
    // Throws DuplicateKeyError for a class registered twice.
    template <typename T>
    static void Register()
    {
        const auto key = Services::TypeKey::Of<T>();
        DataExtensions::TypeRegistry::Shared().Register<T>(AssemblyOf(key));
        RegisterKey(key, typeid(T));
        std::vector<std::string> needs;
        if constexpr (requires { typename T::ViewType; })
        {
            using View = typename T::ViewType;
            std::string view(Services::TypeKey::Of<View>().SimpleName());
            // One view may serve several presenters.
            if (!Engine::TemplateClasses::Find(view))
                Engine::TemplateClasses::Register<View>(view);
            needs.push_back(std::move(view));
        }
        Engine::TemplateClasses::Register<T>(std::string(key.FullName()), std::move(needs));
    }

    // The presenter class that a name of the UI configs names: its full declared name, or its
    // assembly-qualified name. None for a name that no registered presenter class has.
    static std::optional<Services::TypeKey> Find(std::string_view name);
    // The name under which the UI configs store a presenter class: its assembly-qualified name.
    static std::string QualifiedName(Services::TypeKey type);
    // The run-time class of a presenter; throws InvalidOperationError for a class never registered.
    static Services::TypeKey Of(const UiPresenter<void>& presenter);

private:
    static std::string_view AssemblyOf(Services::TypeKey key);
    static void RegisterKey(Services::TypeKey key, std::type_index type);
};

// Registers a presenter (and its view) as its file is loaded, in one line of the presenter's .cpp:
//
//     const Tavrik::UiService::PresenterRegistrar<StageInfoPopupPresenter> registrar;
//
// The game's libraries are linked whole, so that every such line runs before main.
template <typename T>
class PresenterRegistrar final
{
public:
    PresenterRegistrar() { PresenterTypes::Register<T>(); }
};

} // namespace Tavrik::UiService
