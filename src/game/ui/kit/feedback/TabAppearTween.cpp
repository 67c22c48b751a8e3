/*
 * Tweens scale, alpha and anchored position from a start state to a captured rest state whenever
 * the component is enabled. Awake captures rest, then OnEnable either plays at once or applies the
 * start state and polls the fader frame by frame until the screen is clear. OnDisable ends the
 * wait and the tweens and puts the rest values back. Rest has to be captured before the start
 * state is first applied, because later entrances end on those values.
 */
#include "game/ui/kit/feedback/TabAppearTween.h"

#include "engine/animation/Tween.h"
#include "engine/async/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IScreenFaderService.h"

#include <algorithm>

namespace Quellmark {

// Copies settings and the canvas group. The rest state, the rectangle and a pending wait keep
// their defaults, so that a clone captures its own rest and does not share the source's wait.
TabAppearTween::TabAppearTween(const TabAppearTween& other)
    : Component(other)
    , _duration(other._duration)
    , _delay(other._delay)
    , _ease(other._ease)
    , _useUnscaledTime(other._useUnscaledTime)
    , _waitWhileScreenCovered(other._waitWhileScreenCovered)
    , _enableScale(other._enableScale)
    , _fromScale(other._fromScale)
    , _enableFade(other._enableFade)
    , _canvasGroup(other._canvasGroup)
    , _fromAlpha(other._fromAlpha)
    , _enableSlide(other._enableSlide)
    , _slideOffset(other._slideOffset)
{}

// Stores the values for the next Play; tweens already started keep the duration, delay and ease
// they were given.
void TabAppearTween::Configure(Settings settings)
{
    _duration = settings.Duration;
    _delay = settings.Delay;
    _ease = settings.Ease;
    _useUnscaledTime = settings.UseUnscaledTime;
    _waitWhileScreenCovered = settings.WaitWhileScreenCovered;
    _enableScale = settings.EnableScale;
    _fromScale = settings.FromScale;
    _enableFade = settings.EnableFade;
    _fromAlpha = settings.FromAlpha;
    _enableSlide = settings.EnableSlide;
    _slideOffset = settings.SlideOffset;
}

void TabAppearTween::Awake()
{
    _rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    // A group handed over through SetCanvasGroup or by cloning wins over the one on this object.
    if (!_canvasGroup)
        _canvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
    CaptureRest();
}

void TabAppearTween::CaptureRest()
{
    _restScale = Owner().Transform().LocalScale();
    if (_rect)
        _restAnchoredPos = _rect->AnchoredPosition();
    _restAlpha = _canvasGroup ? _canvasGroup->Alpha() : 1.0f;
    _restCaptured = true;
}

bool TabAppearTween::IsScreenCovered()
{
    auto fader = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IScreenFaderService>();
    // With no fader registered the screen counts as uncovered, so the entrance plays at once.
    return fader && fader->IsCovered();
}

void TabAppearTween::OnEnable()
{
    if (!_restCaptured)
        CaptureRest();
    CancelDeferredStart();
    if (!_waitWhileScreenCovered || !IsScreenCovered())
    {
        Play();
        return;
    }
    // Without this the panel would stand at rest under the clearing cover, then jump back when its
    // entrance began.
    ApplyFromState();
    _deferCts.emplace();
    (void)PlayWhenUncoveredAsync(_deferCts->Token());
}

Engine::Task<> TabAppearTween::PlayWhenUncoveredAsync(Engine::CancellationToken token)
{
    // Taken before the first await, so that it can still be checked if the component is destroyed
    // during the wait. Below it is tested first, which keeps Owner() from being reached in that
    // case.
    const auto destroyed = DestroyToken();
    while (!token.IsCancellationRequested() && IsScreenCovered())
        co_await Engine::NextFrame();
    if (destroyed.IsCancellationRequested() || token.IsCancellationRequested() || !Owner().IsActiveInHierarchy())
        co_return;
    Play();
}

void TabAppearTween::Play()
{
    Engine::Tweens::Kill(this);
    if (!_enableScale && !_enableFade && !_enableSlide)
        return;
    // Written at once even when there is a delay, so the panel holds its start state until the
    // tweens move. With a delay of 0.2 and a duration of 0.3 it rests after 0.5 seconds.
    ApplyFromState();
    const auto started = [this](Engine::Tween tween) {
        tween.SetEase(_ease).SetOwner(this).SetUnscaled(_useUnscaledTime);
        if (_delay > 0)
            tween.SetDelay(_delay);
    };
    if (_enableScale && _rect)
        started(Engine::Tweens::Scale(OwnerHandle(), _restScale, _duration));
    if (_enableFade && _canvasGroup)
        started(Engine::Ui::TweenAlpha(_canvasGroup, _restAlpha, _duration));
    if (_enableSlide && _rect)
        started(Engine::Ui::TweenAnchoredPosition(_rect, _restAnchoredPos, _duration));
}

void TabAppearTween::ApplyFromState()
{
    if (_enableScale)
        Owner().Transform().SetLocalScale(_fromScale);
    if (_enableFade && _canvasGroup)
        _canvasGroup->SetAlpha(std::clamp(_fromAlpha, 0.0f, 1.0f));
    // The offset is added to the rest position, not to the current one, so replays do not drift:
    // rest (0, 50) with offset (0, -200) starts at (0, -150).
    if (_enableSlide && _rect)
        _rect->SetAnchoredPosition(_restAnchoredPos + _slideOffset);
}

void TabAppearTween::RestoreRest()
{
    if (_enableScale)
        Owner().Transform().SetLocalScale(_restScale);
    if (_enableSlide && _rect)
        _rect->SetAnchoredPosition(_restAnchoredPos);
    if (_enableFade && _canvasGroup)
        _canvasGroup->SetAlpha(_restAlpha);
}

void TabAppearTween::CancelDeferredStart()
{
    // Cancelling comes before the reset, since the waiting coroutine holds a token and learns from
    // it that it must not play.
    if (_deferCts)
        _deferCts->Cancel();
    _deferCts.reset();
}

void TabAppearTween::OnDisable()
{
    CancelDeferredStart();
    // The tweens are killed before rest is restored; one still running could move the panel away
    // again.
    Engine::Tweens::Kill(this);
    RestoreRest();
}

void TabAppearTween::OnDestroy()
{
    CancelDeferredStart();
    Engine::Tweens::Kill(this);
}

void TabAppearTween::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    // The copied handle still points at the source's group, so without the remap a clone could
    // fade the original panel. The rectangle needs none, as Awake looks it up.
    _canvasGroup = map.Remap(_canvasGroup);
}

} // namespace Quellmark
