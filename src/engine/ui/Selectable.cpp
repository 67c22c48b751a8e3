/*
 * Pointer events only set the pressed and inside flags; RefreshVisual combines them with the
 * interactable state and repaints the image when the outcome differs from what was last shown.
 * Clearing _shownOnce forces a repaint, which is needed whenever the image, its sprites or its
 * tint change while the state does not. Update polls the same path every frame.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine::Ui {

namespace {

constexpr Color DisabledTint{0.55f, 0.55f, 0.6f, 1.0f};

} // namespace

// Copies the settings but not the pointer flags, the shown state or the listeners, so a copy
// starts unpressed and paints itself afresh.
Selectable::Selectable(const Selectable& other)
    : Component(other)
    , _interactable(other._interactable)
    , _target(other._target)
    , _tint(other._tint)
    , _normalSprite(other._normalSprite)
    , _pressedSprite(other._pressedSprite)
    , _disabledSprite(other._disabledSprite)
{}

void Selectable::SetInteractable(bool interactable)
{
    _interactable = interactable;
    // Without this, a control made usable again under a held pointer would show as pressed.
    if (!interactable)
        _pressed = false;
    RefreshVisual();
}

bool Selectable::IsInteractable() const
{
    return _interactable && IsAlive() && GroupStateOf(Owner()).Interactable;
}

void Selectable::SetTargetImage(Handle<Image> image)
{
    _target = std::move(image);
    // A normal sprite that was set earlier wins over the one the image carries.
    if (_target && !_normalSprite)
        _normalSprite = _target->Sprite();
    if (_target)
        _tint = _target->Color();
    _shownOnce = false;
    RefreshVisual();
}

void Selectable::SetStateSprites(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> pressed,
                                 std::shared_ptr<Sprite> disabled)
{
    _normalSprite = std::move(normal);
    _pressedSprite = std::move(pressed);
    _disabledSprite = std::move(disabled);
    _shownOnce = false;
    RefreshVisual();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    // Told before the check below, so listeners hear presses on an unusable control too.
    _pointerPhases.InvokeLoggingFailures("Selectable", PointerPhase::Down);
    if (!IsInteractable())
        return;
    _pressed = true;
    // A press counts as inside even when no enter event came before it.
    _inside = true;
    RefreshVisual();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    _pointerPhases.InvokeLoggingFailures("Selectable", PointerPhase::Up);
    _pressed = false;
    RefreshVisual();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    _inside = true;
    RefreshVisual();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    _pointerPhases.InvokeLoggingFailures("Selectable", PointerPhase::Exit);
    // The press itself is kept, so sliding back over the control while still holding shows it
    // pressed again.
    _inside = false;
    RefreshVisual();
}

void Selectable::OnEnable()
{
    _shownOnce = false;
    RefreshVisual();
}

void Selectable::OnDisable()
{
    _pressed = false;
    _inside = false;
}

void Selectable::Update()
{
    // Groups above can change without telling the controls under them.
    RefreshVisual();
}

void Selectable::RemapReferences(const CloneMap& map)
{
    _target = map.Remap(_target);
}

void Selectable::OnVisualState(bool, bool)
{}

void Selectable::RefreshVisual()
{
    if (!IsAlive())
        return;
    const bool interactable = IsInteractable();
    const bool pressed = interactable && IsPressed();
    // Keeps the call from Update cheap, and OnVisualState from running again for a state already
    // shown.
    if (_shownOnce && pressed == _shownPressed && interactable == _shownInteractable)
        return;
    _shownOnce = true;
    _shownPressed = pressed;
    _shownInteractable = interactable;
    if (auto* image = _target.TryGet())
    {
        std::shared_ptr<Sprite> sprite = _normalSprite;
        if (!interactable && _disabledSprite)
            sprite = _disabledSprite;
        else if (pressed && _pressedSprite)
            sprite = _pressedSprite;
        if (sprite)
            image->SetSprite(sprite);
        // A disabled sprite already tells the state, so the tint is darkened only when there is
        // none.
        const bool greyed = !interactable && !_disabledSprite;
        image->SetColor(greyed ? _tint * DisabledTint : _tint);
    }
    OnVisualState(pressed, interactable);
}

} // namespace Engine::Ui
