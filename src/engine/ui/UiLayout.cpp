#include "engine/ui/UiLayout.h"

#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine::Ui {

namespace {

struct Sizes
{
    float Min = 0;
    float Preferred = 0;
    float Flexible = 0;
};

// What the layout reads of an element, found in one look over its object's components: its rect and
// the first running group, layout element and size fitter, as a look-up of each would find them.
struct Element
{
    RectTransform* Rect = nullptr;
    LayoutGroup* Group = nullptr;
    LinearLayout* Linear = nullptr;
    GridLayout* Grid = nullptr;
    LayoutElement* Options = nullptr;
    SizeToContent* Fitter = nullptr;
    Sizes Measured;
};

// False when `object` is not an element that the layout walks: inactive, or without a rect.
bool Inspect(const SceneObject& object, Element& element)
{
    element = {};
    if (!object.IsActiveInHierarchy())
        return false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        // The object holds its components, so the pointer stays good for the walk.
        auto* component = &object.ComponentInPlace(i);
        const auto role = component->LayoutRole();
        if (role == LayoutRoleNone || role == LayoutRoleGraphic)
            continue;
        if (role == LayoutRoleRect)
        {
            // Found switched off as well, as GetComponent finds it.
            if (!element.Rect)
                element.Rect = static_cast<RectTransform*>(component);
            continue;
        }
        if (!component->IsActiveAndEnabled())
            continue;
        switch (role)
        {
        case LayoutRoleLinearGroup:
        case LayoutRoleGridGroup:
            if (!element.Group)
            {
                element.Group = static_cast<LayoutGroup*>(component);
                if (role == LayoutRoleLinearGroup)
                    element.Linear = static_cast<LinearLayout*>(component);
                else
                    element.Grid = static_cast<GridLayout*>(component);
            }
            break;
        case LayoutRoleOptions:
            if (!element.Options)
                element.Options = static_cast<LayoutElement*>(component);
            break;
        case LayoutRoleFitter:
            if (!element.Fitter)
                element.Fitter = static_cast<SizeToContent*>(component);
            break;
        default: break;
        }
    }
    return element.Rect != nullptr;
}

// What one axis of a rebuild found and measured, by element. Its slots carry the number of the pass
// that wrote them, so a new pass starts empty without clearing, and the storage lasts from one rebuild
// to the next: once it has grown to the largest tree, laying out allocates nothing. Only an insertion
// grows it, so what a look-up of a known element returns stays put until the next insertion.
class SizeTable final
{
public:
    void Begin()
    {
        if (++_pass == 0)
        {
            // After four billion passes the old numbers could come round again.
            std::fill(_slots.begin(), _slots.end(), Slot{});
            _pass = 1;
        }
        _count = 0;
    }

    // Records `key` with what was found of it.
    Element& Insert(const SceneObject* key, const Element& element)
    {
        if (_slots.empty() || (_count + 1) * 2 > _slots.size())
            Grow();
        auto& slot = Find(key);
        if (slot.Pass != _pass)
            ++_count;
        slot = {key, _pass, element};
        return slot.Value;
    }

    // What was recorded of `key` in this pass, or null.
    Element* Seen(const SceneObject* key)
    {
        if (_slots.empty())
            return nullptr;
        auto& slot = Find(key);
        return slot.Pass == _pass ? &slot.Value : nullptr;
    }

private:
    struct Slot
    {
        const SceneObject* Key = nullptr;
        std::uint32_t Pass = 0;
        Element Value;
    };

    Slot& Find(const SceneObject* key)
    {
        const std::size_t mask = _slots.size() - 1;
        auto index =
            static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull) & mask;
        while (_slots[index].Pass == _pass && _slots[index].Key != key)
            index = (index + 1) & mask;
        return _slots[index];
    }

    void Grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(_slots.size() * 2, 64));
        old.swap(_slots);
        for (const auto& slot : old)
            if (slot.Pass == _pass)
                Find(slot.Key) = slot;
    }

    std::vector<Slot> _slots;
    std::uint32_t _pass = 0;
    std::size_t _count = 0;
};

// The storage of a rebuild, kept for the next one.
struct LayoutScratch
{
    SizeTable Measured;
    std::vector<const Element*> Children;
    std::vector<Sizes> Items;
    std::vector<float> Lengths;
    bool InUse = false;
};

float Along(Vector2 value, int axis)
{
    return axis == 0 ? value.X : value.Y;
}

float PaddingAlong(const LayoutPadding& padding, int axis)
{
    return axis == 0 ? padding.Left + padding.Right : padding.Top + padding.Bottom;
}

float PaddingStart(const LayoutPadding& padding, int axis)
{
    return axis == 0 ? padding.Left : padding.Top;
}

// Places a child `position` from its parent's left (axis 0) or top (axis 1) edge, `size` long.
void PlaceChild(RectTransform* rect, int axis, float position, float size)
{
    const float pivot = Along(rect->Pivot(), axis);
    if (axis == 0)
        rect->SetAxisPlacement(0, 0.0f, position + size * pivot, size);
    else
        rect->SetAxisPlacement(1, 1.0f, -position - size * (1.0f - pivot), size);
}

int GridColumns(const GridLayout& grid, float innerWidth, std::size_t count)
{
    if (grid.Columns() > 0)
        return grid.Columns();
    const float step = grid.CellSize().X + grid.Spacing().X;
    const int fit = step > 0 ? static_cast<int>(std::floor((innerWidth + grid.Spacing().X) / step)) : 1;
    return std::max(1, std::min(fit, static_cast<int>(std::max<std::size_t>(count, 1))));
}

// One axis of a rebuild. Sizes that nothing reads are not worked out: a linear group that sizes its
// children along the axis reads theirs, and a size fitter reads its own element's.
class AxisPass final
{
public:
    AxisPass(int axis, LayoutScratch& scratch)
        : _axis(axis)
        , _sizes(scratch.Measured)
        , _scratch(scratch)
    {
        _sizes.Begin();
    }

    // Lays out `object` and everything under it; false when it is not an active element.
    bool Run(SceneObject& object)
    {
        Element element;
        if (!Inspect(object, element))
            return false;
        _sizes.Insert(&object, element);
        Measure(object, false);
        Place(object);
        return true;
    }

private:
    // `object` has been recorded; `read` says whether its group above reads its sizes.
    void Measure(SceneObject& object, bool read)
    {
        // A copy: recording the children may move the table's slots.
        const Element element = *_sizes.Seen(&object);
        const bool childrenRead = element.Linear && element.Linear->ControlsChildSize(_axis);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
        {
            // The object holds its children, so the pointer stays good for the walk.
            auto* child = &object.ChildInPlace(i);
            Element found;
            if (!Inspect(*child, found))
                continue;
            _sizes.Insert(child, found);
            Measure(*child, childrenRead);
        }
        if (!read && !(element.Fitter && element.Fitter->FitOn(_axis) != SizeToContent::Fit::None))
            return;
        Sizes sizes = element.Group ? GroupSizes(element, object) : GraphicSizes(object);
        if (const auto* options = element.Options)
        {
            if (options->MinSize(_axis) >= 0)
                sizes.Min = options->MinSize(_axis);
            if (options->PreferredSize(_axis) >= 0)
                sizes.Preferred = options->PreferredSize(_axis);
            if (options->FlexibleSize(_axis) >= 0)
                sizes.Flexible = options->FlexibleSize(_axis);
        }
        sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
        _sizes.Seen(&object)->Measured = sizes;
    }

    // Nothing is recorded from here on, so the table's slots stay where they are.
    void Place(SceneObject& object)
    {
        const Element& element = *_sizes.Seen(&object);
        if (const auto* fitter = element.Fitter; fitter && fitter->FitOn(_axis) != SizeToContent::Fit::None)
        {
            const auto& sizes = element.Measured;
            const float size = fitter->FitOn(_axis) == SizeToContent::Fit::Min ? sizes.Min : sizes.Preferred;
            element.Rect->SetSizeWithCurrentAnchors(_axis, size);
        }
        if (element.Linear)
            PlaceLinear(*element.Linear, element, object);
        else if (element.Grid)
            PlaceGrid(*element.Grid, element, object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (auto* child = &object.ChildInPlace(i); _sizes.Seen(child))
                Place(*child);
    }

    // The children that a group places: active elements that do not ignore layout.
    void GatherLaidOutChildren(const SceneObject& object)
    {
        auto& children = _scratch.Children;
        children.clear();
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
        {
            const auto* child = _sizes.Seen(&object.ChildInPlace(i));
            if (child && !(child->Options && child->Options->IgnoreLayout()))
                children.push_back(child);
        }
    }

    Sizes GraphicSizes(const SceneObject& object) const
    {
        Sizes sizes;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        {
            auto* component = &object.ComponentInPlace(i);
            if (component->LayoutRole() != LayoutRoleGraphic || !component->IsActiveAndEnabled())
                continue;
            sizes.Preferred = std::max(sizes.Preferred, static_cast<Graphic*>(component)->PreferredSize(_axis));
        }
        return sizes;
    }

    // An element whose own layout element sets its flexible size to 0 keeps its preferred size, also in
    // a group that expands its children: a button of a given width under a popup's full-width column.
    bool RefusesToFlex(const Element& child) const { return child.Options && child.Options->FlexibleSize(_axis) == 0; }

    Sizes ChildSizes(const LinearLayout& group, const Element& child) const
    {
        if (!group.ControlsChildSize(_axis))
        {
            const float size = Along(child.Rect->Size(), _axis);
            return {size, size, 0.0f};
        }
        Sizes sizes = child.Measured;
        if (group.ExpandsChildren(_axis) && !RefusesToFlex(child))
            sizes.Flexible = std::max(sizes.Flexible, 1.0f);
        return sizes;
    }

    Sizes GroupSizes(const Element& element, const SceneObject& object)
    {
        auto& children = _scratch.Children;
        GatherLaidOutChildren(object);
        const auto& group = *element.Group;
        const float padding = PaddingAlong(group.Padding(), _axis);
        Sizes sizes;
        if (const auto* linear = element.Linear)
        {
            const bool main = linear->Axis() == _axis;
            for (const auto* child : children)
            {
                const Sizes item = ChildSizes(*linear, *child);
                if (main)
                {
                    sizes.Min += item.Min;
                    sizes.Preferred += item.Preferred;
                    sizes.Flexible += item.Flexible;
                }
                else
                {
                    sizes.Min = std::max(sizes.Min, item.Min);
                    sizes.Preferred = std::max(sizes.Preferred, item.Preferred);
                    sizes.Flexible = std::max(sizes.Flexible, item.Flexible);
                }
            }
            if (main && !children.empty())
            {
                const float gaps = linear->Spacing() * static_cast<float>(children.size() - 1);
                sizes.Min += gaps;
                sizes.Preferred += gaps;
            }
        }
        else if (const auto* grid = element.Grid)
        {
            const float cell = Along(grid->CellSize(), _axis);
            const float spacing = Along(grid->Spacing(), _axis);
            const auto count = children.size();
            int cells = 0;
            if (_axis == 0)
            {
                cells = grid->Columns() > 0 ? grid->Columns()
                                            : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
                sizes.Min = grid->Columns() > 0 ? 0.0f : cell;
            }
            else
            {
                const float width = element.Rect->Size().X - PaddingAlong(group.Padding(), 0);
                const int columns = GridColumns(*grid, width, count);
                cells = static_cast<int>((count + static_cast<std::size_t>(columns) - 1) /
                                         static_cast<std::size_t>(columns));
            }
            sizes.Preferred =
                cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing : 0;
            if (grid->Columns() > 0 || _axis == 1)
                sizes.Min = sizes.Preferred;
        }
        sizes.Min += padding;
        sizes.Preferred += padding;
        return sizes;
    }

    void PlaceLinear(const LinearLayout& group, const Element& element, const SceneObject& object)
    {
        auto& children = _scratch.Children;
        GatherLaidOutChildren(object);
        const float inner = Along(element.Rect->Size(), _axis) - PaddingAlong(group.Padding(), _axis);
        const float start = PaddingStart(group.Padding(), _axis);
        const float alignment = group.AlignmentAlong(_axis);
        const bool controls = group.ControlsChildSize(_axis);

        if (group.Axis() != _axis)
        {
            for (const auto* child : children)
            {
                const Sizes item = ChildSizes(group, *child);
                float size = item.Preferred;
                if (controls)
                    size = std::clamp(inner, item.Min, std::max(item.Min, item.Flexible > 0 ? inner : item.Preferred));
                PlaceChild(child->Rect, _axis, start + (inner - size) * alignment, size);
            }
            return;
        }

        auto& items = _scratch.Items;
        items.clear();
        Sizes total;
        for (const auto* child : children)
        {
            items.push_back(ChildSizes(group, *child));
            total.Min += items.back().Min;
            total.Preferred += items.back().Preferred;
            total.Flexible += items.back().Flexible;
        }
        const float gaps = children.empty() ? 0.0f : group.Spacing() * static_cast<float>(children.size() - 1);
        auto& lengths = _scratch.Lengths;
        lengths.clear();
        float used = gaps;
        for (const auto& item : items)
        {
            float length = item.Preferred;
            if (controls)
            {
                const float room = inner - gaps;
                if (room < total.Preferred && total.Preferred > total.Min)
                    length = item.Min +
                             (item.Preferred - item.Min) * Clamp01((room - total.Min) / (total.Preferred - total.Min));
                else if (room > total.Preferred && total.Flexible > 0)
                    length = item.Preferred + (room - total.Preferred) * item.Flexible / total.Flexible;
            }
            lengths.push_back(length);
            used += length;
        }
        float position = start + std::max(0.0f, inner - used) * alignment;
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            PlaceChild(children[i]->Rect, _axis, position, lengths[i]);
            position += lengths[i] + group.Spacing();
        }
    }

    void PlaceGrid(const GridLayout& grid, const Element& element, const SceneObject& object)
    {
        auto& children = _scratch.Children;
        GatherLaidOutChildren(object);
        if (children.empty())
            return;
        const auto* rect = element.Rect;
        const float innerWidth = rect->Size().X - PaddingAlong(grid.Padding(), 0);
        const int columns = GridColumns(grid, innerWidth, children.size());
        const float inner = Along(rect->Size(), _axis) - PaddingAlong(grid.Padding(), _axis);
        const float cell = Along(grid.CellSize(), _axis);
        const float spacing = Along(grid.Spacing(), _axis);
        const auto count = static_cast<int>(children.size());
        const int cells = _axis == 0 ? std::min(columns, count) : (count + columns - 1) / columns;
        const float block = static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing;
        const float start = PaddingStart(grid.Padding(), _axis) + (inner - block) * grid.AlignmentAlong(_axis);
        for (int i = 0; i < count; ++i)
        {
            const int index = _axis == 0 ? i % columns : i / columns;
            PlaceChild(children[static_cast<std::size_t>(i)]->Rect, _axis,
                       start + static_cast<float>(index) * (cell + spacing), cell);
        }
    }

    int _axis;
    SizeTable& _sizes;
    LayoutScratch& _scratch;
};

} // namespace

float LayoutGroup::AlignmentAlong(int axis) const
{
    const int index = static_cast<int>(_alignment);
    const int step = axis == 0 ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

void UiLayout::Rebuild(RectTransform& root)
{
    auto& object = root.Owner();
    if (!object.IsActiveInHierarchy())
        return;
    // A rebuild asked for from inside another works on storage of its own.
    static LayoutScratch shared;
    LayoutScratch nested;
    auto& scratch = shared.InUse ? nested : shared;
    scratch.InUse = true;
    struct Release
    {
        LayoutScratch& Scratch;
        ~Release() { Scratch.InUse = false; }
    } release{scratch};
    for (int axis = 0; axis < 2; ++axis)
    {
        AxisPass pass(axis, scratch);
        if (!pass.Run(object))
            return;
    }
}

} // namespace Engine::Ui
