/*
 * Connects the rule popup's template elements to the view's handles by name, and gives the
 * presenter the text setter and the background button.
 */
#include "game/modes/ark/ui/lobby/ArkRulePopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void ArkRulePopupView::DescribeReferences(Engine::ReferenceList<ArkRulePopupView>& list)
{
    list.Optional("bodyText", &ArkRulePopupView::_bodyText);
    list.Optional("bannedUnitsContainer", &ArkRulePopupView::_bannedUnitsContainer);
    list.Optional("bannedModulesContainer", &ArkRulePopupView::_bannedModulesContainer);
    list.Optional("closeButton", &ArkRulePopupView::_closeButton);
}

// The button belongs to the PopupFrame on the same object and is looked up at each call; without a
// frame the result is an empty handle.
Engine::Handle<Engine::Ui::Button> ArkRulePopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ArkRulePopupView::SetBody(std::string text)
{
    SetPlainText(_bodyText, std::move(text));
}

} // namespace Quellmark::Ui
