/*
 * Opens the profile popup when the button is triggered, and registers the class under its name for
 * templates.
 */
#include "game/meta/profile/ui/ProfileOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/profile/ui/ProfilePopupPresenter.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ProfileOpenButton> registrar{"ProfileOpenButton"};
} // namespace

void ProfileOpenButton::Open()
{
    // Without a UI service the tap does nothing.
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<ProfilePopupPresenter>();
}

} // namespace Quellmark::Ui
