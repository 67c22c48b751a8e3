#pragma once

#include "engine/core/Callback.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace Engine {
struct Sprite;
} // namespace Engine

namespace Engine::Ui {

class Graphic;

// An on-off switch that a tap flips. The check graphic shows while it is on; with on and off
// sprites the target image shows the state as well. Setting the value silently changes it without
// telling the listeners, for views that show a model's state.
class Toggle final : public Selectable, public IPointerClickHandler
{
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    CallbackList<void(bool)>& ValueChanged() { return _valueChanged; }

    void SetCheckGraphic(Handle<Graphic> graphic);
    void SetOnOffSprites(std::shared_ptr<Sprite> on, std::shared_ptr<Sprite> off);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Show();

    bool _isOn = false;
    CallbackList<void(bool)> _valueChanged;
    Handle<Graphic> _check;
    std::shared_ptr<Sprite> _onSprite;
    std::shared_ptr<Sprite> _offSprite;
};

} // namespace Engine::Ui
