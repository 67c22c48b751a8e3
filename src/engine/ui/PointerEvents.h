#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Engine::Ui {

// One pointer (a finger or the mouse) as the UI sees it while it is handed an event. Positions are in
// canvas units from the canvas's bottom left, which is world space for every element of a canvas.
struct PointerEventData
{
    int PointerId = 0;
    Vector2 Position;
    // Where the pointer went down, and its travel since the last event.
    Vector2 PressPosition;
    Vector2 Delta;
    // Wheel travel for a scroll event; positive y scrolls up.
    Vector2 Wheel;
    // The element under the pointer (the topmost hit) and the one that took the press.
    Handle<SceneObject> Hit;
    Handle<SceneObject> PressTarget;
    bool IsDragging = false;

    // A handler that does not want the event after all hands it to the next handler up the parent chain.
    void PassUp() { _passedUp = true; }
    bool WasPassedUp() const { return _passedUp; }
    void ResetPassUp() { _passedUp = false; }

private:
    bool _passedUp = false;
};

// The events are handed to the first active, enabled component, on the hit object or up its parents,
// that implements the event's interface.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

// The element that took the press hears the release wherever the pointer is by then.
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Released over the element that took the press, without a drag in between.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// The pointer came over the element, or left it (or was lifted over it).
class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

// A drag begins once a pressed pointer has travelled past the drag threshold. It is offered from the
// element hit at the press up its parents; the one whose begin handler takes it hears every move and
// the end, and a press that another element took is let go, so that no click follows.
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The mouse wheel turned over the element.
class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

} // namespace Engine::Ui
