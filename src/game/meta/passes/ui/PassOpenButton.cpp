/*
 * Opens the all-pass popup with pass id 0, which names no tab, so the presenter falls back to the
 * first usable one; without a UI service the click does nothing.
 */
#include "game/meta/passes/ui/PassOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/passes/ui/AllPassPopupPresenter.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<PassOpenButton> registrar{"PassOpenButton"};
} // namespace

void PassOpenButton::Open()
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<AllPassPopupPresenter>(AllPassPopupData{.PassId = 0});
}

} // namespace Quellmark
