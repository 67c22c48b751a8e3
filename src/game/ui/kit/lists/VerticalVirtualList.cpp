/*
 * Sizes and places the rows of vertical lists outside the class templates, so none of it depends
 * on the item type. Attach builds the range and the row container, then InitializeCell settles a
 * new cell's height and anchors, and PlaceCell moves the cell at every layout. Placement relies on
 * the tree that Attach makes: cell, row container, scroll view's object.
 */
#include "game/ui/kit/lists/VerticalVirtualList.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Quellmark::VerticalVirtualListLayout {

using Engine::Ui::RectTransform;

void InitializeCell(Engine::Component& cell, float& cellHeight)
{
    auto rect = cell.Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
    // Read before the anchors change below; a height of 1 or less leaves `cellHeight` as it was.
    if (const float height = rect->Size().Y; height > 1)
        cellHeight = height;
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, cellHeight});
}

void PlaceCell(Engine::Component& cell, float localPosition, float cellHeight, float& viewportHeight)
{
    auto rect = cell.Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
    // Read each time, since the viewport can grow after the list was shown (a popup on a taller screen).
    RectTransform* grandparent = nullptr;
    if (auto* parent = cell.Owner().ParentObject())
        if (auto* above = parent->ParentObject())
            grandparent = above->GetComponent<RectTransform>().TryGet();
    if (grandparent && grandparent->Size().Y > 1)
        viewportHeight = grandparent->Size().Y;
    // The list added half the viewport to get `localPosition`, so the same half comes off: with a
    // viewport of 1000, 385 becomes -115, a middle 115 below the top.
    const float viewport = viewportHeight > 1 ? viewportHeight : cellHeight * 6;
    // The offset from the viewport's middle, made an offset from its top edge.
    rect->SetAnchoredPosition({0, localPosition - viewport * 0.5f});
}

void Attach(VirtualScrollViewCore& list, const Engine::Handle<Engine::Ui::ScrollView>& scroll,
            const Engine::Handle<Engine::SceneObject>& cellTemplate, std::string_view cellsName)
{
    auto range = Engine::SceneObject::Create("Range", scroll->OwnerHandle())->AddComponent<RectTransform>();
    auto cells =
        Engine::SceneObject::Create(std::string(cellsName), scroll->OwnerHandle())->AddComponent<RectTransform>();
    cells->Stretch();
    cellTemplate->SetActive(false);
    list.SetScroller(scroll, range, cells);
    list.SetCellTemplate(cellTemplate);
    if (auto rect = cellTemplate->GetComponent<RectTransform>(); rect && rect->Size().Y > 1)
        list.SetCellSize(rect->Size().Y);
}

} // namespace Quellmark::VerticalVirtualListLayout
