/*
 * Puts a list of indices behind one view that also switches an empty and a waiting state. The list
 * component is made on first need and kept, so the row template has to be known by then. Show
 * stores the fill in the context shared by the rows and passes the indices 0 to count - 1 down;
 * each row that is bound then calls the fill with its own object and index.
 */
#include "game/ui/kit/lists/VirtualListView.h"

#include "engine/core/Error.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/kit/ButtonBinding.h"

#include <numeric>

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<VirtualListView> registrar{"VirtualListView"};
} // namespace

void VirtualListCell::UpdateContent(const std::size_t& index)
{
    if (auto* context = Context(); context && context->Fill)
        context->Fill(Owner(), index);
}

void VirtualList::Show(std::size_t count, Engine::Callback<void(Engine::SceneObject&, std::size_t)> fill)
{
    // Stored first, because UpdateContents can bind rows before it returns and they call this
    // fill.
    Context().Fill = std::move(fill);
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    UpdateContents(std::move(indices));
}

Engine::Handle<Engine::SceneObject> VirtualList::ShownCell(std::size_t index) const
{
    // A row waiting for reuse keeps its last index, so the index alone could match a hidden row;
    // the active check rules that out.
    for (auto& cell : Owner().GetComponentsInChildren<VirtualListCell>())
        if (cell->Index() == index && cell->Owner().IsActiveInHierarchy())
            return cell->OwnerHandle();
    return {};
}

void VirtualListView::DescribeReferences(Engine::ReferenceList<VirtualListView>& list)
{
    list.Required("scroll", &VirtualListView::_scroll);
    list.Optional("cellTemplate", &VirtualListView::_cellTemplate);
    list.Optional("emptyStateRoot", &VirtualListView::_emptyStateRoot);
    list.Optional("waitingRoot", &VirtualListView::_waitingRoot);
}

void VirtualListView::Awake()
{
    if (_cellTemplate)
        _cellTemplate->SetActive(false);
    SetPartActive(_emptyStateRoot, false);
    SetPartActive(_waitingRoot, false);
}

void VirtualListView::RemapReferences(const Engine::CloneMap& map)
{
    TemplateBound::RemapReferences(map);
    // The list is made at run time and is not among the described references, so it is remapped
    // here.
    _list = map.Remap(_list);
}

void VirtualListView::SetCellTemplate(Engine::Handle<Engine::SceneObject> cell)
{
    // Once the list exists it has its own handle to the template and may have cloned it, so a new
    // one would not reach it.
    if (_list)
        throw Engine::InvalidOperationError("A virtual list takes its row before it first shows");
    _cellTemplate = std::move(cell);
    _cellTemplate->SetActive(false);
}

VirtualList& VirtualListView::EnsureList()
{
    if (_list)
        return *_list;
    if (!_cellTemplate)
        throw Engine::InvalidOperationError("A virtual list shows rows of a cell template that it was not given");
    // Rows are clones of the template, so the component must be on it before the first clone is
    // made.
    if (!_cellTemplate->GetComponent<VirtualListCell>())
        _cellTemplate->AddComponent<VirtualListCell>();
    _list = _scroll->Owner().AddComponent<VirtualList>();
    VerticalVirtualListLayout::Attach(*_list, _scroll, _cellTemplate, "Rows");
    return *_list;
}

void VirtualListView::Show(std::size_t count, Engine::Callback<void(Engine::SceneObject&, std::size_t)> fill)
{
    SetPartActive(_waitingRoot, false);
    SetPartActive(_emptyStateRoot, count == 0);
    // A count of 0 still makes the list, so even an empty Show needs a template.
    EnsureList().Show(count, std::move(fill));
}

void VirtualListView::ShowWaiting()
{
    // The list is left alone: its rows and ItemCount stay as the last Show left them.
    SetPartActive(_emptyStateRoot, false);
    SetPartActive(_waitingRoot, true);
}

bool VirtualListView::IsWaiting() const
{
    return _waitingRoot && _waitingRoot->IsActiveSelf();
}

std::size_t VirtualListView::ItemCount() const
{
    return _list ? _list->ItemCount() : 0;
}

Engine::Handle<Engine::SceneObject> VirtualListView::ShownCell(std::size_t index) const
{
    return _list ? _list->ShownCell(index) : Engine::Handle<Engine::SceneObject>{};
}

void VirtualListView::JumpTo(std::size_t index)
{
    EnsureList().JumpTo(index);
}

void VirtualListView::ScrollTo(std::size_t index, float duration, float alignment)
{
    EnsureList().ScrollTo(index, duration, alignment);
}

} // namespace Quellmark
