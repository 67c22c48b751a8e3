#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Error.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UiPresenter.h"

#include <concepts>
#include <string>
#include <type_traits>

namespace Tavrik::UiService {

// A presenter over its view: the component of class TView on the screen's root. The template's root
// must name that view beside the presenter; its load fails with the file and line otherwise (see
// PresenterTypes::Register), so View() is always there once the screen is loaded.
//
//     class StageInfoPopupPresenter final : public ViewPresenter<StageInfoPopupView, StageInfoPopupData>
template <typename TView, typename TData = void>
class ViewPresenter : public UiPresenter<TData>
{
    static_assert(std::derived_from<TView, Engine::Component>, "A view is a component of the screen's root");

public:
    using ViewType = TView;

protected:
    ViewPresenter() = default;
    // A copy finds the copied view on its own object.
    ViewPresenter(const ViewPresenter& other)
        : UiPresenter<TData>(other)
    {}

    TView& View() const
    {
        if (!_view)
        {
            _view = this->Owner().template GetComponent<TView>();
            if (!_view)
                throw Engine::InvalidOperationError("'" + this->Name() + "' has no view on its root");
        }
        return *_view;
    }

    // An event that the view raises (a list of callbacks), heard until the close when heard while open;
    // or one of a component that the presenter made, such as a cell.
    using UiPresenter<TData>::Listen;
    template <typename... Args>
    void Listen(Engine::CallbackList<void(Args...)>& (TView::*event)(),
                std::type_identity_t<Engine::Callback<void(Args...)>> listener)
    {
        this->Listen(Engine::Handle<TView>(&View()), event, std::move(listener));
    }

    // For a view that keeps the listeners the presenter gives it: `removeListeners` (its
    // RemoveAllListeners, say) runs at the close when they were given while open.
    void UnbindViewOnClose(void (TView::*removeListeners)())
    {
        this->AddBinding([view = Engine::Handle<TView>(&View()), removeListeners] {
            if (auto* held = view.TryGet())
                (held->*removeListeners)();
        });
    }

private:
    mutable Engine::Handle<TView> _view;
};

} // namespace Tavrik::UiService
