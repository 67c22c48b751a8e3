#pragma once

#include "engine/core/Callback.h"
#include "engine/ui/Selectable.h"

namespace Engine::Ui {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the slider from left
// to right. The fill stretches from the left edge to the value and the knob sits on it. Setting the
// value silently changes it without telling the listeners.
class Slider final : public Selectable, public IBeginDragHandler, public IDragHandler
{
public:
    Slider() = default;
    Slider(const Slider&) = default;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    CallbackList<void(float)>& ValueChanged() { return _valueChanged; }

    // The fill is stretched over the fill area; the knob moves inside the knob area.
    void SetFill(Handle<RectTransform> fill);
    void SetKnob(Handle<RectTransform> knob);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 world);
    void Show();

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    CallbackList<void(float)> _valueChanged;
    Handle<RectTransform> _fill;
    Handle<RectTransform> _knob;
};

} // namespace Engine::Ui
