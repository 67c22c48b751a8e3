/*
 * Names the popup's template references, both optional, and finds the dim background through the
 * PopupFrame on its own object.
 */
#include "game/shop/special/ui/ForcedPackagePopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void ForcedPackagePopupView::DescribeReferences(Engine::ReferenceList<ForcedPackagePopupView>& list)
{
    list.Optional("closeButton", &ForcedPackagePopupView::_closeButton);
    list.Optional("cellRoot", &ForcedPackagePopupView::_cellRoot);
}

Engine::Handle<Engine::Ui::Button> ForcedPackagePopupView::DimBackground() const
{
    // Looked up anew on each call; without a PopupFrame the result is an empty handle.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

} // namespace Quellmark::Ui
