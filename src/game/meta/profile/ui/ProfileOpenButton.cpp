#include "game/meta/profile/ui/ProfileOpenButton.h"

#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/profile/ui/ProfilePopupPresenter.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ProfileOpenButton> registrar{"ProfileOpenButton"};
} // namespace

void ProfileOpenButton::DescribeReferences(Engine::ReferenceList<ProfileOpenButton>& list)
{
    list.Required("profileOpenButton", &ProfileOpenButton::_button);
}

void ProfileOpenButton::Awake()
{
    ButtonBinding::Bind(_button, {this, &ProfileOpenButton::OnClick});
}

void ProfileOpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &ProfileOpenButton::OnClick});
}

void ProfileOpenButton::OnClick()
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<ProfilePopupPresenter>();
}

} // namespace Quellmark::Ui
