/*
 * Opens the training popup through the UI service, and on enabling hides its own object when the
 * training service reports everything completed; if a service cannot be resolved, that step does
 * nothing.
 */
#include "game/meta/newbie/ui/NewbieTrainingOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/quests/INewbieTrainingService.h"
#include "game/meta/newbie/ui/NewbieTrainingPopupPresenter.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<NewbieTrainingOpenButton> registrar{"NewbieTrainingOpenButton"};
} // namespace

void NewbieTrainingOpenButton::Open()
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<NewbieTrainingPopupPresenter>();
}

void NewbieTrainingOpenButton::OnEnable()
{
    // The base class enables first, before the object may be switched off below.
    OpenButton::OnEnable();
    auto training = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::INewbieTrainingService>();
    if (training && training->IsAllCompleted())
        Owner().SetActive(false);
}

} // namespace Quellmark
