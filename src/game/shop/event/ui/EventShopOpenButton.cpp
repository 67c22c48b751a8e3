/*
 * Awake takes the event type from a label, hides that label and binds the tap to Open, which
 * passes the type to the popup as its data. SetEventType replaces the type, but a call made before
 * Awake is overwritten by the label's text when the template has the label.
 */
#include "game/shop/event/ui/EventShopOpenButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/shop/event/ui/PassEventShopPopupPresenter.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<EventShopOpenButton> registrar{"EventShopOpenButton"};
} // namespace

void EventShopOpenButton::DescribeReferences(Engine::ReferenceList<EventShopOpenButton>& list)
{
    list.Required("eventShopButton", &EventShopOpenButton::_button);
    list.Optional("eventType", &EventShopOpenButton::_eventTypeLabel);
}

void EventShopOpenButton::Awake()
{
    if (_eventTypeLabel)
    {
        _eventType = _eventTypeLabel->Text();
        SetPartActive(_eventTypeLabel->OwnerHandle(), false);
    }
    ButtonBinding::Bind(_button, {this, &EventShopOpenButton::Open});
}

void EventShopOpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &EventShopOpenButton::Open});
}

void EventShopOpenButton::Open()
{
    // Without an event type there is no shop to open, so the tap does nothing.
    if (_eventType.empty())
        return;
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<PassEventShopPopupPresenter>(PassEventShopPopupData{_eventType});
}

} // namespace Quellmark::Ui
