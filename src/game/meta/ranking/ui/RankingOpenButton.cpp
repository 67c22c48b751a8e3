/*
 * Decides whether the ranking is open to the player by asking the tutorial and stage services at
 * that moment, and deactivates the button's owner if it is not. The check runs on enabling; Open
 * does not repeat it.
 */
#include "game/meta/ranking/ui/RankingOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/meta/ranking/ui/RankingPopupPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Engine::TemplateClassRegistrar<RankingOpenButton> registrar{"RankingOpenButton"};
} // namespace

bool RankingOpenButton::IsRankingUnlocked()
{
    auto tutorial = MainInstaller::ResolveOrNull<Contracts::ITutorialProgressService>();
    auto stages = MainInstaller::ResolveOrNull<Contracts::IStageService>();
    // Both conditions must hold, and a service that is not bound counts as a condition not met, so
    // the button stays hidden.
    return tutorial && tutorial->IsCompleted(UnlockTutorialFlag) && stages && stages->HasAnyStageRecord();
}

// Nothing here shows it again: the lobby is built anew when it is entered.
void RankingOpenButton::OnEnable()
{
    if (!IsRankingUnlocked())
        Owner().SetActive(false);
}

void RankingOpenButton::Open()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<RankingPopupPresenter>();
}

} // namespace Quellmark::Ui
