/*
 * Pointer events, the wheel and a per-frame step all move the content through its anchored
 * position, with the edges measured in the viewport's local space. OffsetFor gives the correction
 * that would bring the content back inside, and its callers differ in how they apply it: a drag
 * gives some of it back, the wheel takes it whole, and LateUpdate springs along it. During a drag
 * LateUpdate measures the speed that later feeds the glide. NotifyIfMoved tells the listeners once
 * the scroll positions differ from the last ones told.
 */
#include "engine/ui/ScrollView.h"

#include "engine/async/Loop.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::Ui {

namespace {

float& Along(Vector2& value, int axis)
{
    return axis == 0 ? value.X : value.Y;
}

float Along(const Vector2& value, int axis)
{
    return axis == 0 ? value.X : value.Y;
}

// A critically damped spring towards `target`, reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps the division below finite when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame is.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Do not overshoot.
    if ((target - current > 0.0f) == (result > target))
    {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// How far the content follows a drag past an edge: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0.0f)
        return overStretch;
    // Approaches viewSize without passing it: in a view of 100, a pull of 100 gives about 35.5 and
    // one of 1000 about 84.6.
    const float magnitude = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(magnitude, overStretch);
}

} // namespace

void ScrollView::SetContent(Handle<RectTransform> content)
{
    _content = std::move(content);
    _velocity = {};
}

void ScrollView::SetViewport(Handle<RectTransform> viewport)
{
    _viewport = std::move(viewport);
}

RectTransform* ScrollView::ViewportRect() const
{
    if (auto* viewport = _viewport.TryGet())
        return viewport;
    return Owner().GetComponent<RectTransform>().TryGet();
}

Rect ScrollView::ViewBounds() const
{
    auto* viewport = ViewportRect();
    return viewport ? viewport->LocalRect() : Rect{};
}

// Takes the corners through world space into the viewport's, so that scaled or rotated content
// still gets an upright box.
Rect ScrollView::ContentBounds() const
{
    auto* viewport = ViewportRect();
    auto* content = _content.TryGet();
    if (!viewport || !content)
        return {};
    const auto corners = content->WorldCorners();
    Vector2 low = viewport->WorldToLocal({corners[0].X, corners[0].Y});
    Vector2 high = low;
    for (const auto& corner : corners)
    {
        const Vector2 local = viewport->WorldToLocal({corner.X, corner.Y});
        low = Vector2::Min(low, local);
        high = Vector2::Max(high, local);
    }
    return Rect::FromMinMax(low, high);
}

// Shifts the bounds as they are now, so callers pass the distance from the current anchored
// position. Content that fits is held to the left and top edges; larger content is corrected only
// where a gap shows. With a view from 0 to 100 and content from 20 to 320, the X offset is -20.
Vector2 ScrollView::OffsetFor(Vector2 delta) const
{
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const Vector2 min = content.Min() + delta;
    const Vector2 max = content.Max() + delta;
    Vector2 offset;
    if (_horizontal)
    {
        if (content.Width <= view.Width || min.X > view.X)
            offset.X = view.X - min.X;
        else if (max.X < view.XMax())
            offset.X = view.XMax() - max.X;
    }
    if (_vertical)
    {
        if (content.Height <= view.Height || max.Y < view.YMax())
            offset.Y = view.YMax() - max.Y;
        else if (min.Y > view.Y)
            offset.Y = view.Y - min.Y;
    }
    return offset;
}

Vector2 ScrollView::LocalPointer(Vector2 world) const
{
    auto* viewport = ViewportRect();
    return viewport ? viewport->WorldToLocal(world) : world;
}

// Puts back the current coordinate on an axis that does not scroll, so callers can work out both.
// Telling the listeners is left to NotifyIfMoved.
void ScrollView::MoveContentTo(Vector2 position)
{
    auto* content = _content.TryGet();
    if (!content)
        return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal)
        position.X = current.X;
    if (!_vertical)
        position.Y = current.Y;
    content->SetAnchoredPosition(position);
}

float ScrollView::PositionAlong(int axis) const
{
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const float viewMin = Along(view.Min(), axis);
    const float contentMin = Along(content.Min(), axis);
    const float spare = Along(content.Size(), axis) - Along(view.Size(), axis);
    if (spare <= 0.0f)
        return viewMin > contentMin ? 1.0f : 0.0f;
    // Content of 300 in a view of 100 has 200 to spare; with its low edge 50 below the view's, the
    // position is 0.25.
    return (viewMin - contentMin) / spare;
}

void ScrollView::SetPositionAlong(int axis, float position)
{
    auto* content = _content.TryGet();
    if (!content)
        return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float spare = Along(bounds.Size(), axis) - Along(view.Size(), axis);
    Vector2 move;
    // The inverse of PositionAlong. The position is not clamped: outside 0 to 1 the content goes
    // past its edge, and LateUpdate springs it back if the axis scrolls.
    Along(move, axis) = Along(view.Min(), axis) - position * spare - Along(bounds.Min(), axis);
    content->SetAnchoredPosition(content->AnchoredPosition() + move);
    Along(_velocity, axis) = 0;
    NotifyIfMoved();
}

float ScrollView::VerticalPosition() const
{
    return PositionAlong(1);
}

void ScrollView::SetVerticalPosition(float position)
{
    SetPositionAlong(1, position);
}

float ScrollView::HorizontalPosition() const
{
    return PositionAlong(0);
}

void ScrollView::SetHorizontalPosition(float position)
{
    SetPositionAlong(0, position);
}

void ScrollView::OnBeginDrag(PointerEventData& data)
{
    auto* content = _content.TryGet();
    if (!content)
        return;
    _dragging = true;
    _velocity = {};
    _pointerStart = LocalPointer(data.Position);
    _contentStart = content->AnchoredPosition();
    _previousPosition = _contentStart;
    _dragBegan.InvokeLoggingFailures("ScrollView");
}

void ScrollView::OnDrag(PointerEventData& data)
{
    auto* content = _content.TryGet();
    if (!_dragging || !content)
        return;
    // Worked out from the start of the drag rather than the last event, so the rubber band's give
    // does not pile up from one event to the next.
    Vector2 position = _contentStart + (LocalPointer(data.Position) - _pointerStart);
    const Vector2 offset = OffsetFor(position - content->AnchoredPosition());
    position += offset;
    const Vector2 viewSize = ViewBounds().Size();
    // The offset has put the content on the edge; this gives part of the pull back. Dragged 100
    // past the edge of a view of 100, it ends about 35.5 past.
    for (int axis = 0; axis < 2; ++axis)
        if (Along(offset, axis) != 0.0f)
            Along(position, axis) -= RubberDelta(Along(offset, axis), Along(viewSize, axis));
    MoveContentTo(position);
}

void ScrollView::OnEndDrag(PointerEventData&)
{
    _dragging = false;
}

void ScrollView::OnScroll(PointerEventData& data)
{
    auto* content = _content.TryGet();
    if (!content)
        return;
    Vector2 wheel = data.Wheel;
    // A wheel that only turns up and down moves a sideways list.
    if (_horizontal && !_vertical && wheel.X == 0.0f)
        wheel.X = -wheel.Y;
    Vector2 position = content->AnchoredPosition() + Vector2{-wheel.X, -wheel.Y} * _wheelSensitivity;
    // The whole offset is applied, so the wheel stops at an edge without any spring.
    position += OffsetFor(position - content->AnchoredPosition());
    _velocity = {};
    MoveContentTo(position);
    NotifyIfMoved();
}

void ScrollView::LateUpdate()
{
    auto* content = _content.TryGet();
    if (!content)
        return;
    const float deltaTime = Loop::Current().UnscaledDeltaTime();
    if (deltaTime > 0.0f)
    {
        Vector2 position = content->AnchoredPosition();
        if (!_dragging)
        {
            const Vector2 offset = OffsetFor({});
            for (int axis = 0; axis < 2; ++axis)
            {
                float& speed = Along(_velocity, axis);
                const float past = Along(offset, axis);
                // Tested before inertia, so content past an edge returns even when inertia is off.
                if (past != 0.0f)
                {
                    float& at = Along(position, axis);
                    if (std::abs(past) < 0.5f)
                    {
                        at += past;
                        speed = 0.0f;
                    }
                    else
                        at = SmoothDamp(at, at + past, speed, _elasticity, deltaTime);
                }
                else if (_inertia)
                {
                    // The power makes the slowdown independent of the frame rate: at 0.135, a
                    // speed of 1000 falls to about 367 after half a second and to 135 after a
                    // whole one.
                    speed *= std::pow(_decelerationRate, deltaTime);
                    if (std::abs(speed) < 1.0f)
                        speed = 0.0f;
                    Along(position, axis) += speed * deltaTime;
                }
                else
                    speed = 0.0f;
            }
            MoveContentTo(position);
        }
        else if (_inertia)
        {
            const Vector2 measured = (position - _previousPosition) / deltaTime;
            // Blending evens out jerky events, and a finger held still measures 0, so the speed
            // dies away before release. A frame of 1/60 second takes in a sixth of the new speed.
            _velocity = Vector2::Lerp(_velocity, measured, std::min(1.0f, deltaTime * 10.0f));
        }
        _previousPosition = content->AnchoredPosition();
    }
    NotifyIfMoved();
}

void ScrollView::OnDisable()
{
    _dragging = false;
    _velocity = {};
}

void ScrollView::RemapReferences(const CloneMap& map)
{
    _content = map.Remap(_content);
    _viewport = map.Remap(_viewport);
}

void ScrollView::NotifyIfMoved()
{
    if (!_content)
        return;
    const Vector2 positions{HorizontalPosition(), VerticalPosition()};
    if (positions == _lastNotified)
        return;
    // Stored before the call, so a listener that sets the same position again does not start
    // another round.
    _lastNotified = positions;
    _valueChanged.InvokeLoggingFailures("ScrollView", positions);
}

} // namespace Engine::Ui
