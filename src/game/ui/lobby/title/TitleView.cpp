/*
 * Shows one of three start-up states at a time and passes button presses on to its listeners.
 * Awake hooks up the buttons and starts in Loading; SetState then switches the groups, the touch
 * button and the pulsing hint together. OnDestroy takes back the listeners and stops the
 * animations.
 */
#include "game/ui/lobby/title/TitleView.h"

#include "engine/animation/Tween.h"
#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark::Ui {

void TitleView::DescribeReferences(Engine::ReferenceList<TitleView>& list)
{
    // The methods below, apart from OnDestroy, use these handles without a test, so the references
    // have to be required ones.
    list.Required("touchToStartButton", &TitleView::_touchToStartButton);
    list.Required("retryButton", &TitleView::_retryButton);
    list.Required("touchToStartLabel", &TitleView::_touchToStartLabel);
    list.Required("touchToStartCanvasGroup", &TitleView::_touchToStartCanvasGroup);
    list.Required("loadingGroup", &TitleView::_loadingGroup);
    list.Required("readyGroup", &TitleView::_readyGroup);
    list.Required("failedGroup", &TitleView::_failedGroup);
    list.Required("progressBarRoot", &TitleView::_progressBarRoot);
    list.Required("progressBarFill", &TitleView::_progressBarFill);
    list.Required("progressLabel", &TitleView::_progressLabel);
    list.Required("loadingLabel", &TitleView::_loadingLabel);
    list.Required("failedLabel", &TitleView::_failedLabel);
    list.Required("retryLabel", &TitleView::_retryLabel);
}

void TitleView::Awake()
{
    _touchToStartButton->AddListener({this, &TitleView::OnTouchToStartClicked});
    _retryButton->AddListener({this, &TitleView::OnRetryClicked});
    SetState(TitleViewState::Loading);
}

void TitleView::OnDestroy()
{
    // The tests here let the teardown run to its end even when a part is already gone. Each
    // listener is named by the same object and method as in Awake, so that it matches the one
    // added there.
    if (_touchToStartButton)
        _touchToStartButton->RemoveListener({this, &TitleView::OnTouchToStartClicked});
    if (_retryButton)
        _retryButton->RemoveListener({this, &TitleView::OnRetryClicked});
    if (_touchToStartCanvasGroup)
        Engine::Tweens::Kill(_touchToStartCanvasGroup);
    if (_progressBarFill)
        Engine::Tweens::Kill(_progressBarFill);
}

void TitleView::SetState(TitleViewState state)
{
    _state = state;
    _loadingGroup->SetActive(state == TitleViewState::Loading);
    _progressBarRoot->SetActive(state == TitleViewState::Loading);
    _readyGroup->SetActive(state == TitleViewState::Ready);
    _failedGroup->SetActive(state == TitleViewState::Failed);
    // A touch counts in the Ready state alone; in Loading and Failed the button takes no presses,
    // so PointerDown stays quiet.
    _touchToStartButton->SetInteractable(state == TitleViewState::Ready);

    if (state == TitleViewState::Ready)
        UiAnimationUtility::PlayLoopFade(_touchToStartCanvasGroup, _touchHintMinAlpha, _touchHintMaxAlpha,
                                         _touchHintFadeDuration, _touchToStartCanvasGroup);
    else
    {
        // The pulse has no end of its own, so leaving Ready has to stop it. It can stop anywhere
        // between 0.25 and 1, which is why the alpha is then put back to full.
        Engine::Tweens::Kill(_touchToStartCanvasGroup);
        _touchToStartCanvasGroup->SetAlpha(1);
    }
}

void TitleView::SetProgress(float value)
{
    // The label is written from the fill's own callback, so the number follows the moving bar and
    // doesn't jump ahead to the target.
    UiAnimationUtility::FillAmountTo(_progressBarFill, value, ProgressFillDuration,
                                     {this, &TitleView::UpdateProgressLabel});
}

void TitleView::SetTouchToStartText(std::string text)
{
    _touchToStartLabel->SetText(std::move(text));
}

void TitleView::SetStatusTexts(std::string loading, std::string failed, std::string retry)
{
    _loadingLabel->SetText(std::move(loading));
    _failedLabel->SetText(std::move(failed));
    _retryLabel->SetText(std::move(retry));
}

std::string TitleView::ProgressText(float value)
{
    // For example, 0.426 gives "43%" and 0.125, which is 12.5 percent, gives "12%". The value
    // isn't clamped, so 1.2 would read "120%".
    return std::to_string(Engine::RoundToInt(value * 100.0f)) + "%";
}

void TitleView::OnTouchToStartClicked()
{
    // With no listener the press is simply dropped.
    if (!_pointerDown.IsEmpty())
        _pointerDown.Invoke();
}

void TitleView::OnRetryClicked()
{
    if (!_retryRequested.IsEmpty())
        _retryRequested.Invoke();
}

void TitleView::UpdateProgressLabel(float value)
{
    _progressLabel->SetText(ProgressText(value));
}

} // namespace Quellmark::Ui
