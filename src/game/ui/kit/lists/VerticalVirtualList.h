#pragma once

#include "game/ui/kit/lists/VirtualScrollView.h"

#include <string_view>
#include <vector>

namespace Quellmark {

namespace VerticalVirtualListLayout {

// The row height a cell keeps when its template gives none.
inline constexpr float DefaultCellHeight = 230;

// Takes the cell's own height when it has one above 1, then lays it out across the full width of its
// container, hanging from the top, that tall.
void InitializeCell(Engine::Component& cell, float& cellHeight);
// Places the cell `localPosition` from the viewport's middle. The viewport is the cell's grandparent;
// its height is cached once found, and six rows stand in for it until then.
void PlaceCell(Engine::Component& cell, float localPosition, float cellHeight, float& viewportHeight);
// Puts `list`, a component on the scroll view's own object, over `scroll`: the range that the scroll view
// drags and the container `cellsName` of the rows are made under it, and `cellTemplate` becomes the row
// (inactive from now on), its height the row height when it has one above 1. The template needs its cell
// component first.
void Attach(VirtualScrollViewCore& list, const Engine::Handle<Engine::Ui::ScrollView>& scroll,
            const Engine::Handle<Engine::SceneObject>& cellTemplate, std::string_view cellsName);

} // namespace VerticalVirtualListLayout

// A vertical list of many rows in which only the rows near the viewport exist: no snapping, elastic ends,
// two spare rows beyond each edge, every row full width from the top. The pass-tier list and the ranking
// rows are ones.
template <typename TItemData, typename TContext>
class VerticalVirtualList : public VirtualScrollView<TItemData, TContext>
{
public:
    static constexpr int RenderMarginCells = 2;

    // Space after the last row.
    virtual float PaddingTail() const { return 0; }

    VerticalVirtualList() { this->SetCellSize(VerticalVirtualListLayout::DefaultCellHeight); }

    void UpdateContents(std::vector<TItemData> items)
    {
        ApplyScrollOptions();
        this->UpdateItems(std::move(items));
    }

protected:
    void Awake() override { ApplyScrollOptions(); }

private:
    void ApplyScrollOptions()
    {
        if (_scrollOptionsApplied)
            return;
        _scrollOptionsApplied = true;
        this->SetReuseCellMarginCount(RenderMarginCells);
        this->SetPaddingHead(0);
        this->SetPaddingTail(PaddingTail());
        this->SetSpacing(0);
    }

    bool _scrollOptionsApplied = false;
};

// A row of a vertical virtual list: anchored full width to the top of the list, placed from the list's
// position as it scrolls.
template <typename TItemData, typename TContext>
class VerticalVirtualListCell : public VirtualScrollCell<TItemData, TContext>
{
public:
    void Initialize() override { VerticalVirtualListLayout::InitializeCell(*this, _cellHeight); }

    void UpdatePosition(float, float localPosition) override
    {
        VerticalVirtualListLayout::PlaceCell(*this, localPosition, _cellHeight, _viewportHeight);
    }

    float CellHeight() const { return _cellHeight; }

private:
    float _cellHeight = VerticalVirtualListLayout::DefaultCellHeight;
    float _viewportHeight = -1;
};

} // namespace Quellmark
