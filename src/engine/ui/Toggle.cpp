/*
 * The on state drives two displays, the check graphic's enabled flag and the sprites handed to
 * Selectable, and Show brings both in line after each change. A click goes through SetIsOn, so it
 * notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine::Ui {

void Toggle::SetIsOn(bool on)
{
    // Stops a listener that sets the same value again from looping.
    if (on == _isOn)
        return;
    SetIsOnWithoutNotify(on);
    _valueChanged.InvokeLoggingFailures("Toggle", on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    _isOn = on;
    Show();
}

void Toggle::SetCheckGraphic(Handle<Graphic> graphic)
{
    _check = std::move(graphic);
    Show();
}

void Toggle::SetOnOffSprites(std::shared_ptr<Sprite> on, std::shared_ptr<Sprite> off)
{
    _onSprite = std::move(on);
    _offSprite = std::move(off);
    Show();
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    Show();
}

void Toggle::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    _check = map.Remap(_check);
}

void Toggle::Show()
{
    if (auto* check = _check.TryGet())
        check->SetEnabled(_isOn);
    // Clears the pressed and disabled sprites, so an unusable toggle is greyed instead.
    if (_onSprite || _offSprite)
        SetStateSprites(_isOn ? _onSprite : _offSprite, nullptr, nullptr);
}

} // namespace Engine::Ui
