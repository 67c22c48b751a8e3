/*
 * Finds the popup's parts by name in its layout and falls back on the popup frame for the title
 * and the background button.
 */
#include "game/meta/skins/ui/SkinSelectionPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/skins/ui/SkinSelectionSimpleItemUI.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void SkinSelectionPopupView::DescribeReferences(Engine::ReferenceList<SkinSelectionPopupView>& list)
{
    // All parts are optional, so code that uses a handle has to check it first.
    list.Optional("titleText", &SkinSelectionPopupView::_titleText);
    list.Optional("contentRoot", &SkinSelectionPopupView::_contentRoot);
    list.Optional("itemPrefab", &SkinSelectionPopupView::_itemPrefab);
    list.Optional("confirmButton", &SkinSelectionPopupView::_confirmButton);
    list.Optional("closeButton", &SkinSelectionPopupView::_closeButton);
}

void SkinSelectionPopupView::Awake()
{
    // The row template is part of the popup itself; hidden, it does not show up as an extra
    // candidate.
    if (_itemPrefab)
        SetPartActive(_itemPrefab->OwnerHandle(), false);
}

Engine::Handle<Engine::Ui::Button> SkinSelectionPopupView::BackgroundCloseButton() const
{
    // The background belongs to the frame on the same object; without a frame the handle is empty.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void SkinSelectionPopupView::SetTitle(std::string title)
{
    // The view's own label wins over the frame's; with neither, the title is dropped.
    if (_titleText)
        SetPlainText(_titleText, std::move(title));
    else if (auto frame = Owner().GetComponent<PopupFrame>())
        SetPlainText(frame->Title(), std::move(title));
}

} // namespace Quellmark::Ui
