/*
 * Opens the launching event's popup on a click: the UI service is looked up at that moment and
 * asked for the presenter, and without the service the click does nothing.
 */
#include "game/meta/events/ui/LaunchingEventOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/events/ui/LaunchingEventUIPresenter.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<LaunchingEventOpenButton> registrar{"LaunchingEventOpenButton"};
} // namespace

void LaunchingEventOpenButton::Open()
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<LaunchingEventUIPresenter>();
}

} // namespace Quellmark
