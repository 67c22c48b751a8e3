#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Quellmark {

// A list or grid of cells made from one template, for the lists that a screen shows whole (a shop's
// goods, a tab's packages, a pass's rewards); a list of hundreds is a `VerticalVirtualList`. `Show`
// fills as many cells as asked, keeping the cells of the last fill and making only the ones that are
// missing; cells past the count are hidden, not destroyed. No cell at all shows the empty state, and
// `ShowWaiting` shows the waiting state (`kit/ListWaiting`, a turning spinner) in place of the cells
// until the next `Show`. The template's `content` is the column, row or grid that lays the cells out, and
// `cellTemplate` an inactive cell that is copied into it.
//
//     <Rect view="CellListView">
//       <Grid id="content" .../>  <Include id="cellTemplate" template="shop/ShopCell" active="false"/>
//       <Rect id="emptyStateRoot"> <Include template="kit/ListEmpty"/> </Rect>
//       <Rect id="waitingRoot"> <Include template="kit/ListWaiting"/> </Rect>
//     </Rect>
class CellListView final : public Engine::TemplateBound<CellListView>
{
public:
    using CellFill = std::function<void(Engine::SceneObject& cell, std::size_t index)>;

    static void DescribeReferences(Engine::ReferenceList<CellListView>& list);

    // Fills `count` cells in order; a fill may not show or fill the list again.
    void Show(std::size_t count, const CellFill& fill);
    void ShowWaiting();
    // Destroys every cell made so far; the next `Show` makes them anew.
    void Clear();
    bool IsWaiting() const;

    std::size_t ShownCount() const { return _shown; }
    // Every cell made so far, shown or not.
    std::size_t MadeCount() const { return _cells.size(); }
    Engine::Handle<Engine::SceneObject> CellAt(std::size_t index) const;

protected:
    void Awake() override;

private:
    void SetWaiting(bool waiting);

    Engine::Handle<Engine::SceneObject> _content;
    Engine::Handle<Engine::SceneObject> _cellTemplate;
    Engine::Handle<Engine::SceneObject> _emptyStateRoot;
    Engine::Handle<Engine::SceneObject> _waitingRoot;
    std::vector<Engine::Handle<Engine::SceneObject>> _cells;
    std::size_t _shown = 0;
};

} // namespace Quellmark
