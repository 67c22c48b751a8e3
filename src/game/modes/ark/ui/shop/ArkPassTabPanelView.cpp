/*
 * Ties the tab's two optional parts to their template names and shows or hides the countdown line
 * by whether its text is empty.
 */
#include "game/modes/ark/ui/shop/ArkPassTabPanelView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/meta/passes/ui/PassPopupView.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkPassTabPanelView> registrar{"ArkPassTabPanelView"};
} // namespace

void ArkPassTabPanelView::DescribeReferences(Engine::ReferenceList<ArkPassTabPanelView>& list)
{
    list.Optional("passPanel", &ArkPassTabPanelView::_passPanel);
    list.Optional("seasonCountdownText", &ArkPassTabPanelView::_seasonCountdownText);
}

void ArkPassTabPanelView::SetSeasonCountdown(std::string text)
{
    if (!_seasonCountdownText)
        return;
    // The label's whole object is switched. An empty text leaves the old words in the hidden
    // label, and the next text replaces them.
    SetPartActive(_seasonCountdownText->OwnerHandle(), !text.empty());
    if (!text.empty())
        SetPlainText(_seasonCountdownText, std::move(text));
}

} // namespace Quellmark::Ui
