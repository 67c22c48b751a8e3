#include "game/ui/lobby/membership/MembershipOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/lobby/membership/MembershipPopupPresenter.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<MembershipOpenButton> registrar{"MembershipOpenButton"};
} // namespace

void MembershipOpenButton::Awake()
{
    _button = Owner().GetComponent<Engine::Ui::Button>();
    ButtonBinding::Bind(_button, {this, &MembershipOpenButton::OnClick});
}

void MembershipOpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &MembershipOpenButton::OnClick});
}

void MembershipOpenButton::OnClick()
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<MembershipPopupPresenter>();
}

} // namespace Quellmark::Ui
