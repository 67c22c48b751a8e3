/*
 * Runs a guide popup: opening it marks the guide as seen, binds the buttons and starts a bounce-in
 * of the panel, and closing it stops that animation. The close button and the frame's dim share
 * one handler, and the odds button opens a second popup.
 */
#include "game/meta/luckyminion/ui/LuckyMinionTutorialPopupPresenter.h"

#include "game/meta/luckyminion/ui/LuckyMinionViewParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/meta/luckyminion/ui/LuckyMinionProbabilityPopupPresenter.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<LuckyMinionTutorialPopupPresenter> registrar;
} // namespace

void LuckyMinionTutorialPopupView::DescribeReferences(Engine::ReferenceList<LuckyMinionTutorialPopupView>& list)
{
    list.Optional("closeButton", &LuckyMinionTutorialPopupView::_closeButton);
    list.Optional("probabilityButton", &LuckyMinionTutorialPopupView::_probabilityButton);
    list.Optional("contentRoot", &LuckyMinionTutorialPopupView::_contentRoot);
}

Engine::Handle<Engine::Ui::Button> LuckyMinionTutorialPopupView::BackgroundCloseButton() const
{
    return LuckyMinionViewParts::FrameBackground(Owner());
}

void LuckyMinionTutorialPopupPresenter::OnOpened()
{
    // Marked on opening, not on closing, so a guide that is cut short still counts as seen.
    // Without the service the popup opens all the same, but nothing is marked.
    if (auto service = MainInstaller::ResolveOrNull<ILuckyMinionEventService>())
        service->MarkTutorialSeen();
    auto& view = View();
    Bind(view.CloseButton(), {this, &LuckyMinionTutorialPopupPresenter::OnCloseClicked});
    Bind(view.BackgroundCloseButton(), {this, &LuckyMinionTutorialPopupPresenter::OnCloseClicked});
    Bind(view.ProbabilityButton(), {this, &LuckyMinionTutorialPopupPresenter::OnProbabilityClicked});
    // The task is not awaited, so the buttons work while the panel is still moving.
    if (view.ContentRoot())
        (void)UiAnimationUtility::PopupBounceInAsync(view.ContentRoot(), AppearDuration, Engine::OwnerRef(this));
}

void LuckyMinionTutorialPopupPresenter::OnClosed()
{
    // Uses the same owner as the bounce-in did, so closing within its 0.35 seconds stops it rather
    // than letting it run on.
    UiAnimationUtility::KillAll(Engine::OwnerRef(this));
}

void LuckyMinionTutorialPopupPresenter::OnCloseClicked()
{
    Close();
}

// Does not close the guide.
void LuckyMinionTutorialPopupPresenter::OnProbabilityClicked()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<LuckyMinionProbabilityPopupPresenter>();
}

} // namespace Quellmark::Ui
