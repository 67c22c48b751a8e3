/*
 * Connects the popup's labels and close button to its template and looks up the dim button on the
 * surrounding frame.
 */
#include "game/ui/lobby/stages/StageInfoPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void StageInfoPopupView::DescribeReferences(Engine::ReferenceList<StageInfoPopupView>& list)
{
    list.Optional("titleText", &StageInfoPopupView::_titleText);
    list.Optional("descriptionText", &StageInfoPopupView::_descriptionText);
    list.Optional("closeButton", &StageInfoPopupView::_closeButton);
}

// The dim belongs to the PopupFrame on the same object, so it is looked up at the call; without a
// frame the result is an empty handle.
Engine::Handle<Engine::Ui::Button> StageInfoPopupView::DimBackground() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void StageInfoPopupView::SetTitle(std::string text)
{
    SetPlainText(_titleText, std::move(text));
}

void StageInfoPopupView::SetDescription(std::string text)
{
    SetPlainText(_descriptionText, std::move(text));
}

} // namespace Quellmark::Ui
