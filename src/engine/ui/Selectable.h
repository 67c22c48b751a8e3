#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

namespace Engine {
struct Sprite;
} // namespace Engine

namespace Engine::Ui {

class Image;

// What a pointer did to a control, as the components beside it hear it.
enum class PointerPhase
{
    Down,
    Up,
    Exit,
};

// The shared part of the controls: whether the player may use it (its own flag and every group
// above), whether it is held down right now (pressed and the pointer still over it), and how its
// image shows that: a sprite for each state, or grey when it cannot be used and no sprite says so.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, and no group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed && _inside; }

    const Handle<Image>& TargetImage() const { return _target; }
    void SetTargetImage(Handle<Image> image);
    // The image's tint when it is set is its tint from then on.
    // Any of the sprites may be null: the image then keeps the normal sprite.
    void SetStateSprites(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> pressed,
                         std::shared_ptr<Sprite> disabled);
    const std::shared_ptr<Sprite>& NormalSprite() const { return _normalSprite; }
    const std::shared_ptr<Sprite>& PressedSprite() const { return _pressedSprite; }
    const std::shared_ptr<Sprite>& DisabledSprite() const { return _disabledSprite; }

    // Hears every press, release and exit that reaches the control, also while it cannot be used, so that
    // components on the same object (which the pointer does not reach itself) can react to the touch.
    CallbackList<void(PointerPhase)>& PointerPhases() { return _pointerPhases; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

    // Called when the shown state changes, after the image has been updated.
    virtual void OnVisualState(bool pressed, bool interactable);
    void RefreshVisual();

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _inside = false;
    bool _shownPressed = false;
    bool _shownInteractable = true;
    bool _shownOnce = false;
    Handle<Image> _target;
    Color _tint = Color::White();
    std::shared_ptr<Sprite> _normalSprite;
    std::shared_ptr<Sprite> _pressedSprite;
    std::shared_ptr<Sprite> _disabledSprite;
    CallbackList<void(PointerPhase)> _pointerPhases;
};

} // namespace Engine::Ui
