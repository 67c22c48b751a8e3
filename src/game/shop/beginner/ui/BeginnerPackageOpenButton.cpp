#include "game/shop/beginner/ui/BeginnerPackageOpenButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/shop/beginner/ui/BeginnerPackagePopupPresenter.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<BeginnerPackageOpenButton> registrar{"BeginnerPackageOpenButton"};
} // namespace

using Tavrik::Services::MainInstaller;

void BeginnerPackageOpenButton::DescribeReferences(Engine::ReferenceList<BeginnerPackageOpenButton>& list)
{
    list.Required("beginnerPackageButton", &BeginnerPackageOpenButton::_button);
    list.Optional("content", &BeginnerPackageOpenButton::_content);
}

void BeginnerPackageOpenButton::Awake()
{
    ButtonBinding::Bind(_button, {this, &BeginnerPackageOpenButton::Open});
}

void BeginnerPackageOpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &BeginnerPackageOpenButton::Open});
}

void BeginnerPackageOpenButton::OnEnable()
{
    _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (_messageBroker)
        _messageBroker->Subscribe<BeginnerPackageStateChangedMessage>(
            {this, &BeginnerPackageOpenButton::OnStateChanged});
    UpdateVisibility();
}

void BeginnerPackageOpenButton::OnDisable()
{
    if (_messageBroker)
        _messageBroker->Unsubscribe<BeginnerPackageStateChangedMessage>(this);
    _messageBroker.reset();
}

void BeginnerPackageOpenButton::OnStateChanged(const BeginnerPackageStateChangedMessage&)
{
    UpdateVisibility();
}

void BeginnerPackageOpenButton::UpdateVisibility()
{
    auto service = MainInstaller::ResolveOrNull<Contracts::IBeginnerPackageService>();
    const bool visible = !service || !service->IsAllCompleted();
    if (_content)
        _content->SetActive(visible);
    else
        Owner().SetActive(visible);
}

void BeginnerPackageOpenButton::Open()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<BeginnerPackagePopupPresenter>();
}

} // namespace Quellmark::Ui
