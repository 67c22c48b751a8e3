#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/TypeKey.h"

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Tavrik::UiService {

// What every part is, whatever its view: a component of its root, known by the name it registered with.
class ScreenPart : public Engine::Component
{
public:
    // The name that the part's PartRegistrar gave it ("UnitTabPresenter").
    std::string_view PartName() const
    {
        const auto found = Names().find(std::type_index(typeid(*this)));
        return found != Names().end() ? std::string_view(found->second) : std::string_view();
    }

protected:
    ScreenPart() = default;
    ScreenPart(const ScreenPart& other) = default;

    static std::map<std::type_index, std::string>& Names()
    {
        static std::map<std::type_index, std::string> names;
        return names;
    }

    template <typename T>
    friend class PartRegistrar;
};

// A part of a screen that its screen starts and stops (a panel of the battle HUD), over the view of
// class TView on the part's own root. It registers with PartRegistrar, which makes its template's root
// name that view beside it, so that the load fails with the file and line without it and View() is
// always there once the part is loaded.
//
//     class CraftPanelPresenter final : public ViewPart<CraftPanelView>
template <typename TView>
class ViewPart : public ScreenPart
{
    static_assert(std::derived_from<TView, Engine::Component>, "A view is a component of the part's root");

public:
    using ViewType = TView;

    // The screen that starts the part hands the view on (to the skill trail, say).
    TView& View() const
    {
        if (!_view)
        {
            _view = Owner().template GetComponent<TView>();
            if (!_view)
                throw Engine::InvalidOperationError("'" + Owner().Name() + "' has no view on its root");
        }
        return *_view;
    }

protected:
    ViewPart() = default;
    // The view while it stands, for a clean-up that may run as the part's object is destroyed.
    TView* LiveView() const { return _view.TryGet(); }
    // A copy finds the copied view on its own object.
    ViewPart(const ViewPart& other)
        : ScreenPart(other)
    {}

private:
    mutable Engine::Handle<TView> _view;
};

// Registers a part and its view as its file is loaded, in one line of the part's .cpp:
//
//     const Tavrik::UiService::PartRegistrar<CraftPanelPresenter> registrar{"CraftPanelPresenter"};
template <typename T>
class PartRegistrar final
{
public:
    explicit PartRegistrar(std::string name)
    {
        using View = typename T::ViewType;
        std::string view(Services::TypeKey::Of<View>().SimpleName());
        // One view may serve several parts.
        if (!Engine::TemplateClasses::Find(view))
            Engine::TemplateClasses::Register<View>(view);
        ScreenPart::Names()[std::type_index(typeid(T))] = name;
        Engine::TemplateClasses::Register<T>(std::move(name), {std::move(view)});
    }
};

} // namespace Tavrik::UiService
