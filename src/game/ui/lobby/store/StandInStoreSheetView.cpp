/*
 * Puts the product and price texts on their labels and finds the dim button through the popup
 * frame; the parts named in the template are all optional.
 */
#include "game/ui/lobby/store/StandInStoreSheetView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void StandInStoreSheetView::DescribeReferences(Engine::ReferenceList<StandInStoreSheetView>& list)
{
    list.Optional("productText", &StandInStoreSheetView::_productText);
    list.Optional("priceText", &StandInStoreSheetView::_priceText);
    list.Optional("buyButton", &StandInStoreSheetView::_buyButton);
    list.Optional("cancelButton", &StandInStoreSheetView::_cancelButton);
}

Engine::Handle<Engine::Ui::Button> StandInStoreSheetView::DimBackground() const
{
    // The frame is looked up on the view's own object at each call. Without one the caller gets an
    // empty handle, so it has to allow for a sheet with no dim to tap.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void StandInStoreSheetView::SetProduct(std::string text)
{
    SetPlainText(_productText, std::move(text));
}

void StandInStoreSheetView::SetPrice(std::string text)
{
    SetPlainText(_priceText, std::move(text));
}

} // namespace Quellmark::Ui
