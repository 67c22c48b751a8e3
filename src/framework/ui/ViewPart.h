#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/TypeKey.h"

#include <concepts>
#include <string>

namespace Tavrik::UiService {

// A part of a screen that its screen starts and stops (a panel of the battle HUD), over the view of
// class TView on the part's own root. It registers with PartRegistrar, which makes its template's root
// name that view beside it, so that the load fails with the file and line without it and View() is
// always there once the part is loaded.
//
//     class CraftPanelPresenter final : public ViewPart<CraftPanelView>
template <typename TView>
class ViewPart : public Engine::Component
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
        : Engine::Component(other)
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
        Engine::TemplateClasses::Register<T>(std::move(name), {std::move(view)});
    }
};

} // namespace Tavrik::UiService
