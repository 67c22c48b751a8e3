/*
 * Finds the popup frame on the view's own object and hands out its background button, or an empty
 * handle without a frame; also fills the name label.
 */
#include "game/modes/ark/ui/deck/ArkDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

Engine::Handle<Engine::Ui::Button> ArkDetailPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ArkDetailPopupView::SetName(std::string text)
{
    SetPlainText(_nameText, std::move(text));
}

} // namespace Quellmark::Ui
