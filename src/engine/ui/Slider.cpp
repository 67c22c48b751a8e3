/*
 * The value setters, the range and the pointer all end in Set, which clamps, stores, redraws and
 * then notifies. Pointer positions become a fraction of the travel area, and Show turns the value
 * back into a fraction that places the fill and the knob by their anchors.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Numbers.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::Ui {

void Slider::SetRange(float min, float max)
{
    _min = min;
    // A maximum below the minimum collapses the range: 5 to 3 becomes 5 to 5.
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole)
{
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::NormalizedValue() const
{
    // An empty range counts as 0, which avoids dividing by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetNormalizedValue(float value)
{
    Set(_min + (_max - _min) * Clamp01(value), true);
}

float Slider::Clamped(float value) const
{
    value = std::clamp(value, _min, _max);
    return _wholeNumbers ? static_cast<float>(RoundHalfEven(value)) : value;
}

void Slider::Set(float value, bool notify)
{
    value = Clamped(value);
    // Compared after clamping, so setting 5 on a 0 to 1 slider already at 1 tells nobody.
    const bool changed = value != _value;
    _value = value;
    // Runs even when the value is unchanged, because the range may have moved: 5 is halfway along
    // 0 to 10 but a quarter along 0 to 20. It also comes before the listeners, who then find the
    // slider up to date.
    Show();
    if (changed && notify)
        _valueChanged.InvokeLoggingFailures("Slider", value);
}

void Slider::SetFill(Handle<RectTransform> fill)
{
    _fill = std::move(fill);
    Show();
}

void Slider::SetKnob(Handle<RectTransform> knob)
{
    _knob = std::move(knob);
    Show();
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        SetFromPointer(data.Position);
}

void Slider::OnBeginDrag(PointerEventData& data)
{
    if (IsInteractable())
        SetFromPointer(data.Position);
}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsInteractable())
        SetFromPointer(data.Position);
}

void Slider::SetFromPointer(Vector2 world)
{
    // The knob's travel is what the knob area allows; without a knob, the slider's own width.
    RectTransform* area = nullptr;
    if (auto* knob = _knob.TryGet(); knob && knob->Owner().ParentObject())
        area = knob->Owner().ParentObject()->GetComponent<RectTransform>().TryGet();
    if (!area)
        area = Owner().GetComponent<RectTransform>().TryGet();
    if (!area)
        return;
    const auto rect = area->LocalRect();
    const float x = area->WorldToLocal(world).X;
    // Measured from the area's left edge: with the rect starting at -100 and 200 wide, a local x
    // of -50 gives 0.25. SetNormalizedValue clamps a pointer beyond either end.
    SetNormalizedValue(rect.Width > 0 ? (x - rect.X) / rect.Width : 0.0f);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    Show();
}

void Slider::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    _fill = map.Remap(_fill);
    _knob = map.Remap(_knob);
}

void Slider::Show()
{
    const float amount = NormalizedValue();
    if (auto* fill = _fill.TryGet())
    {
        // With both offsets at zero, the fill's edges lie exactly on its anchors.
        fill->SetAnchors({0, 0}, {amount, 1});
        fill->SetOffsetMin({0, 0});
        fill->SetOffsetMax({0, 0});
    }
    if (auto* knob = _knob.TryGet())
    {
        // Both anchors meet in one point, so the knob moves along without being stretched.
        knob->SetAnchors({amount, 0.5f}, {amount, 0.5f});
        knob->SetAnchoredPosition({0, knob->AnchoredPosition().Y});
    }
}

} // namespace Engine::Ui
