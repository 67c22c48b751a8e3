/*
 * Plays the entrance of the reveal popup and gives its presenter the board view and the close
 * button. Show starts each tween with this view as its owner, and KillTweens uses that same owner
 * to stop them together.
 */
#include "game/meta/skills/ui/SkillCollectionRevealPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/skills/ui/SkillCollectionTabView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark::Ui {

void SkillCollectionRevealPopupView::DescribeReferences(Engine::ReferenceList<SkillCollectionRevealPopupView>& list)
{
    list.Optional("boardView", &SkillCollectionRevealPopupView::_boardView);
    list.Optional("backgroundCanvasGroup", &SkillCollectionRevealPopupView::_backgroundCanvasGroup);
    list.Optional("panel", &SkillCollectionRevealPopupView::_panel);
    list.Optional("panelCanvasGroup", &SkillCollectionRevealPopupView::_panelCanvasGroup);
    list.Optional("closeButton", &SkillCollectionRevealPopupView::_closeButton);
    list.Optional("titleText", &SkillCollectionRevealPopupView::_titleText);
}

void SkillCollectionRevealPopupView::SetTitle(std::string title)
{
    SetPlainText(_titleText, std::move(title));
}

void SkillCollectionRevealPopupView::Show()
{
    // The animations start together and none is waited for. The fades go from 0 to 1 in 0.25
    // seconds and the bounce takes 0.3, so the panel is fully opaque just before it settles.
    UiAnimationUtility::FadeToAsync(_backgroundCanvasGroup, 0, BackgroundFadeAlpha, BackgroundFadeDuration, this);
    if (_panelCanvasGroup)
        UiAnimationUtility::FadeToAsync(_panelCanvasGroup, 0, BackgroundFadeAlpha, BackgroundFadeDuration, this);
    // The panel and its canvas group are separate references, so one can animate without the
    // other.
    if (_panel)
        UiAnimationUtility::PopupBounceInAsync(_panel, PanelBounceDuration, this);
}

void SkillCollectionRevealPopupView::KillTweens()
{
    UiAnimationUtility::KillAll(this);
}

} // namespace Quellmark::Ui
