#include "game/meta/ranking/ui/RankingOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/meta/ranking/ui/RankingPopupPresenter.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Engine::TemplateClassRegistrar<RankingOpenButton> registrar{"RankingOpenButton"};
} // namespace

bool RankingOpenButton::IsRankingUnlocked()
{
    auto tutorial = MainInstaller::ResolveOrNull<Contracts::ITutorialProgressService>();
    auto stages = MainInstaller::ResolveOrNull<Contracts::IStageService>();
    return tutorial && tutorial->IsCompleted(UnlockTutorialFlag) && stages && stages->HasAnyStageRecord();
}

void RankingOpenButton::DescribeReferences(Engine::ReferenceList<RankingOpenButton>& list)
{
    list.Required("rankingButton", &RankingOpenButton::_button);
}

void RankingOpenButton::Awake()
{
    ButtonBinding::Bind(_button, {this, &RankingOpenButton::OnClick});
}

// Nothing here shows it again: the lobby is built anew when it is entered.
void RankingOpenButton::OnEnable()
{
    if (!IsRankingUnlocked())
        Owner().SetActive(false);
}

void RankingOpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &RankingOpenButton::OnClick});
}

void RankingOpenButton::OnClick()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<RankingPopupPresenter>();
}

} // namespace Quellmark::Ui
