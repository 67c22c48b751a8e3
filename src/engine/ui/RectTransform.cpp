/*
 * Works out an element's rectangle from its anchors, pivot, position and size delta, and writes
 * the result into the object's transform. Setters copy the old placement, change the fields and
 * call Changed, which marks the element for the layout and then runs Refresh down through the
 * child elements. Sizes are not stored: LocalRect asks the parent for its rectangle each time,
 * which climbs until an object has no RectTransform above it. The world and screen conversions
 * read the transform that Refresh has placed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Ui {

namespace {

// Each axis has its own fraction, as a pivot may differ in x and y.
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t)
{
    return {a.X + (b.X - a.X) * t.X, a.Y + (b.Y - a.Y) * t.Y};
}

} // namespace

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    const auto before = Current();
    _anchorMin = anchor;
    Changed(before);
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    const auto before = Current();
    _anchorMax = anchor;
    Changed(before);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    // Setting both anchors between one copy and one Changed call places the subtree once instead
    // of twice.
    const auto before = Current();
    _anchorMin = min;
    _anchorMax = max;
    Changed(before);
}

void RectTransform::SetPivot(Vector2 pivot)
{
    const auto before = Current();
    _pivot = pivot;
    Changed(before);
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    // An unchanged value returns early, which saves walking all the child elements again.
    if (position == _anchoredPosition)
        return;
    const auto before = Current();
    _anchoredPosition = position;
    Changed(before);
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    if (size == _sizeDelta)
        return;
    const auto before = Current();
    _sizeDelta = size;
    Changed(before);
}

// With position 10, size delta 100 and pivot 0.5 on one axis, the offsets are -40 and 60.
Vector2 RectTransform::OffsetMin() const
{
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const
{
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    const auto before = Current();
    // Moves one edge and leaves the other. From offsets -40 and 60 with pivot 0.5, setting the
    // minimum to -20 gives change 20, size delta 80 and position 20, so the maximum stays 60.
    const Vector2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Vector2::Scale(change, Vector2::One() - _pivot);
    Changed(before);
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    const auto before = Current();
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Vector2::Scale(change, _pivot);
    Changed(before);
}

// The anchors' span already gives part of the size: in a parent 400 wide with anchors 0.25 and
// 0.75 it gives 200, so a size of 300 needs a delta of 100. Without a parent rectangle the delta
// is the size.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const auto parent = ParentRect();
    const float parentSize = parent ? (axis == 0 ? parent->Width : parent->Height) : 0.0f;
    const float span = axis == 0 ? _anchorMax.X - _anchorMin.X : _anchorMax.Y - _anchorMin.Y;
    Vector2 delta = _sizeDelta;
    (axis == 0 ? delta.X : delta.Y) = size - parentSize * span;
    SetSizeDelta(delta);
}

void RectTransform::Stretch()
{
    const auto before = Current();
    _anchorMin = Vector2::Zero();
    _anchorMax = Vector2::One();
    _anchoredPosition = Vector2::Zero();
    _sizeDelta = Vector2::Zero();
    Changed(before);
}

// Both anchors become the same point, so the span is zero and the size delta is the size itself.
void RectTransform::SetAxisPlacement(int axis, float anchor, float anchoredPosition, float size)
{
    auto& anchorMin = axis == 0 ? _anchorMin.X : _anchorMin.Y;
    auto& anchorMax = axis == 0 ? _anchorMax.X : _anchorMax.Y;
    auto& position = axis == 0 ? _anchoredPosition.X : _anchoredPosition.Y;
    auto& delta = axis == 0 ? _sizeDelta.X : _sizeDelta.Y;
    if (anchorMin == anchor && anchorMax == anchor && position == anchoredPosition && delta == size)
        return;
    // The references above write straight into the fields, so the old placement must be copied
    // before the first assignment.
    const auto before = Current();
    anchorMin = anchor;
    anchorMax = anchor;
    position = anchoredPosition;
    delta = size;
    Changed(before);
}

// Marks the layout only if a value differs, but places the transforms in either case.
void RectTransform::Changed(const Placement& before)
{
    // The size follows the anchors and the size delta; the pivot and the position only move the
    // element, which its group above may put back.
    const bool sized =
        before.AnchorMin != _anchorMin || before.AnchorMax != _anchorMax || before.SizeDelta != _sizeDelta;
    if (sized || before.Pivot != _pivot || before.AnchoredPosition != _anchoredPosition)
        UiLayout::MarkChanged(*this, sized);
    Refresh();
}

// Empty when the component is not alive, its object has no parent, or the parent has no
// RectTransform.
std::optional<Rect> RectTransform::ParentRect() const
{
    if (!IsAlive())
        return std::nullopt;
    const auto* parent = Owner().ParentObject();
    if (!parent)
        return std::nullopt;
    auto parentRect = parent->GetComponent<RectTransform>();
    if (!parentRect)
        return std::nullopt;
    return parentRect->LocalRect();
}

Rect RectTransform::LocalRect() const
{
    Vector2 size = _sizeDelta;
    if (const auto parent = ParentRect())
        size += Vector2::Scale(parent->Size(), _anchorMax - _anchorMin);
    return {-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
}

void RectTransform::Refresh()
{
    if (!IsAlive())
        return;
    auto& owner = Owner();
    Vector2 position = _anchoredPosition;
    if (const auto parent = ParentRect())
    {
        // The parent's rectangle lies around its own pivot, so these points are already in its
        // local space. For a parent from -200 to 200 and anchors 0.25 and 0.75 they are -100 and
        // 100; pivot 0 picks -100, and an anchored position of 10 places the element at -90.
        const Vector2 low = parent->Min() + Vector2::Scale(parent->Size(), _anchorMin);
        const Vector2 high = parent->Min() + Vector2::Scale(parent->Size(), _anchorMax);
        position += Lerp(low, high, _pivot);
    }
    const float z = owner.Transform().LocalPosition().Z;
    owner.Transform().SetLocalPosition({position.X, position.Y, z});
    // Children come after the element's own placement. A child without a RectTransform is skipped
    // along with everything below it.
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        if (auto child = owner.Child(i)->GetComponent<RectTransform>())
            child->Refresh();
}

Rect RectTransform::WorldBounds() const
{
    const auto corners = WorldCorners();
    // Rotation or a negative scale can make any corner the lowest, so all four are compared.
    Vector2 low{corners[0].X, corners[0].Y};
    Vector2 high = low;
    for (const auto& corner : corners)
    {
        low = Vector2::Min(low, {corner.X, corner.Y});
        high = Vector2::Max(high, {corner.X, corner.Y});
    }
    return Rect::FromMinMax(low, high);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    const Rect rect = LocalRect();
    const auto& transform = Owner().Transform();
    // The corners are transformed in x and y only and share the transform's own z.
    const float z = transform.Position().Z;
    const auto world = transform.LocalToWorld();
    auto at = [&](float x, float y) {
        const Vector2 point = world.TransformPoint({x, y});
        return Vector3{point.X, point.Y, z};
    };
    return {at(rect.X, rect.Y), at(rect.X, rect.YMax()), at(rect.XMax(), rect.YMax()), at(rect.XMax(), rect.Y)};
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const
{
    return Owner().Transform().WorldToLocal().TransformPoint(world);
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const
{
    return Owner().Transform().LocalToWorld().TransformPoint(local);
}

// Tested in the element's own space, so a turned element is matched by its real outline and not by
// its wider WorldBounds.
bool RectTransform::ContainsWorldPoint(Vector2 world) const
{
    return LocalRect().Contains(WorldToLocal(world));
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const
{
    return WorldToLocal(UiSystem::Current().Frame().ScreenToCanvas(screen));
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const
{
    return UiSystem::Current().Frame().CanvasToScreen(LocalToWorld(local));
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const
{
    return LocalRect().Contains(ScreenToLocal(screen));
}

void RectTransform::Awake()
{
    UiLayout::MarkChanged(*this, true);
    Refresh();
}

// The size may depend on the new parent's rectangle, so it is marked as changed even though no
// field here is.
void RectTransform::OnParentChanged()
{
    UiLayout::MarkChanged(*this, true);
    Refresh();
}

} // namespace Engine::Ui
