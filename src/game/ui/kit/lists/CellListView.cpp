/*
 * Shows a list through a pool of cells cloned from one template, which grows as needed and shrinks
 * only in `Clear`. `Show` ends the waiting state, clones what is missing and fills the cells in
 * use; `_shown` divides these from the hidden ones behind them.
 */
#include "game/ui/kit/lists/CellListView.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<CellListView> registrar{"CellListView"};
} // namespace

void CellListView::DescribeReferences(Engine::ReferenceList<CellListView>& list)
{
    list.Required("content", &CellListView::_content);
    list.Required("cellTemplate", &CellListView::_cellTemplate);
    list.Optional("emptyStateRoot", &CellListView::_emptyStateRoot);
    list.Optional("waitingRoot", &CellListView::_waitingRoot);
}

void CellListView::Awake()
{
    _cellTemplate->SetActive(false);
    SetPartActive(_emptyStateRoot, false);
    SetPartActive(_waitingRoot, false);
}

Engine::Handle<Engine::SceneObject> CellListView::CellAt(std::size_t index) const
{
    // A hidden cell past the count gives an empty handle, although it exists.
    return index < _shown ? _cells[index] : Engine::Handle<Engine::SceneObject>{};
}

void CellListView::Show(std::size_t count, const CellFill& fill)
{
    SetWaiting(false);
    // After `Show(5)`, `Show(3)` makes nothing and hides two cells, and `Show(8)` then clones
    // three more.
    while (_cells.size() < count)
        _cells.push_back(Engine::SceneObject::Clone(_cellTemplate, _content));
    _shown = count;
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        // Shown before it is filled, so a fill works on an active cell.
        SetPartActive(_cells[i], i < count);
        if (i < count && fill)
            fill(*_cells[i], i);
    }
    SetPartActive(_emptyStateRoot, count == 0);
}

void CellListView::Clear()
{
    for (auto& cell : _cells)
        if (cell)
            cell->Destroy();
    _cells.clear();
    _shown = 0;
}

void CellListView::ShowWaiting()
{
    // An earlier `Show(0)` may have left the empty state on.
    SetPartActive(_emptyStateRoot, false);
    SetWaiting(true);
}

bool CellListView::IsWaiting() const
{
    return _waitingRoot && _waitingRoot->IsActiveSelf();
}

void CellListView::SetWaiting(bool waiting)
{
    SetPartActive(_waitingRoot, waiting);
    // The cells of the last fill come back with the next one, which may change them.
    SetPartActive(_content, !waiting);
}

} // namespace Quellmark
