/*
 * Turns the scroll offset of a tall range into a span of item indices and keeps a pool of cells
 * bound to that span. Relayout does this work, and scrolling, jumps, glides, enabling and a new
 * item count all end in it. It frees the cells that left the span, then takes free ones for the
 * items that entered, cloning the template only when none is free. A slot's `Bound` flag tells
 * whether its cell holds an item; the pool grows on demand and is not trimmed.
 */
#include "game/ui/kit/lists/VirtualScrollView.h"

#include "engine/animation/Tween.h"
#include "engine/core/Error.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Ui::RectTransform;

// Takes over references and settings only. The item count, cells and flags start at their
// defaults, since they describe the source's own rows and subscription.
VirtualScrollViewCore::VirtualScrollViewCore(const VirtualScrollViewCore& other)
    : Component(other)
    , _scroller(other._scroller)
    , _range(other._range)
    , _cellContainer(other._cellContainer)
    , _cellTemplate(other._cellTemplate)
    , _cellSize(other._cellSize)
    , _paddingHead(other._paddingHead)
    , _paddingTail(other._paddingTail)
    , _spacing(other._spacing)
    , _reuseMargin(other._reuseMargin)
{}

void VirtualScrollViewCore::SetScroller(Handle<Engine::Ui::ScrollView> scroller, Handle<RectTransform> range,
                                        Handle<RectTransform> cellContainer)
{
    // Unsubscribes first, so a replaced scroll view no longer drives this list and setting the
    // same one again does not subscribe twice.
    if (_scroller && _listening)
        _scroller->ValueChanged().Remove({this, &VirtualScrollViewCore::OnScrolled});
    _listening = false;
    _scroller = std::move(scroller);
    _range = std::move(range);
    _cellContainer = std::move(cellContainer);
    if (_range)
    {
        // The range hangs from the viewport's top; the scroll view moves it up as the list scrolls down.
        _range->SetAnchors({0, 1}, {1, 1});
        _range->SetPivot({0.5f, 1});
        _range->SetAnchoredPosition({0, 0});
    }
    if (_scroller)
    {
        _scroller->SetVertical(true);
        _scroller->SetHorizontal(false);
        _scroller->SetContent(_range);
        _scroller->ValueChanged().Add({this, &VirtualScrollViewCore::OnScrolled});
        _listening = true;
    }
    SizeRange();
}

void VirtualScrollViewCore::SetInertia(bool inertia)
{
    if (_scroller)
        _scroller->SetInertia(inertia);
}

float VirtualScrollViewCore::Step() const
{
    return _cellSize + _spacing;
}

float VirtualScrollViewCore::ViewportHeight() const
{
    if (auto* container = _cellContainer.TryGet())
        return container->Size().Y;
    return 0;
}

float VirtualScrollViewCore::ScrollOffset() const
{
    // With its top pinned to the viewport's top, the range's Y is 0 at the start and grows by the
    // distance scrolled.
    auto* range = _range.TryGet();
    return range ? range->AnchoredPosition().Y : 0.0f;
}

float VirtualScrollViewCore::ScrollPosition() const
{
    const float step = Step();
    // With a step of 100 and no padding, an offset of 250 gives 2.5. Inside the head padding the
    // result is negative.
    return step > 0 ? (ScrollOffset() - _paddingHead) / step : 0.0f;
}

void VirtualScrollViewCore::JumpTo(std::size_t index)
{
    auto* range = _range.TryGet();
    if (!range)
        return;
    const float total = range->Size().Y;
    const float furthest = std::max(0.0f, total - ViewportHeight());
    // The clamp also takes in an index past the end: ten items of 100 in a viewport of 450 scroll
    // at most 550, so index 8 stops there instead of at 800.
    const float offset = std::clamp(_paddingHead + static_cast<float>(index) * Step(), 0.0f, furthest);
    if (_scroller)
        _scroller->StopMovement();
    range->SetAnchoredPosition({range->AnchoredPosition().X, offset});
    Relayout();
}

float VirtualScrollViewCore::OffsetFor(std::size_t index, float alignment) const
{
    auto* range = _range.TryGet();
    if (!range)
        return 0;
    const float furthest = std::max(0.0f, range->Size().Y - ViewportHeight());
    const float middle = _paddingHead + static_cast<float>(index) * Step() + _cellSize / 2;
    // For ten items of 100, a viewport of 450 and alignment 0.5, item 4 has its middle at 450 and
    // gives 225; item 0 would give -175 and is held at 0.
    return std::clamp(middle - alignment * ViewportHeight(), 0.0f, furthest);
}

void VirtualScrollViewCore::ScrollTo(std::size_t index, float duration, float alignment)
{
    auto range = _range;
    if (index >= _itemCount || !range)
        return;
    if (_scroller)
        _scroller->StopMovement();
    // Ends an earlier glide on the same range, or both would write its position. The target is
    // worked out once, so items changed during the glide do not move it.
    Engine::Tweens::Kill(range);
    const float target = OffsetFor(index, alignment);
    auto place = [this, range](float offset) {
        if (!range)
            return;
        range->SetAnchoredPosition({range->AnchoredPosition().X, offset});
        Relayout();
    };
    if (duration <= 0)
    {
        place(target);
        return;
    }
    Engine::Tweens::To(
        range, [range] { return range ? range->AnchoredPosition().Y : 0.0f; }, place, target, duration)
        .SetEase(Engine::Ease::OutCubic)
        .SetUnscaled()
        .SetOwner(this);
}

std::size_t VirtualScrollViewCore::VisibleCellCount() const
{
    // Counts the margin rows beyond the viewport's edges too, since they are bound like the
    // others.
    return static_cast<std::size_t>(
        std::count_if(_cells.begin(), _cells.end(), [](const Slot& slot) { return slot.Bound; }));
}

void VirtualScrollViewCore::SizeRange()
{
    auto* range = _range.TryGet();
    if (!range)
        return;
    const float items = static_cast<float>(_itemCount);
    // Spacing lies only between items: three of 100 with spacing 10 take 320 before padding. The
    // guard keeps an empty list from getting a negative gap.
    const float spacing = _itemCount > 1 ? _spacing * (items - 1) : 0.0f;
    range->SetSizeWithCurrentAnchors(1, _paddingHead + items * _cellSize + spacing + _paddingTail);
}

void VirtualScrollViewCore::SetItemCount(std::size_t count)
{
    _itemCount = count;
    _initialized = true;
    SizeRange();
    if (auto* range = _range.TryGet())
    {
        // A shorter list may leave the range scrolled past its new end.
        const float furthest = std::max(0.0f, range->Size().Y - ViewportHeight());
        if (range->AnchoredPosition().Y > furthest)
            range->SetAnchoredPosition({range->AnchoredPosition().X, furthest});
    }
    // Frees every cell, so an item that keeps its index is still bound again with the new data.
    // The objects stay active until Relayout reuses or hides them.
    for (auto& slot : _cells)
        slot.Bound = false;
    Relayout();
}

void VirtualScrollViewCore::OnEnable()
{
    if (_initialized)
        Relayout();
}

void VirtualScrollViewCore::OnDestroy()
{
    if (_scroller && _listening)
        _scroller->ValueChanged().Remove({this, &VirtualScrollViewCore::OnScrolled});
    _listening = false;
}

void VirtualScrollViewCore::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _scroller = map.Remap(_scroller);
    _range = map.Remap(_range);
    _cellContainer = map.Remap(_cellContainer);
    _cellTemplate = map.Remap(_cellTemplate);
}

void VirtualScrollViewCore::OnScrolled(Vector2)
{
    Relayout();
}

VirtualScrollViewCore::Slot* VirtualScrollViewCore::TakeSlot()
{
    // Free cells go first. The returned pointer points into `_cells`, so it holds only until the
    // vector next grows.
    for (auto& slot : _cells)
        if (!slot.Bound && slot.Object)
            return &slot;
    if (!_cellTemplate || !_cellContainer)
        return nullptr;
    auto object = SceneObject::Clone(_cellTemplate, _cellContainer->OwnerHandle());
    auto cell = object->GetComponent<VirtualScrollCellCore>();
    if (!cell)
    {
        object->Destroy();
        throw Engine::InvalidOperationError("The cell template of a virtual list has no cell component");
    }
    object->SetActive(true);
    // Runs before the cell's first BindCell, which may need the context that the typed list sets
    // here.
    InitializeCell(*cell);
    _cells.push_back({object, cell});
    return &_cells.back();
}

void VirtualScrollViewCore::Relayout()
{
    const float step = Step();
    const float viewport = ViewportHeight();
    const float offset = ScrollOffset();
    long first = 0;
    // `last` below `first` is the empty span: no items, or no step to divide by, frees every cell
    // and binds none.
    long last = -1;
    if (_itemCount > 0 && step > 0)
    {
        const long margin = std::max(0, _reuseMargin);
        first = static_cast<long>(std::floor((offset - _paddingHead) / step)) - margin;
        // With a step of 100, an offset of 250, a viewport of 450 and a margin of 2, the span is 0
        // to 8. Item 7 starts right at the bottom edge, so the -1 leaves it to the margin.
        last = static_cast<long>(std::ceil((offset + viewport - _paddingHead) / step)) - 1 + margin;
        first = std::max(first, 0L);
        last = std::min(last, static_cast<long>(_itemCount) - 1);
    }
    const auto inRange = [&](std::size_t index) {
        return static_cast<long>(index) >= first && static_cast<long>(index) <= last;
    };
    // Comes before the binding loop, so the cells freed here can serve the items that scrolled in.
    for (auto& slot : _cells)
        if (slot.Bound && !inRange(slot.Index))
        {
            slot.Bound = false;
            if (slot.Object)
                slot.Object->SetActive(false);
        }
    for (long index = first; index <= last; ++index)
    {
        const auto item = static_cast<std::size_t>(index);
        Slot* slot = nullptr;
        for (auto& candidate : _cells)
            if (candidate.Bound && candidate.Index == item)
                slot = &candidate;
        bool fresh = false;
        if (!slot)
        {
            slot = TakeSlot();
            if (!slot)
                return;
            slot->Index = item;
            slot->Bound = true;
            fresh = true;
        }
        if (!slot->Object->IsActiveSelf())
            slot->Object->SetActive(true);
        auto cell = slot->Cell;
        // Set before binding, so the cell's Index() is already right while it shows the item.
        cell->_index = item;
        if (fresh)
            BindCell(*cell, item);
        // A cell that bound its item may have ended the list; take nothing from `slot` past here.
        if (!cell)
            continue;
        // Measured down from the viewport's top to the cell's middle. Item 3 of height 100 at
        // offset 250 gives 100; in a viewport of 400 that is 0.25 and a local position of 100.
        // Margin rows can fall outside 0 to 1.
        const float centre = _paddingHead + static_cast<float>(index) * step + _cellSize * 0.5f - offset;
        cell->UpdatePosition(viewport > 0 ? centre / viewport : 0.0f, viewport * 0.5f - centre);
    }
    // Hides cells that SetItemCount freed and no item took, as when the list got shorter.
    for (auto& slot : _cells)
        if (!slot.Bound && slot.Object && slot.Object->IsActiveSelf())
            slot.Object->SetActive(false);
}

} // namespace Quellmark
