#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::Ui {
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {

class VirtualScrollCellCore;

// A scroll view over many items that makes cells only for the items in sight and a few beyond, and
// hands the same cells on to other items as the list moves. The scroll view drags an invisible range
// as tall as every item together; the cells stand in a container of their own over the viewport and
// are placed from the scroll position, which is counted in items.
class VirtualScrollViewCore : public Engine::Component
{
public:
    VirtualScrollViewCore() = default;
    VirtualScrollViewCore(const VirtualScrollViewCore& other);

    // The scroll view that drags `range`, and the element the cells are made under.
    void SetScroller(Engine::Handle<Engine::Ui::ScrollView> scroller, Engine::Handle<Engine::Ui::RectTransform> range,
                     Engine::Handle<Engine::Ui::RectTransform> cellContainer);
    // The cell to copy; it stays inactive.
    void SetCellTemplate(Engine::Handle<Engine::SceneObject> cellTemplate) { _cellTemplate = std::move(cellTemplate); }
    const Engine::Handle<Engine::SceneObject>& CellTemplate() const { return _cellTemplate; }
    float CellSize() const { return _cellSize; }
    void SetCellSize(float size) { _cellSize = size; }
    void SetReuseCellMarginCount(int cells) { _reuseMargin = cells; }
    void SetPaddingHead(float padding) { _paddingHead = padding; }
    void SetPaddingTail(float padding) { _paddingTail = padding; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetInertia(bool inertia);

    const Engine::Handle<Engine::Ui::ScrollView>& Scroller() const { return _scroller; }
    std::size_t ItemCount() const { return _itemCount; }
    // The first item at the top of the viewport, with the fraction of it scrolled past.
    float ScrollPosition() const;
    // Shows the item at the top of the viewport, within the scroll range.
    void JumpTo(std::size_t index);
    // Glides to show the item with its middle at `alignment` of the viewport's height from its top (0.5
    // centres it), within the scroll range, over `duration` seconds of real time, easing out. An index past
    // the items does nothing; a glide started since takes over.
    void ScrollTo(std::size_t index, float duration, float alignment);
    // The scroll offset that ScrollTo glides to.
    float OffsetFor(std::size_t index, float alignment) const;
    // The cells made so far, shown or waiting for an item.
    std::size_t CellObjectCount() const { return _cells.size(); }
    // The cells showing an item now.
    std::size_t VisibleCellCount() const;
    bool IsInitialized() const { return _initialized; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

    // Sizes the range for `count` items and shows them again in every cell.
    void SetItemCount(std::size_t count);
    // Places every cell for the current scroll position; a cell that takes a new item is bound anew.
    void Relayout();
    // The item type's half: show item `index` in `cell`.
    virtual void BindCell(VirtualScrollCellCore& cell, std::size_t index) = 0;
    virtual void InitializeCell(VirtualScrollCellCore& cell) = 0;

private:
    struct Slot
    {
        Engine::Handle<Engine::SceneObject> Object;
        Engine::Handle<VirtualScrollCellCore> Cell;
        std::size_t Index = 0;
        bool Bound = false;
    };

    void OnScrolled(Engine::Vector2 position);
    float Step() const;
    float ViewportHeight() const;
    float ScrollOffset() const;
    Slot* TakeSlot();
    void SizeRange();

    Engine::Handle<Engine::Ui::ScrollView> _scroller;
    Engine::Handle<Engine::Ui::RectTransform> _range;
    Engine::Handle<Engine::Ui::RectTransform> _cellContainer;
    Engine::Handle<Engine::SceneObject> _cellTemplate;
    float _cellSize = 100;
    float _paddingHead = 0;
    float _paddingTail = 0;
    float _spacing = 0;
    int _reuseMargin = 2;
    std::size_t _itemCount = 0;
    bool _initialized = false;
    bool _listening = false;
    std::vector<Slot> _cells;
};

// A cell of a virtual scroll view: told when it takes an item, and where it stands as the list moves.
class VirtualScrollCellCore : public Engine::Component
{
public:
    VirtualScrollCellCore() = default;
    VirtualScrollCellCore(const VirtualScrollCellCore&) = default;

    std::size_t Index() const { return _index; }

    // Once, when the cell is made.
    virtual void Initialize() {}
    // `normalizedPosition` runs from 0 at the viewport's top to 1 at its bottom; `localPosition` is the
    // cell's offset from the viewport's middle, up positive.
    virtual void UpdatePosition(float normalizedPosition, float localPosition) = 0;

private:
    friend class VirtualScrollViewCore;
    std::size_t _index = 0;
};

// The typed half of a cell: shows one item of the list, with the context the list shares.
template <typename TItemData, typename TContext>
class VirtualScrollCell : public VirtualScrollCellCore
{
public:
    virtual void UpdateContent(const TItemData& item) = 0;
    TContext* Context() const { return _context; }
    void SetContext(TContext* context) { _context = context; }

private:
    TContext* _context = nullptr;
};

// The typed half of the list: the items, and the context that every cell sees.
template <typename TItemData, typename TContext>
class VirtualScrollView : public VirtualScrollViewCore
{
public:
    using Cell = VirtualScrollCell<TItemData, TContext>;

    const std::vector<TItemData>& Items() const { return _items; }
    TContext& Context() { return _context; }

protected:
    void UpdateItems(std::vector<TItemData> items)
    {
        _items = std::move(items);
        SetItemCount(_items.size());
    }

    void InitializeCell(VirtualScrollCellCore& cell) override
    {
        if (auto* typed = dynamic_cast<Cell*>(&cell))
            typed->SetContext(&_context);
        cell.Initialize();
    }

    void BindCell(VirtualScrollCellCore& cell, std::size_t index) override
    {
        if (auto* typed = dynamic_cast<Cell*>(&cell); typed && index < _items.size())
            typed->UpdateContent(_items[index]);
    }

private:
    std::vector<TItemData> _items;
    TContext _context{};
};

} // namespace Quellmark
