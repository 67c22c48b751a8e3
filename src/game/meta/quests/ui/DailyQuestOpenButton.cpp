/*
 * Opens the daily quest popup through the UI service when the button is clicked.
 */
#include "game/meta/quests/ui/DailyQuestOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/quests/ui/DailyQuestPopupPresenter.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<DailyQuestOpenButton> registrar{"DailyQuestOpenButton"};
} // namespace

// Does nothing when no UI service is bound. The task of the opening is not awaited, so the click
// returns without waiting for the popup.
void DailyQuestOpenButton::Open()
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<DailyQuestPopupPresenter>();
}

} // namespace Quellmark
