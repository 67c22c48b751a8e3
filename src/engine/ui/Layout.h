#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutRole.h"
#include "engine/ui/UiLayout.h"

namespace Engine::Ui {

// Sets one setting of a part of the layout, and marks the part's element for the layout when it changes.
template <typename T>
void SetLayoutSetting(const Component& part, T& setting, T value)
{
    if (setting == value)
        return;
    setting = value;
    UiLayout::MarkChanged(part);
}

// Overrides what an element tells the layout about itself; a negative value leaves the element's own
// (its graphic's, or its group's). With `IgnoreLayout` the groups above leave the element where it is.
// Each part of the layout marks its element for the layout when a setting changes or it is switched
// on or off.
class LayoutElement final : public Component
{
public:
    LayoutElement() { SetLayoutRole(LayoutRoleOptions); }
    LayoutElement(const LayoutElement&) = default;

    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { Set(_ignoreLayout, ignore); }
    // Per axis: 0 width, 1 height.
    float MinSize(int axis) const { return _min[axis]; }
    void SetMinSize(int axis, float size) { Set(_min[axis], size); }
    float PreferredSize(int axis) const { return _preferred[axis]; }
    void SetPreferredSize(int axis, float size) { Set(_preferred[axis], size); }
    // A share of the room left over once every element has its preferred size.
    float FlexibleSize(int axis) const { return _flexible[axis]; }
    void SetFlexibleSize(int axis, float share) { Set(_flexible[axis], share); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename T>
    void Set(T& setting, T value)
    {
        SetLayoutSetting(*this, setting, value);
    }

    bool _ignoreLayout = false;
    float _min[2] = {-1, -1};
    float _preferred[2] = {-1, -1};
    float _flexible[2] = {-1, -1};
};

struct LayoutPadding
{
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};

// Where children that do not fill a group lie in it.
enum class LayoutAlignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Places the active children of its object, in sibling order, each frame in the layout phase (or at
// once through UiLayout::Rebuild). A switched-off group leaves its children where they are, so that
// tweens can move them.
class LayoutGroup : public Component
{
public:
    LayoutPadding Padding() const { return _padding; }
    void SetPadding(LayoutPadding padding)
    {
        _padding = padding;
        UiLayout::MarkChanged(*this);
    }
    LayoutAlignment Alignment() const { return _alignment; }
    void SetAlignment(LayoutAlignment alignment) { Set(_alignment, alignment); }

    // The alignment as a fraction along an axis: 0 left or top, 1 right or bottom.
    float AlignmentAlong(int axis) const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    void OnEnable() override;
    void OnDisable() override;

    template <typename T>
    void Set(T& setting, T value)
    {
        SetLayoutSetting(*this, setting, value);
    }

private:
    LayoutPadding _padding;
    LayoutAlignment _alignment = LayoutAlignment::UpperLeft;
};

// Children side by side (a row, left to right) or one under another (a column, top down), `Spacing`
// apart. A group that controls its children's size along an axis gives each its preferred size,
// shares what is left among the flexible ones (all of them when it expands them), and squeezes them
// towards their minimum when there is too little room; otherwise it keeps their own size.
class LinearLayout : public LayoutGroup
{
public:
    int Axis() const { return _axis; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Set(_spacing, spacing); }
    bool ControlsChildSize(int axis) const { return _controlSize[axis]; }
    void SetControlsChildSize(int axis, bool controls) { Set(_controlSize[axis], controls); }
    bool ExpandsChildren(int axis) const { return _expand[axis]; }
    void SetExpandsChildren(int axis, bool expands) { Set(_expand[axis], expands); }

protected:
    explicit LinearLayout(int axis)
        : _axis(axis)
    {
        SetLayoutRole(LayoutRoleLinearGroup);
    }
    LinearLayout(const LinearLayout&) = default;

private:
    int _axis;
    float _spacing = 0;
    bool _controlSize[2] = {false, false};
    bool _expand[2] = {false, false};
};

class RowLayout final : public LinearLayout
{
public:
    RowLayout()
        : LinearLayout(0)
    {}
    RowLayout(const RowLayout&) = default;
};

class ColumnLayout final : public LinearLayout
{
public:
    ColumnLayout()
        : LinearLayout(1)
    {}
    ColumnLayout(const ColumnLayout&) = default;
};

// Cells of one size in rows from the upper left, `Columns` to a row (as many as fit when 0). A grid that
// centres its last row stands a last row of fewer cells in the middle under the full rows; by default it
// starts at the left as they do.
class GridLayout final : public LayoutGroup
{
public:
    GridLayout() { SetLayoutRole(LayoutRoleGridGroup); }
    GridLayout(const GridLayout&) = default;

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { Set(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { Set(_spacing, spacing); }
    int Columns() const { return _columns; }
    void SetColumns(int columns) { Set(_columns, columns); }
    bool CentersLastRow() const { return _centersLastRow; }
    void SetCentersLastRow(bool centers) { Set(_centersLastRow, centers); }

private:
    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    int _columns = 0;
    bool _centersLastRow = false;
};

// Sizes its own element to what its content asks: the preferred or minimum size of its group or
// graphic, per axis.
class SizeToContent final : public Component
{
public:
    enum class Fit
    {
        None,
        Min,
        Preferred,
    };

    SizeToContent() { SetLayoutRole(LayoutRoleFitter); }
    SizeToContent(const SizeToContent&) = default;

    Fit FitOn(int axis) const { return _fit[axis]; }
    void SetFit(int axis, Fit fit) { SetLayoutSetting(*this, _fit[axis], fit); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Fit _fit[2] = {Fit::Preferred, Fit::Preferred};
};

} // namespace Engine::Ui
