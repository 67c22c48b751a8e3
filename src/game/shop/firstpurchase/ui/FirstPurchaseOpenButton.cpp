#include "game/shop/firstpurchase/ui/FirstPurchaseOpenButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IFirstPurchaseService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/shop/firstpurchase/ui/FirstPurchasePopupPresenter.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<FirstPurchaseOpenButton> registrar{"FirstPurchaseOpenButton"};
} // namespace

using Tavrik::Services::MainInstaller;

void FirstPurchaseOpenButton::DescribeReferences(Engine::ReferenceList<FirstPurchaseOpenButton>& list)
{
    list.Required("firstPurchaseButton", &FirstPurchaseOpenButton::_button);
    list.Optional("content", &FirstPurchaseOpenButton::_content);
}

void FirstPurchaseOpenButton::Awake()
{
    ButtonBinding::Bind(_button, {this, &FirstPurchaseOpenButton::Open});
}

void FirstPurchaseOpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &FirstPurchaseOpenButton::Open});
}

void FirstPurchaseOpenButton::OnEnable()
{
    _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (_messageBroker)
        _messageBroker->Subscribe<FirstPurchaseStateChangedMessage>({this, &FirstPurchaseOpenButton::OnStateChanged});
    UpdateVisibility();
}

void FirstPurchaseOpenButton::OnDisable()
{
    if (_messageBroker)
        _messageBroker->Unsubscribe<FirstPurchaseStateChangedMessage>(this);
    _messageBroker.reset();
}

void FirstPurchaseOpenButton::OnStateChanged(const FirstPurchaseStateChangedMessage&)
{
    UpdateVisibility();
}

void FirstPurchaseOpenButton::UpdateVisibility()
{
    auto service = MainInstaller::ResolveOrNull<Contracts::IFirstPurchaseService>();
    const bool visible = !service || service->IsVisible();
    if (_content)
        _content->SetActive(visible);
    else
        Owner().SetActive(visible);
}

void FirstPurchaseOpenButton::Open()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<FirstPurchasePopupPresenter>();
}

} // namespace Quellmark::Ui
