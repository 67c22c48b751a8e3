/*
 * Shares drags between a scroll view and the handlers above it. `OnBeginDrag` chooses the receiver
 * by the direction of the movement and `_passingToParent` holds the choice, so the rest of that
 * drag goes the same way until `OnEndDrag` clears it. Handlers above are looked up anew for each
 * event.
 */
#include "game/ui/kit/lists/ScrollRectHorizontalDragPassThrough.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

namespace Quellmark {

using Engine::Ui::PointerEventData;

namespace {

// Climbs from `start` to the root and returns the first enabled component that implements `T`, so
// the nearest object wins; null when there is none.
template <typename T>
T* FirstHandlerFrom(Engine::SceneObject* start)
{
    for (auto* at = start; at; at = at->ParentObject())
        for (std::size_t i = 0; i < at->ComponentCount(); ++i)
        {
            auto component = at->ComponentAt(i);
            if (!component || !component->IsActiveAndEnabled())
                continue;
            if (auto* handler = dynamic_cast<T*>(component.Get()))
                return handler;
        }
    return nullptr;
}

} // namespace

ScrollRectHorizontalDragPassThrough::ScrollRectHorizontalDragPassThrough(
    const ScrollRectHorizontalDragPassThrough& other)
    : Component(other)
    , _scrollRect(other._scrollRect)
{}

void ScrollRectHorizontalDragPassThrough::Awake()
{
    _scrollRect = Owner().GetComponent<Engine::Ui::ScrollView>();
    if (!_scrollRect)
        _scrollRect = Owner().GetComponentInParent<Engine::Ui::ScrollView>(true);
}

void ScrollRectHorizontalDragPassThrough::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _scrollRect = map.Remap(_scrollRect);
}

void ScrollRectHorizontalDragPassThrough::OnBeginDrag(PointerEventData& data)
{
    // The first movement decides; a diagonal of equal parts stays with the list.
    const auto moved = data.Position - data.PressPosition;
    // Signs do not matter: a move of (12, -5) goes to the parents, while (5, -12) and (8, 8) stay
    // with the list.
    _passingToParent = std::abs(moved.X) > std::abs(moved.Y);
    if (!_passingToParent)
    {
        if (_scrollRect)
            _scrollRect->OnBeginDrag(data);
        return;
    }
    // Ends a drag that the scroll view may have under way before the parents begin theirs, so that
    // the two do not move together.
    if (_scrollRect)
        _scrollRect->OnEndDrag(data);
    ExecuteOnParent(data, DragEvent::BeginDrag);
}

void ScrollRectHorizontalDragPassThrough::OnDrag(PointerEventData& data)
{
    if (_passingToParent)
        ExecuteOnParent(data, DragEvent::Drag);
    else if (_scrollRect)
        _scrollRect->OnDrag(data);
}

void ScrollRectHorizontalDragPassThrough::OnEndDrag(PointerEventData& data)
{
    if (!_passingToParent)
    {
        if (_scrollRect)
            _scrollRect->OnEndDrag(data);
        return;
    }
    ExecuteOnParent(data, DragEvent::EndDrag);
    // Cleared after the parents have had their end event; the list is the receiver again until the
    // next drag decides.
    _passingToParent = false;
}

void ScrollRectHorizontalDragPassThrough::ExecuteOnParent(PointerEventData& data, DragEvent kind)
{
    // Above the scroll view, so that the list's own handlers are passed over.
    auto& below = _scrollRect ? _scrollRect->Owner() : Owner();
    // Starting one object higher also keeps the search from finding this component and calling it
    // again. At the root there is nobody to pass to, and the event is dropped.
    auto* parent = below.ParentObject();
    if (!parent)
        return;
    // Each kind looks for its own interface, so the three events of one drag can reach different
    // objects when a nearer one handles only some of them.
    switch (kind)
    {
    case DragEvent::BeginDrag:
        if (auto* handler = FirstHandlerFrom<Engine::Ui::IBeginDragHandler>(parent))
            handler->OnBeginDrag(data);
        break;
    case DragEvent::Drag:
        if (auto* handler = FirstHandlerFrom<Engine::Ui::IDragHandler>(parent))
            handler->OnDrag(data);
        break;
    case DragEvent::EndDrag:
        if (auto* handler = FirstHandlerFrom<Engine::Ui::IEndDragHandler>(parent))
            handler->OnEndDrag(data);
        break;
    }
}

} // namespace Quellmark
