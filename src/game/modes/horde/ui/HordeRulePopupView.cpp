/*
 * Hands out the rules popup's two close buttons: one is a template reference, the other is looked
 * up on the owner's PopupFrame at each call.
 */
#include "game/modes/horde/ui/HordeRulePopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void HordeRulePopupView::DescribeReferences(Engine::ReferenceList<HordeRulePopupView>& list)
{
    list.Optional("closeButton", &HordeRulePopupView::_closeButton);
}

Engine::Handle<Engine::Ui::Button> HordeRulePopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    // Without a frame the caller gets an empty handle.
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

} // namespace Quellmark::Ui
