#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"

#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
struct InputSnapshot;
} // namespace Engine

namespace Engine::Ui {

class UiSystem;

// Turns the window's pointer events into the UI's events: each pointer's press, release, click, drag,
// enter and exit, and the wheel, handed to the elements under it. Touch and mouse are read alike; a
// lifted finger leaves whatever it was over.
class PointerRouter final
{
public:
    explicit PointerRouter(UiSystem& ui);

    void Process(const InputSnapshot& input);

    bool WasPressedThisFrame() const { return _pressedThisFrame.has_value(); }
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }
    std::optional<Vector2> PressPositionThisFrame() const { return _pressedThisFrame; }
    bool IsPressed() const;
    std::optional<Vector2> PointerPosition() const;

private:
    struct Pointer
    {
        int Id = 0;
        bool Down = false;
        bool Touch = false;
        Vector2 Position;
        Vector2 PressPosition;
        Handle<SceneObject> Hovered;
        // What was hit at the press, and the element that took the press.
        Handle<SceneObject> PressHit;
        Handle<SceneObject> PressTarget;
        Handle<SceneObject> DragTarget;
        bool Dragging = false;
        // Past the threshold with nobody taking the drag: it is not offered again until the next press.
        bool DragRefused = false;
    };

    Pointer& PointerFor(int id);
    Handle<SceneObject> TopHit(Vector2 position) const;
    PointerEventData EventFor(const Pointer& pointer, Vector2 delta) const;
    void Press(Pointer& pointer);
    void Move(Pointer& pointer, Vector2 delta);
    void Release(Pointer& pointer);
    void Hover(Pointer& pointer, const Handle<SceneObject>& now);
    void Scroll(Vector2 wheel);
    void LetFocusGo(const Handle<SceneObject>& hit);

    UiSystem& _ui;
    std::vector<Pointer> _pointers;
    // The hits of the last look under a pointer, kept so that a press allocates nothing once warm.
    mutable std::vector<UiHit> _hits;
    std::vector<Handle<SceneObject>> _hoverBefore;
    std::vector<Handle<SceneObject>> _hoverAfter;
    std::optional<Vector2> _pressedThisFrame;
    bool _releasedThisFrame = false;
};

} // namespace Engine::Ui
