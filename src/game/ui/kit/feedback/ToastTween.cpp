/*
 * Builds the sequences that scale a target and fade a canvas group, for showing, for hiding, or
 * for both with a hold between. The Play methods go through Started, which kills the earlier
 * sequence and makes sure the rest state is captured, so one motion replaces another. Either the
 * target or the group may be missing, and the motion is then made of the other. The sequence is
 * returned so that the caller can attach what happens at its end.
 */
#include "game/ui/kit/feedback/ToastTween.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Quellmark {

Engine::Handle<ToastTween> ToastTween::On(Engine::SceneObject& panel)
{
    auto tween = panel.GetComponent<ToastTween>();
    if (!tween)
        tween = panel.AddComponent<ToastTween>();
    tween->SetTarget(panel.GetComponent<Engine::Ui::RectTransform>());
    tween->SetCanvasGroup(panel.GetComponent<Engine::Ui::CanvasGroup>());
    return tween;
}

// The rest state is left out so that a clone captures its own. Durations, eases and scale factors
// take the defaults from the class, which no method here changes.
ToastTween::ToastTween(const ToastTween& other)
    : Component(other)
    , _target(other._target)
    , _canvasGroup(other._canvasGroup)
    , _useUnscaledTime(other._useUnscaledTime)
{}

void ToastTween::Awake()
{
    if (!_target)
        _target = Owner().GetComponent<Engine::Ui::RectTransform>();
    CaptureRest();
}

void ToastTween::CaptureRest()
{
    // One capture has to last: taken again in mid-motion, a half-grown scale would become the new
    // rest. Without a target the flag stays false, so a later call can still capture once
    // SetTarget has run.
    if (_restCaptured || !_target)
        return;
    _restScale = _target->Owner().Transform().LocalScale();
    _restAlpha = _canvasGroup ? _canvasGroup->Alpha() : 1.0f;
    _restCaptured = true;
}

void ToastTween::OnDisable()
{
    // Killed first, so that no tween writes over the rest values. They are needed because a
    // finished hide leaves the panel clear and at half its rest scale.
    Engine::Tweens::Kill(this);
    if (!_restCaptured)
        return;
    if (_target)
        _target->Owner().Transform().SetLocalScale(_restScale);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(_restAlpha);
}

void ToastTween::OnDestroy()
{
    Engine::Tweens::Kill(this);
}

void ToastTween::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    // Without the remap a clone could go on moving and fading the panel it was copied from.
    _target = map.Remap(_target);
    _canvasGroup = map.Remap(_canvasGroup);
}

void ToastTween::AppendShow(Engine::Sequence& sequence)
{
    if (_target)
        sequence.Append(Engine::Tweens::Scale(_target->OwnerHandle(), _restScale, _showDuration).SetEase(_showEase));
    if (_canvasGroup)
    {
        auto fade = Engine::Ui::TweenAlpha(_canvasGroup, 1, _showFadeDuration);
        // Joined, the fade runs beside the scale: 0.15 seconds within 0.25. With no target there
        // is no scale step to join, so the fade becomes a step of its own.
        _target ? sequence.Join(fade) : sequence.Append(fade);
    }
}

void ToastTween::AppendHide(Engine::Sequence& sequence)
{
    if (_target)
        sequence.Append(
            Engine::Tweens::Scale(_target->OwnerHandle(), _restScale * _hideToScale, _hideDuration).SetEase(_hideEase));
    if (_canvasGroup)
    {
        auto fade = Engine::Ui::TweenAlpha(_canvasGroup, 0, _hideFadeDuration);
        _target ? sequence.Join(fade) : sequence.Append(fade);
    }
}

Engine::Sequence ToastTween::Started()
{
    // This has to come before the new sequence takes the same owner, or the kill would end that
    // one as well.
    Engine::Tweens::Kill(this);
    CaptureRest();
    Engine::Sequence sequence;
    sequence.SetOwner(this);
    sequence.SetUnscaled(_useUnscaledTime);
    return sequence;
}

Engine::Sequence ToastTween::PlayShow()
{
    auto sequence = Started();
    // Set directly rather than tweened, so the panel does not flash at full size. With a rest
    // scale of 1 it starts at 0.5 and grows to 1.
    if (_target)
        _target->Owner().Transform().SetLocalScale(_restScale * _showFromScale);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
    AppendShow(sequence);
    return sequence;
}

// Writes no start values, unlike PlayShow, so a hide during the show turns round from the present
// scale and alpha.
Engine::Sequence ToastTween::PlayHide()
{
    auto sequence = Started();
    AppendHide(sequence);
    return sequence;
}

Engine::Sequence ToastTween::PlayLifecycle(float holdDuration)
{
    auto sequence = PlayShow();
    // A hold of 2 gives 0.25 + 2 + 0.2 = 2.45 seconds for a panel with a target. Zero or less adds
    // no interval, and the hide follows the show directly.
    if (holdDuration > 0)
        sequence.AppendInterval(holdDuration);
    AppendHide(sequence);
    return sequence;
}

} // namespace Quellmark
