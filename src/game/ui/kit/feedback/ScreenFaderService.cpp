/*
 * Fades a cover by animating the alpha of one canvas group, and derives from that alpha whether
 * the cover catches input. The service passes requests on to the view it was given and does
 * nothing while it has none. A fade blocks input at its start and decides again from the alpha it
 * ended on. The target of the latest fade stays in _fadeTarget: losing focus jumps to it, while
 * SetAlpha kills the running tween and clears it.
 */
#include "game/ui/kit/feedback/ScreenFaderService.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<ScreenFaderView> registrar{"ScreenFaderView"};

Engine::Task<> Finished()
{
    co_return;
}

} // namespace

void ScreenFaderView::DescribeReferences(Engine::ReferenceList<ScreenFaderView>& list)
{
    list.Required("canvasGroup", &ScreenFaderView::_canvasGroup);
}

void ScreenFaderView::Awake()
{
    if (!_canvasGroup)
        return;
    _canvasGroup->SetInteractable(false);
    // A cover loaded opaque has to block before any fade has run, so the alpha it starts with
    // decides.
    ApplyRaycastBlocking(_canvasGroup->Alpha());
    if (auto* loop = Engine::Loop::TryCurrent())
        loop->FocusChanged().Add({this, [this](bool focused) {
                                      if (!focused)
                                          OnFocusLost();
                                  }});
}

void ScreenFaderView::OnDestroy()
{
    // Each start of the game makes a fader of its own; the one before stops listening.
    if (auto* loop = Engine::Loop::TryCurrent())
        loop->FocusChanged().RemoveOwner(this);
}

float ScreenFaderView::CurrentAlpha() const
{
    return _canvasGroup ? _canvasGroup->Alpha() : 0.0f;
}

Engine::Task<> ScreenFaderView::FadeToAsync(float fromAlpha, float toAlpha, std::optional<float> duration,
                                            Engine::CancellationToken cancellation)
{
    if (!_canvasGroup)
        co_return;
    const float time = duration.value_or(_defaultDuration);
    // Blocks up front, whatever fromAlpha is. Blocking is not updated while the tween runs, so a
    // fade from 0 to 1 would otherwise let touches through until its end.
    ApplyRaycastBlocking(1);
    auto fade = FadeAndSettleAsync(fromAlpha, toAlpha, time);
    try
    {
        co_await Engine::WaitUntil([fade] { return fade.IsCompleted(); }, std::move(cancellation));
    }
    catch (const Engine::CancelledError&)
    {
        // The caller stops waiting; the fade itself plays on.
    }
}

Engine::Task<> ScreenFaderView::FadeAndSettleAsync(float fromAlpha, float toAlpha, float duration)
{
    // Clamped because OnFocusLost may hand it straight to SetAlpha. It is kept after the fade has
    // ended, so a later loss of focus sets the same end alpha once more.
    _fadeTarget = std::clamp(toAlpha, 0.0f, 1.0f);
    co_await UiAnimationUtility::FadeToAsync(_canvasGroup, fromAlpha, toAlpha, duration, this);
    // A cover that has faded to clear lets touches through again.
    if (_canvasGroup)
        ApplyRaycastBlocking(_canvasGroup->Alpha());
}

void ScreenFaderView::SetAlpha(float alpha)
{
    if (!_canvasGroup)
        return;
    // The tween goes first: left running, it would write over the alpha set below on its next
    // step.
    UiAnimationUtility::KillAll(this);
    _fadeTarget.reset();
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    _canvasGroup->SetAlpha(alpha);
    ApplyRaycastBlocking(alpha);
}

void ScreenFaderView::ApplyRaycastBlocking(float alpha)
{
    // The comparison is strict: an alpha of 0.01 counts as clear and lets touches pass, 0.02
    // blocks.
    if (_canvasGroup)
        _canvasGroup->SetBlocksInput(alpha > RaycastBlockAlphaThreshold);
}

void ScreenFaderView::OnFocusLost()
{
    // Stopped half-way the cover would block for good: finish the fade at once instead.
    if (_fadeTarget)
        SetAlpha(*_fadeTarget);
    else
        UiAnimationUtility::KillAll(this);
}

Engine::Task<> ScreenFaderService::FadeOutAsync(std::optional<float> duration, Engine::CancellationToken cancellation)
{
    // Out leads to the opaque cover, alpha 1; FadeInAsync leads back to 0 and uncovers the screen.
    return FadeToAsync(1, duration, std::move(cancellation));
}

Engine::Task<> ScreenFaderService::FadeInAsync(std::optional<float> duration, Engine::CancellationToken cancellation)
{
    return FadeToAsync(0, duration, std::move(cancellation));
}

Engine::Task<> ScreenFaderService::FadeToAsync(float toAlpha, std::optional<float> duration,
                                               Engine::CancellationToken cancellation)
{
    auto* view = _view.TryGet();
    if (!view)
        return Finished();
    // Starting from the present alpha keeps a fade asked for during another one free of a jump: at
    // 0.4, a fade in runs from 0.4 to 0.
    return view->FadeToAsync(view->CurrentAlpha(), toAlpha, duration, std::move(cancellation));
}

void ScreenFaderService::SetCovered(bool covered)
{
    if (auto* view = _view.TryGet())
        view->SetAlpha(covered ? 1.0f : 0.0f);
}

bool ScreenFaderService::IsCovered() const
{
    auto* view = _view.TryGet();
    // A cover at alpha 0.02 already counts, so the answer is true through nearly the whole of a
    // fade, in either direction.
    return view && view->CurrentAlpha() > CoveredAlphaThreshold;
}

} // namespace Quellmark
