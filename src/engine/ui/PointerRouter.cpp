/*
 * Follows each pointer through hover, press, drag and release, and sends the matching events to
 * components found on the hit object or up its parents. Process finds or makes a Pointer record
 * for each event, puts its position into canvas units and calls Press, Move or Release; the wheel
 * comes last, so it uses the mouse's newest position. Press stores the hit and the press target
 * that later moves and the release work from, and Release empties them before it calls handlers.
 * Send carries an event upwards until a handler keeps it, while Hover compares two parent chains
 * and calls handlers on the objects that differ.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Callback.h"
#include "engine/render/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextInputHandler.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine::Ui {

namespace {

// Calls one handler; a failure is logged and the event goes on as if it had been handled, so that one
// broken element does not leave a pointer half pressed.
template <typename T, typename Call>
void Guarded(T* handler, Call call)
{
    // The pass-up flag is reset just before the call, so a handler that throws without having
    // called PassUp counts as having taken the event.
    try
    {
        call(*handler);
    }
    catch (...)
    {
        Detail::LogCallbackFailure("UI event");
    }
}

// Takes the first active, enabled component that implements T, in component order. A second one on
// the same object is not reached while the first is enabled, not even when the first passes the
// event up.
template <typename T>
T* HandlerOn(SceneObject& object)
{
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        auto component = object.ComponentAt(i);
        if (!component || !component->IsActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<T*>(component.Get()))
            return handler;
    }
    return nullptr;
}

// The object, from `start` up its parents, whose first handler of T took the event.
template <typename T>
Handle<SceneObject> Send(const Handle<SceneObject>& start, PointerEventData& data, void (T::*method)(PointerEventData&))
{
    for (Handle<SceneObject> at = start; at; at = at->Parent())
    {
        auto* handler = HandlerOn<T>(*at);
        if (!handler)
            continue;
        // The same data travels up the chain, so a pass-up from the handler below must not carry
        // over to this one.
        data.ResetPassUp();
        Guarded(handler, [&](T& target) { (target.*method)(data); });
        if (!data.WasPassedUp())
            return at;
        // The handle is tested again after the call, because the loop step reads the parent
        // through it.
        if (!at)
            break;
    }
    return {};
}

// Only looks for a handler and calls nothing, so a target can be chosen before its event is due.
template <typename T>
Handle<SceneObject> FindHandler(const Handle<SceneObject>& start)
{
    for (Handle<SceneObject> at = start; at; at = at->Parent())
        if (HandlerOn<T>(*at))
            return at;
    return {};
}

// The object and its parents up to the root, into a list kept by the caller.
void FillChain(const Handle<SceneObject>& start, std::vector<Handle<SceneObject>>& chain)
{
    chain.clear();
    for (Handle<SceneObject> at = start; at; at = at->Parent())
        chain.push_back(at);
}

// True when `object` is `start` itself or one of its ancestors; an empty `start` gives false.
bool IsSelfOrParent(const Handle<SceneObject>& start, const Handle<SceneObject>& object)
{
    for (Handle<SceneObject> at = start; at; at = at->Parent())
        if (at == object)
            return true;
    return false;
}

bool Holds(const std::vector<Handle<SceneObject>>& chain, const Handle<SceneObject>& object)
{
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

} // namespace

PointerRouter::PointerRouter(UiSystem& ui)
    : _ui(ui)
{}

PointerRouter::Pointer& PointerRouter::PointerFor(int id)
{
    for (auto& pointer : _pointers)
        if (pointer.Id == id)
            return pointer;
    // A pointer gets its record at its first event and keeps it after release, so an id that comes
    // back finds its old record.
    Pointer pointer;
    pointer.Id = id;
    pointer.Touch = id != MousePointerId;
    _pointers.push_back(pointer);
    return _pointers.back();
}

Handle<SceneObject> PointerRouter::TopHit(Vector2 position) const
{
    _ui.RaycastAll(position, _hits);
    return _hits.empty() ? Handle<SceneObject>() : _hits.front().Object;
}

PointerEventData PointerRouter::EventFor(const Pointer& pointer, Vector2 delta) const
{
    PointerEventData data;
    data.PointerId = pointer.Id;
    data.Position = pointer.Position;
    data.PressPosition = pointer.PressPosition;
    data.Delta = delta;
    data.Hit = pointer.Hovered;
    data.PressTarget = pointer.PressTarget;
    data.IsDragging = pointer.Dragging;
    return data;
}

void PointerRouter::Process(const InputSnapshot& input)
{
    _pressedThisFrame.reset();
    _releasedThisFrame = false;
    for (const auto& event : input.Pointers)
    {
        auto& pointer = PointerFor(event.Id);
        const Vector2 position = _ui.Frame().ScreenToCanvas(event.Position);
        // Measured before the stored position is replaced: from (100, 50) to (103, 54) gives (3,
        // 4).
        const Vector2 delta = position - pointer.Position;
        pointer.Position = position;
        switch (event.Phase)
        {
        case PointerPhase::Down:
            // A second Down for a pointer already held is ignored, as is an Up without a press, so
            // each Release pairs with one Press.
            if (!pointer.Down)
                Press(pointer);
            break;
        case PointerPhase::Move: Move(pointer, delta); break;
        case PointerPhase::Up:
            if (pointer.Down)
                Release(pointer);
            break;
        }
    }
    if (input.Wheel.X != 0 || input.Wheel.Y != 0)
        Scroll(input.Wheel);
}

void PointerRouter::Press(Pointer& pointer)
{
    pointer.Down = true;
    pointer.PressPosition = pointer.Position;
    pointer.Dragging = false;
    // With several presses in one call, the first one's position is kept.
    if (!_pressedThisFrame)
        _pressedThisFrame = pointer.Position;
    auto hit = TopHit(pointer.Position);
    Hover(pointer, hit);
    // Focus is dropped before the down handlers run, so focus that a handler takes during this
    // press is not cleared by it.
    LetFocusGo(hit);

    pointer.PressHit = hit;
    pointer.DragTarget = {};
    pointer.DragRefused = false;
    auto data = EventFor(pointer, {});
    auto pressed = Send<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    // An element that handles only clicks still becomes the press target; without one, Release
    // would send no click.
    pointer.PressTarget = pressed ? pressed : FindHandler<IPointerClickHandler>(hit);
}

void PointerRouter::Move(Pointer& pointer, Vector2 delta)
{
    Hover(pointer, TopHit(pointer.Position));
    if (!pointer.Down || pointer.DragRefused)
        return;
    if (!pointer.Dragging)
    {
        // The straight distance from the press point counts, not the path travelled; a distance
        // equal to the threshold already starts the drag.
        if (Vector2::Distance(pointer.Position, pointer.PressPosition) < UiSystem::DragThreshold)
            return;
        auto begin = EventFor(pointer, delta);
        pointer.DragTarget = Send<IBeginDragHandler>(pointer.PressHit, begin, &IBeginDragHandler::OnBeginDrag);
        if (!pointer.DragTarget)
        {
            // Refusal ends only the drag. The press target stays, so a release over it still
            // clicks.
            pointer.DragRefused = true;
            return;
        }
        // Set after the begin event was built, so OnBeginDrag sees IsDragging false and the OnDrag
        // that follows in this same move sees it true.
        pointer.Dragging = true;
        // The drag takes the pointer from a press that another element holds.
        if (pointer.PressTarget && pointer.PressTarget != pointer.DragTarget)
        {
            auto up = EventFor(pointer, delta);
            Send<IPointerUpHandler>(pointer.PressTarget, up, &IPointerUpHandler::OnPointerUp);
            pointer.PressTarget = {};
        }
    }
    // The first OnDrag carries only this move's delta, not the whole way from the press;
    // PressPosition gives the rest.
    auto data = EventFor(pointer, delta);
    // Moves go to the drag target alone and do not climb, so an object that took the begin without
    // an IDragHandler gets none.
    if (pointer.DragTarget)
        if (auto* handler = HandlerOn<IDragHandler>(*pointer.DragTarget))
            Guarded(handler, [&](IDragHandler& target) { target.OnDrag(data); });
}

void PointerRouter::Release(Pointer& pointer)
{
    pointer.Down = false;
    _releasedThisFrame = true;
    auto hit = TopHit(pointer.Position);
    Hover(pointer, hit);

    // The targets are copied out and the pointer is cleared before any handler runs. EventFor
    // therefore no longer knows the press target or the drag, and the events below have them
    // filled in by hand.
    auto pressTarget = pointer.PressTarget;
    auto dragTarget = pointer.Dragging ? pointer.DragTarget : Handle<SceneObject>();
    pointer.PressTarget = {};
    pointer.PressHit = {};
    pointer.DragTarget = {};
    const bool dragged = pointer.Dragging;
    pointer.Dragging = false;

    if (pressTarget)
    {
        auto up = EventFor(pointer, {});
        up.PressTarget = pressTarget;
        Send<IPointerUpHandler>(pressTarget, up, &IPointerUpHandler::OnPointerUp);
        // The up handler has just run, so the target is tested again. Pressing a button and
        // releasing over its label counts as a click, since the button is among the label's
        // parents; releasing beside the button does not.
        if (!dragged && pressTarget && IsSelfOrParent(hit, pressTarget))
        {
            auto click = EventFor(pointer, {});
            click.PressTarget = pressTarget;
            // From the element under the pointer, so that a link in a button's label takes its own clicks.
            Send<IPointerClickHandler>(hit, click, &IPointerClickHandler::OnPointerClick);
        }
    }
    if (dragTarget)
    {
        auto end = EventFor(pointer, {});
        end.IsDragging = true;
        if (auto* handler = HandlerOn<IEndDragHandler>(*dragTarget))
            Guarded(handler, [&](IEndDragHandler& target) { target.OnEndDrag(end); });
    }
    // A lifted finger hovers nothing, so the chain under it gets its exits after the up, click and
    // end-drag events.
    if (pointer.Touch)
        Hover(pointer, {});
}

void PointerRouter::Hover(Pointer& pointer, const Handle<SceneObject>& now)
{
    if (pointer.Hovered == now)
        return;
    // The two chains are kept from one hover to the next, so that a press allocates nothing once warm.
    auto& before = _hoverBefore;
    auto& after = _hoverAfter;
    FillChain(pointer.Hovered, before);
    FillChain(now, after);
    // Set before the handlers are called, so in exit events too `Hit` is the new element, or empty
    // when there is none.
    pointer.Hovered = now;
    auto data = EventFor(pointer, {});
    for (const auto& object : before)
        if (object && !Holds(after, object))
            if (auto* handler = HandlerOn<IPointerExitHandler>(*object))
                Guarded(handler, [&](IPointerExitHandler& target) { target.OnPointerExit(data); });
    // Exits run from the innermost object outwards, enters from the outermost inwards. Going from
    // button A to button B in one panel exits A and enters B; the panel is in both chains and
    // hears nothing.
    for (auto at = after.rbegin(); at != after.rend(); ++at)
        if (*at && !Holds(before, *at))
            if (auto* handler = HandlerOn<IPointerEnterHandler>(**at))
                Guarded(handler, [&](IPointerEnterHandler& target) { target.OnPointerEnter(data); });
}

void PointerRouter::Scroll(Vector2 wheel)
{
    const auto& mouse = PointerFor(MousePointerId);
    auto data = EventFor(mouse, {});
    data.Wheel = wheel;
    // Looked up afresh instead of using the hovered element, as the elements under a resting mouse
    // may have moved.
    data.Hit = TopHit(mouse.Position);
    Send<IScrollHandler>(data.Hit, data, &IScrollHandler::OnScroll);
}

void PointerRouter::LetFocusGo(const Handle<SceneObject>& hit)
{
    auto focus = _ui.Focus();
    if (!focus)
        return;
    // Focus stays if the press landed on the focused field or on something inside it; a press on
    // nothing clears it.
    for (Handle<SceneObject> at = hit; at; at = at->Parent())
        if (HandlerOn<ITextInputHandler>(*at) == focus.Get())
            return;
    _ui.ClearFocus();
}

bool PointerRouter::IsPressed() const
{
    return std::any_of(_pointers.begin(), _pointers.end(), [](const Pointer& pointer) { return pointer.Down; });
}

std::optional<Vector2> PointerRouter::PointerPosition() const
{
    // A held pointer wins, in the order the pointers were first seen; then the mouse, held or not.
    // With only lifted fingers there is no position.
    for (const auto& pointer : _pointers)
        if (pointer.Down)
            return pointer.Position;
    for (const auto& pointer : _pointers)
        if (pointer.Id == MousePointerId)
            return pointer.Position;
    return std::nullopt;
}

} // namespace Engine::Ui
