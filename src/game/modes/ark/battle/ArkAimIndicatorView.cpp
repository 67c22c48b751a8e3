/*
 * Places, stretches and fades the aim marker. Show activates the object, and each Update then
 * moves the alpha towards its target. Hide only clears the flag, so the object stays active until
 * StepFade has brought the alpha down to 0 and switches it off; HideImmediate skips that fade.
 */
#include "game/modes/ark/battle/ArkAimIndicatorView.h"

#include "engine/async/Loop.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Modes {

namespace {

const Engine::TemplateClassRegistrar<ArkAimIndicatorView> registrar{"ArkAimIndicatorView"};

} // namespace

void ArkAimIndicatorView::DescribeReferences(Engine::ReferenceList<ArkAimIndicatorView>& list)
{
    list.Required("range", &ArkAimIndicatorView::_range);
    list.Required("rangeSprite", &ArkAimIndicatorView::_rangeSprite);
}

void ArkAimIndicatorView::Awake()
{
    _alpha = 0;
    ApplyAlpha();
    Owner().SetActive(false);
}

void ArkAimIndicatorView::Show(Engine::Vector2 origin, Engine::Vector2 direction, float length)
{
    // The alpha is not reset, so a Show during the fade-out brightens from the current value
    // without a jump.
    Owner().SetActive(true);
    _showing = true;
    SetLength(length);
    UpdateAim(origin, direction);
}

void ArkAimIndicatorView::SetLength(float length)
{
    if (!_range)
        return;
    // A reach of 10.24 gives a scale of 2; zero or less falls back to the sprite's own length.
    const float y = length > 0 ? length / SpriteWorldLength : 1.0f;
    auto scale = _range->Transform().LocalScale();
    if (std::abs(scale.Y - y) > 1e-5f)
    {
        scale.Y = y;
        _range->Transform().SetLocalScale(scale);
    }
}

float ArkAimIndicatorView::Length() const
{
    return _range ? _range->Transform().LocalScale().Y * SpriteWorldLength : SpriteWorldLength;
}

void ArkAimIndicatorView::UpdateAim(Engine::Vector2 origin, Engine::Vector2 direction)
{
    auto& transform = Owner().Transform();
    transform.SetPosition({origin.X, origin.Y, 0});
    // The sprite points up when unrotated, so an aim to the right, at 0 degrees, turns it by -90.
    // A direction of almost no length has no usable angle and keeps the last rotation.
    if (direction.SqrLength() > 1e-10f)
        transform.SetRotation(direction.Angle() - 90.0f);
}

void ArkAimIndicatorView::HideImmediate()
{
    _showing = false;
    _alpha = 0;
    ApplyAlpha();
    Owner().SetActive(false);
}

void ArkAimIndicatorView::Update()
{
    StepFade(Engine::Loop::Current().UnscaledDeltaTime());
}

void ArkAimIndicatorView::StepFade(float unscaledDeltaTime)
{
    const float target = _showing ? _maxAlpha : 0.0f;
    const float duration = _showing ? _fadeInDuration : _fadeOutDuration;
    if (duration > 0)
    {
        // The speed is that of a full fade: 0.39 over 0.12 s is 3.25 per second, so a 0.02 s frame
        // adds 0.065. The clamp to the target prevents overshoot.
        const float step = _maxAlpha / duration * unscaledDeltaTime;
        _alpha = _alpha < target ? std::min(target, _alpha + step) : std::max(target, _alpha - step);
    }
    else
        _alpha = target;
    ApplyAlpha();
    if (!_showing && _alpha <= 0)
        Owner().SetActive(false);
}

void ArkAimIndicatorView::ApplyAlpha()
{
    if (!_rangeSprite)
        return;
    auto color = _rangeSprite->Color();
    color.A = _alpha;
    _rangeSprite->SetColor(color);
}

} // namespace Quellmark::Modes
