/*
 * Opens the membership popup through the UI service, which is looked up at each click; when none
 * is registered the click does nothing. The registrar names the class for templates.
 */
#include "game/ui/lobby/membership/MembershipOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/ui/lobby/membership/MembershipPopupPresenter.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<MembershipOpenButton> registrar{"MembershipOpenButton"};
} // namespace

void MembershipOpenButton::Open()
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<MembershipPopupPresenter>();
}

} // namespace Quellmark::Ui
