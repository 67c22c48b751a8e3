/*
 * Carries one tab's event type from setup to tap: Setup stores the type and the callback and wires
 * the button, and a tap hands the stored type back through that callback. The template may leave
 * out the button, the label or the mark.
 */
#include "game/shop/event/ui/EventShopTabButtonView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<EventShopTabButtonView> registrar{"EventShopTabButtonView"};
} // namespace

void EventShopTabButtonView::DescribeReferences(Engine::ReferenceList<EventShopTabButtonView>& list)
{
    list.Optional("button", &EventShopTabButtonView::_button);
    list.Optional("labelText", &EventShopTabButtonView::_labelText);
    list.Optional("activeMark", &EventShopTabButtonView::_activeMark);
}

void EventShopTabButtonView::OnDestroy()
{
    _onClicked = {};
    if (_button)
        _button->RemoveAllListeners();
}

void EventShopTabButtonView::Setup(std::string eventType, std::string label,
                                   Engine::Callback<void(const std::string&)> onClicked)
{
    _eventType = std::move(eventType);
    _onClicked = std::move(onClicked);
    if (_labelText)
        _labelText->SetText(std::move(label));
    if (_button)
    {
        // Setup can run again on the same tab; without the clearing, one tap would call OnClicked
        // twice.
        _button->RemoveAllListeners();
        _button->AddListener({this, &EventShopTabButtonView::OnClicked});
    }
}

void EventShopTabButtonView::SetSelected(bool selected)
{
    SetPartActive(_activeMark, selected);
}

void EventShopTabButtonView::OnClicked()
{
    if (_onClicked)
    {
        // Calling a copy keeps the callable alive even if the callback leads to Setup or
        // OnDestroy, which both overwrite _onClicked.
        auto clicked = _onClicked;
        clicked(_eventType);
    }
}

} // namespace Quellmark::Ui
