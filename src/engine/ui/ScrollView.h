#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Engine::Ui {

class RectTransform;

// Moves a content element inside a viewport (usually masked) by dragging, with inertia after the
// finger lets go and elastic ends that give a little past the edges and spring back; the mouse wheel
// scrolls too. A vertical position of 1 shows the top of the content and 0 its bottom; a horizontal
// one of 0 shows its left edge. Content smaller than the viewport rests at the top left. Runs on
// unscaled time, so it scrolls while the game is paused.
class ScrollView final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler
{
public:
    ScrollView() = default;
    ScrollView(const ScrollView&) = default;

    void SetContent(Handle<RectTransform> content);
    const Handle<RectTransform>& Content() const { return _content; }
    // The element the content is seen through; the scroll view's own when not set.
    void SetViewport(Handle<RectTransform> viewport);
    // The viewport set, else the scroll view's own rectangle.
    RectTransform* ViewportRect() const;

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool scrolls) { _horizontal = scrolls; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool scrolls) { _vertical = scrolls; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The share of its speed that the content keeps after a second of gliding.
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // About how long, in seconds, the content takes to spring back from past an edge.
    void SetElasticity(float seconds) { _elasticity = seconds; }
    // Canvas units per wheel step.
    void SetWheelSensitivity(float units) { _wheelSensitivity = units; }

    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    float VerticalPosition() const;
    void SetVerticalPosition(float position);
    float HorizontalPosition() const;
    void SetHorizontalPosition(float position);

    // The player began to drag the content.
    CallbackList<void()>& DragBegan() { return _dragBegan; }
    // The content moved; with the positions, horizontal then vertical.
    CallbackList<void(Vector2)>& ValueChanged() { return _valueChanged; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content, moved by `delta`, must move back to lie within the viewport.
    Vector2 OffsetFor(Vector2 delta) const;
    Vector2 LocalPointer(Vector2 world) const;
    float PositionAlong(int axis) const;
    void SetPositionAlong(int axis, float position);
    void MoveContentTo(Vector2 position);
    void NotifyIfMoved();

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _elasticity = 0.1f;
    float _wheelSensitivity = 120.0f;

    bool _dragging = false;
    Vector2 _velocity;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    Vector2 _lastNotified{-1, -1};
    CallbackList<void()> _dragBegan;
    CallbackList<void(Vector2)> _valueChanged;
};

} // namespace Engine::Ui
