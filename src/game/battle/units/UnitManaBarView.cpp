/*
 * Turns a mana value into the width and colour of the fill sprite, and skips changes too small to
 * see. The last drawn value is the shared state: it decides whether a new one is drawn, and it
 * gives the colour to return to after exhaustion. Exhaustion overrides the colour alone; the width
 * keeps following the mana.
 */
#include "game/battle/units/UnitManaBarView.h"

#include "engine/core/Numbers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {
namespace {

bool Approximately(float a, float b)
{
    return std::fabs(a - b) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

} // namespace

const Engine::Color UnitManaBarView::EmptyColor = Engine::Color::FromBytes(194, 31, 32);
const Engine::Color UnitManaBarView::FullColor = Engine::Color::FromBytes(130, 207, 221);
const Engine::Color UnitManaBarView::ExhaustedColor = Engine::Color::FromBytes(101, 133, 212);

void UnitManaBarView::DescribeReferences(Engine::ReferenceList<UnitManaBarView>& list)
{
    list.Required("manaFill", &UnitManaBarView::_fill);
    list.Required("manaBack", &UnitManaBarView::_back);
}

void UnitManaBarView::Awake()
{
    // Captured once, before any mirroring changes the scale that later mirroring starts from.
    if (!_baseScaleCaptured)
    {
        _baseScale = Owner().Transform().LocalScale();
        _baseScaleCaptured = true;
    }
}

void UnitManaBarView::OnEnable()
{
    // The next value always draws.
    _lastNormalized = -1;
    _exhausted = false;
}

void UnitManaBarView::SetMana(float normalized)
{
    const float value = Engine::Clamp01(normalized);
    const bool edge = Approximately(value, 0) || Approximately(value, 1);
    // After 0.50, a value of 0.505 is skipped. The two ends are exempt, so a step from 0.995 to 1
    // still shows a full bar.
    if (!edge && std::fabs(value - _lastNormalized) < MinDeltaToRefresh)
        return;
    if (Approximately(value, _lastNormalized))
        return;
    _lastNormalized = value;
    auto& fill = _fill->Owner().Transform();
    // A value of 0.03 is drawn 0.1 wide, while its colour still comes from 0.03.
    fill.SetLocalScale({std::max(value, MinDisplayValue), fill.LocalScale().Y});
    if (!_exhausted)
        Paint(value);
}

void UnitManaBarView::SetExhausted(bool exhausted)
{
    if (_exhausted == exhausted)
        return;
    _exhausted = exhausted;
    // Back to the colour of the value kept meanwhile; -1, before a first value, counts as 0.
    if (exhausted)
        _fill->SetColor(ExhaustedColor);
    else
        Paint(std::max(_lastNormalized, 0.0f));
}

void UnitManaBarView::SetVisible(bool visible)
{
    _fill->SetEnabled(visible);
    _back->SetEnabled(visible);
}

void UnitManaBarView::ApplyUnitFacingMirror(float unitScaleX)
{
    // Two negative scales, the unit's and the bar's, cancel out.
    const float x = unitScaleX < 0 ? -std::fabs(_baseScale.X) : std::fabs(_baseScale.X);
    Owner().Transform().SetLocalScale({x, _baseScale.Y});
}

float UnitManaBarView::ShownFill() const
{
    return _fill->Owner().Transform().LocalScale().X;
}

Engine::Color UnitManaBarView::FillColor() const
{
    return _fill->Color();
}

void UnitManaBarView::Paint(float value)
{
    // At 0.25 the colour is halfway (0.25 / 0.5); from 0.5 on it is full.
    _fill->SetColor(Engine::Color::Lerp(EmptyColor, FullColor, std::min(1.0f, value / FullColorRatio)));
}

} // namespace Quellmark
