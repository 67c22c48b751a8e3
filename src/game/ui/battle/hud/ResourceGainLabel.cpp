/*
 * Animates one label's scale, position and alpha in a single unscaled sequence. The owner
 * positions and activates the object, then calls Play; a natural end runs the callback, while
 * KillSequence stops the motion without calling it. A label stopped that way must be reclaimed by
 * its owner.
 */
#include "game/ui/battle/hud/ResourceGainLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<ResourceGainLabel> registrar{"ResourceGainLabel"};

} // namespace

void ResourceGainLabel::DescribeReferences(Engine::ReferenceList<ResourceGainLabel>& list)
{
    list.Optional("text", &ResourceGainLabel::_text);
    list.Optional("canvasGroup", &ResourceGainLabel::_canvasGroup);
}

Engine::Handle<Engine::Ui::RectTransform> ResourceGainLabel::Rect()
{
    if (!_rect)
        _rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    return _rect;
}

// Stops the sequence first, or a running tween would overwrite the alpha and scale set here.
// Position is left to the caller.
void ResourceGainLabel::ResetState()
{
    KillSequence();
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
    Owner().Transform().SetLocalScale({_startScale, _startScale});
}

void ResourceGainLabel::KillSequence()
{
    if (_playing)
        _sequence.Kill();
    _playing = false;
}

void ResourceGainLabel::Play(std::string content, GainLabelDone onComplete)
{
    // With nothing to show, the callback runs before Play returns.
    if (!_text)
    {
        if (onComplete)
            onComplete(Engine::Handle<ResourceGainLabel>(this));
        return;
    }
    _text->SetText(std::move(content));
    KillSequence();
    _onComplete = std::move(onComplete);
    auto self = OwnerHandle();
    self->Transform().SetLocalScale({_startScale, _startScale});
    if (_canvasGroup)
        _canvasGroup->SetAlpha(1);

    auto rect = Rect();
    const Engine::Vector2 start = rect ? rect->AnchoredPosition() : Engine::Vector2{};
    // With the defaults, the scale grows from 0.85 to 1 in 0.1 s while the label rises 60 over 0.8
    // s. The fade starts at 0.8 * 0.4 = 0.32 s and lasts 0.48 s, so both end together.
    _sequence = Engine::Sequence();
    _sequence.Append(
        Engine::Tweens::Scale(self, {_peakScale, _peakScale}, _popInDuration).SetEase(Engine::Ease::OutBack));
    if (rect)
        _sequence.Join(Engine::Ui::TweenAnchoredPosition(rect, {start.X, start.Y + _riseDistance}, _duration)
                           .SetEase(Engine::Ease::OutQuad));
    if (_canvasGroup)
    {
        const float fadeStart = _duration * std::clamp(_fadeStartProgress, 0.0f, 1.0f);
        _sequence.Insert(fadeStart, Engine::Ui::TweenAlpha(_canvasGroup, 0, std::max(_duration - fadeStart, 0.01f))
                                        .SetEase(Engine::Ease::InQuad));
    }
    _sequence.SetUnscaled().SetOwner(this).OnComplete({this, &ResourceGainLabel::OnSequenceCompleted});
    _playing = true;
}

void ResourceGainLabel::Awake()
{
    if (!_canvasGroup)
        _canvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
}

void ResourceGainLabel::OnDisable()
{
    KillSequence();
}

void ResourceGainLabel::OnSequenceCompleted()
{
    // Cleared before the callback, which may deactivate this object and reach KillSequence through
    // OnDisable. Moving the callback out first lets its receiver call Play again without losing
    // the new one.
    _playing = false;
    auto done = std::move(_onComplete);
    _onComplete = {};
    if (done)
        done(Engine::Handle<ResourceGainLabel>(this));
}

} // namespace Quellmark::Ui
