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

// The rect of an object, switched off or not, without a look-up by type.
RectTransform* RectOf(const SceneObject& object)
{
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* component = &object.ComponentInPlace(i); component->LayoutRole() == LayoutRoleRect)
            return static_cast<RectTransform*>(component);
    return nullptr;
}

// The layout's count: a mark takes the count as it stands, and each layout moves it on as it starts,
// so what is marked while it runs is due at the next one. Elements last laid out before `AllDueSince`
// are due whatever their marks say.
struct Counts
{
    std::uint64_t Now = 2;
    std::uint64_t AllDueSince = 0;
    std::uint64_t Visited = 0;
};

Counts counts;

} // namespace

// The layout's view of an element's kept state, which the rect holds for it.
struct LayoutAccess
{
    static RectTransform::LayoutState& State(RectTransform& rect) { return rect._layout; }
};

namespace {

auto& StateOf(RectTransform& rect)
{
    return LayoutAccess::State(rect);
}

// Whether the element, or something under it, changed since it was last laid out.
bool Due(RectTransform& rect)
{
    const auto& state = StateOf(rect);
    return state.Changed > state.LaidOut || state.LaidOut < counts.AllDueSince;
}

bool Stretches(const RectTransform& rect)
{
    return rect.AnchorMin().X != rect.AnchorMax().X || rect.AnchorMin().Y != rect.AnchorMax().Y;
}

// Marks the children of `object` that stretch with it, and theirs, after its size changed.
void MarkStretchedChildren(const SceneObject& object)
{
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
    {
        auto& child = object.ChildInPlace(i);
        if (auto* rect = RectOf(child); rect && Stretches(*rect))
        {
            StateOf(*rect).Changed = counts.Now;
            MarkStretchedChildren(child);
        }
    }
}

// Marks `object`'s element and its parents. A parent already marked at this count has its own parents
// marked as well, so the walk up stops there.
void MarkUp(SceneObject& object)
{
    auto* rect = RectOf(object);
    if (!rect)
        return;
    StateOf(*rect).Changed = counts.Now;
    for (auto* parent = object.ParentObject(); parent; parent = parent->ParentObject())
    {
        auto* above = RectOf(*parent);
        if (!above || StateOf(*above).Changed == counts.Now)
            break;
        StateOf(*above).Changed = counts.Now;
    }
}

void OnChildrenChanged(SceneObject& parent)
{
    MarkUp(parent);
}

[[maybe_unused]] const bool hooked = (SceneObject::SetChildrenChangedHook(&OnChildrenChanged), true);

// The storage of a rebuild, kept for the next one.
struct LayoutScratch
{
    std::vector<Element> Children;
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

// One axis of a layout. Sizes that nothing reads are not worked out: a linear group that sizes its
// children along the axis reads theirs, and a size fitter reads its own element's. Each element keeps
// the sizes it measured, so that an element that has not changed since (and nothing under it has) is
// neither measured nor placed again: its group reads what it kept. A whole pass (`all`) walks every
// element whatever its marks.
class AxisPass final
{
public:
    AxisPass(int axis, LayoutScratch& scratch, bool all, std::uint64_t count)
        : _axis(axis)
        , _all(all)
        , _count(count)
        , _scratch(scratch)
    {}

    // Lays out `object` and everything under it that is due; false when it is not an active element.
    bool Run(SceneObject& object)
    {
        Element element;
        if (!Inspect(object, element))
            return false;
        Measure(object, element, false);
        Place(object, element);
        return true;
    }

private:
    bool Walks(RectTransform& rect) const { return _all || Due(rect); }

    Sizes Kept(RectTransform& rect) const
    {
        const auto& kept = StateOf(rect).Sizes[_axis];
        return {kept[0], kept[1], kept[2]};
    }

    void Keep(RectTransform& rect, const Sizes& sizes) const
    {
        auto& state = StateOf(rect);
        state.Sizes[_axis][0] = sizes.Min;
        state.Sizes[_axis][1] = sizes.Preferred;
        state.Sizes[_axis][2] = sizes.Flexible;
        state.Measured[_axis] = true;
    }

    // `read` says whether its group above reads its sizes.
    void Measure(SceneObject& object, const Element& element, bool read)
    {
        ++counts.Visited;
        const bool childrenRead = element.Linear && element.Linear->ControlsChildSize(_axis);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
        {
            // The object holds its children, so the pointer stays good for the walk.
            auto* child = &object.ChildInPlace(i);
            Element found;
            if (!Inspect(*child, found))
                continue;
            if (Walks(*found.Rect))
                Measure(*child, found, childrenRead);
            else if (childrenRead)
                MeasureKept(*child, found);
        }
        if (!read && !(element.Fitter && element.Fitter->FitOn(_axis) != SizeToContent::Fit::None))
        {
            StateOf(*element.Rect).Measured[_axis] = false;
            return;
        }
        Keep(*element.Rect, SizesOf(element, object));
    }

    // An element that has not changed since it was last laid out keeps the sizes measured then; what
    // nothing read then is measured now, from what it kept below.
    void MeasureKept(SceneObject& object, const Element& element)
    {
        if (StateOf(*element.Rect).Measured[_axis])
            return;
        ++counts.Visited;
        if (element.Linear && element.Linear->ControlsChildSize(_axis))
            for (std::size_t i = 0; i < object.ChildCount(); ++i)
                if (Element found; Inspect(object.ChildInPlace(i), found))
                    MeasureKept(object.ChildInPlace(i), found);
        Keep(*element.Rect, SizesOf(element, object));
    }

    Sizes SizesOf(const Element& element, const SceneObject& object)
    {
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
        return sizes;
    }

    void Place(SceneObject& object, const Element& element)
    {
        ++counts.Visited;
        if (const auto* fitter = element.Fitter; fitter && fitter->FitOn(_axis) != SizeToContent::Fit::None)
        {
            MeasureKept(object, element);
            const auto sizes = Kept(*element.Rect);
            const float size = fitter->FitOn(_axis) == SizeToContent::Fit::Min ? sizes.Min : sizes.Preferred;
            element.Rect->SetSizeWithCurrentAnchors(_axis, size);
        }
        if (element.Linear)
            PlaceLinear(*element.Linear, element, object);
        else if (element.Grid)
            PlaceGrid(*element.Grid, element, object);
        // A child that the placing above changed is marked by it, and so is due now.
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
        {
            auto* child = &object.ChildInPlace(i);
            if (Element found; Inspect(*child, found) && Walks(*found.Rect))
                Place(*child, found);
        }
        if (_axis == 1)
            StateOf(*element.Rect).LaidOut = _count;
    }

    // The children that a group places: active elements that do not ignore layout.
    void GatherLaidOutChildren(const SceneObject& object)
    {
        auto& children = _scratch.Children;
        children.clear();
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
        {
            Element child;
            if (Inspect(object.ChildInPlace(i), child) && !(child.Options && child.Options->IgnoreLayout()))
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
        Sizes sizes = Kept(*child.Rect);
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
            for (const auto& child : children)
            {
                const Sizes item = ChildSizes(*linear, child);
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
        if (group.ControlsChildSize(_axis))
        {
            // Every child was measured (or kept its sizes) above; this only guards the reads below.
            for (std::size_t i = 0; i < object.ChildCount(); ++i)
                if (Element child; Inspect(object.ChildInPlace(i), child))
                    MeasureKept(object.ChildInPlace(i), child);
        }
        GatherLaidOutChildren(object);
        const float inner = Along(element.Rect->Size(), _axis) - PaddingAlong(group.Padding(), _axis);
        const float start = PaddingStart(group.Padding(), _axis);
        const float alignment = group.AlignmentAlong(_axis);
        const bool controls = group.ControlsChildSize(_axis);

        if (group.Axis() != _axis)
        {
            for (const auto& child : children)
            {
                const Sizes item = ChildSizes(group, child);
                float size = item.Preferred;
                if (controls)
                    size = std::clamp(inner, item.Min, std::max(item.Min, item.Flexible > 0 ? inner : item.Preferred));
                PlaceChild(child.Rect, _axis, start + (inner - size) * alignment, size);
            }
            return;
        }

        auto& items = _scratch.Items;
        items.clear();
        Sizes total;
        for (const auto& child : children)
        {
            items.push_back(ChildSizes(group, child));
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
            PlaceChild(children[i].Rect, _axis, position, lengths[i]);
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
            float position = start + static_cast<float>(index) * (cell + spacing);
            if (_axis == 0 && grid.CentersLastRow())
            {
                // The cells that a short last row lacks leave half their room on either side of it.
                const int inRow = std::min(columns, count - (i / columns) * columns);
                position += static_cast<float>(cells - inRow) * (cell + spacing) / 2;
            }
            PlaceChild(children[static_cast<std::size_t>(i)].Rect, _axis, position, cell);
        }
    }

    int _axis;
    bool _all;
    std::uint64_t _count;
    LayoutScratch& _scratch;
};

void Run(RectTransform& root, bool all)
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
    // What this layout changes is marked after its own count, and so is due at the next.
    const auto count = counts.Now++;
    for (int axis = 0; axis < 2; ++axis)
    {
        AxisPass pass(axis, scratch, all, count);
        if (!pass.Run(object))
            return;
    }
}

} // namespace

float LayoutGroup::AlignmentAlong(int axis) const
{
    const int index = static_cast<int>(_alignment);
    const int step = axis == 0 ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

void LayoutGroup::OnEnable()
{
    UiLayout::MarkChanged(*this);
}

void LayoutGroup::OnDisable()
{
    UiLayout::MarkChanged(*this);
}

void LayoutElement::OnEnable()
{
    UiLayout::MarkChanged(*this);
}

void LayoutElement::OnDisable()
{
    UiLayout::MarkChanged(*this);
}

void SizeToContent::OnEnable()
{
    UiLayout::MarkChanged(*this);
}

void SizeToContent::OnDisable()
{
    UiLayout::MarkChanged(*this);
}

void UiLayout::Rebuild(RectTransform& root)
{
    Run(root, true);
}

void UiLayout::Update(RectTransform& root)
{
    if (Due(root))
        Run(root, false);
}

void UiLayout::MarkChanged(RectTransform& rect, bool sized)
{
    auto* object = rect.OwnerHandle().Raw();
    if (!object || !rect.IsAlive())
        return;
    MarkUp(*object);
    if (sized)
        MarkStretchedChildren(*object);
}

void UiLayout::MarkChanged(const Component& component)
{
    if (auto* object = component.OwnerHandle().Raw(); object && component.IsAlive())
        MarkUp(*object);
}

void UiLayout::MarkAllChanged()
{
    counts.AllDueSince = counts.Now;
}

std::uint64_t UiLayout::ElementsVisited()
{
    return counts.Visited;
}

} // namespace Engine::Ui
