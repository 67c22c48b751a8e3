#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutRole.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Engine::Ui {

// The rectangle of a UI element, placed inside its parent's rectangle, and what drives its object's
// Transform. The anchors are fractions of the parent's rectangle (0,0 bottom left, 1,1 top right);
// where the two anchors differ the element stretches with its parent. The pivot, a fraction of the
// element's own rectangle, is the point that sits on the transform's origin, the point it rotates and
// scales around. `AnchoredPosition` is the pivot's offset from the anchors' reference point and
// `SizeDelta` how much larger than the anchors' span the element is; the offsets say the same as
// distances of its edges from the anchors.
//
// An element on an object without a UI parent (a canvas's root) takes its size from SizeDelta alone.
// Every change places the element's transform and those of its children at once, so what is read back
// is always current, and marks what the layout must lay out again. The transform's rotation, scale and
// z stay the caller's.
class RectTransform final : public Component
{
public:
    RectTransform() { SetLayoutRole(LayoutRoleRect); }
    RectTransform(const RectTransform&) = default;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);

    // The bottom-left and top-right edges measured from the bottom-left and top-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // Sets the size along one axis (0 x, 1 y) whatever the anchors, keeping the pivot where it is.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches over the whole parent rectangle.
    void Stretch();
    // Both anchors, the anchored position and the size along one axis at once; what layout groups
    // use to place their children.
    void SetAxisPlacement(int axis, float anchor, float anchoredPosition, float size);

    // The element's rectangle in its own space, around the pivot.
    Rect LocalRect() const;
    Vector2 Size() const { return LocalRect().Size(); }

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // The upright rectangle that holds the world corners.
    Rect WorldBounds() const;
    Vector2 WorldToLocal(Vector2 world) const;
    Vector2 LocalToWorld(Vector2 local) const;
    bool ContainsWorldPoint(Vector2 world) const;
    // Conversions through the UI's canvas frame: drawable pixels from the bottom left.
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Places the transform from the parent's rectangle, then every child element.
    void Refresh();

protected:
    void Awake() override;
    void OnParentChanged() override;

private:
    friend struct LayoutAccess;

    // What the layout keeps of the element from one frame to the next (see UiLayout). A copy starts
    // afresh, as a new element does.
    struct LayoutState
    {
        LayoutState() = default;
        LayoutState(const LayoutState&) {}
        LayoutState& operator=(const LayoutState&) { return *this; }

        // The layout's count when the element, or something under it, last changed, and when the
        // layout last laid it out; a new element is due.
        std::uint64_t Changed = 1;
        std::uint64_t LaidOut = 0;
        // Per axis, the minimum, preferred and flexible size last measured, while `Measured` holds.
        float Sizes[2][3] = {};
        bool Measured[2] = {false, false};
    };

    struct Placement
    {
        Vector2 AnchorMin;
        Vector2 AnchorMax;
        Vector2 Pivot;
        Vector2 AnchoredPosition;
        Vector2 SizeDelta;
    };
    Placement Current() const { return {_anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta}; }
    // Places the transforms after a change from `before`, and marks it for the layout.
    void Changed(const Placement& before);

    std::optional<Rect> ParentRect() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    LayoutState _layout;
};

} // namespace Engine::Ui
