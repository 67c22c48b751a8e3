#include "game/ui/kit/lists/VerticalVirtualList.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Quellmark::VerticalVirtualListLayout {

using Engine::Ui::RectTransform;

void InitializeCell(Engine::Component& cell, float& cellHeight)
{
    auto rect = cell.Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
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
    float viewport = viewportHeight;
    if (viewport <= 1)
    {
        RectTransform* grandparent = nullptr;
        if (auto* parent = cell.Owner().ParentObject())
            if (auto* above = parent->ParentObject())
                grandparent = above->GetComponent<RectTransform>().TryGet();
        if (grandparent && grandparent->Size().Y > 1)
            viewport = viewportHeight = grandparent->Size().Y;
        else
            viewport = cellHeight * 6;
    }
    // The offset from the viewport's middle, made an offset from its top edge.
    rect->SetAnchoredPosition({0, localPosition - viewport * 0.5f});
}

} // namespace Quellmark::VerticalVirtualListLayout
