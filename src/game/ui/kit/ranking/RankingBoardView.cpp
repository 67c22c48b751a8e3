/*
 * Switches a ranking board between waiting, empty and filled, and feeds its rows to a list that
 * asks for them one cell at a time. ShowRows stores the items and the list calls FillRow back with
 * an index, so the stored items must match the count last given to the list. The list is made on
 * first need by EnsureList. The pinned own row and the status line are set independently of the
 * rows.
 */
#include "game/ui/kit/ranking/RankingBoardView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/lists/VirtualListView.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<RankingBoardView> registrar{"RankingBoardView"};

} // namespace

void RankingBoardView::DescribeReferences(Engine::ReferenceList<RankingBoardView>& list)
{
    // Required, because EnsureList uses the scroll view and the row template without checking
    // them.
    list.Required("scroll", &RankingBoardView::_scroll);
    list.Required("rowTemplate", &RankingBoardView::_rowTemplate);
    list.Optional("myRankRow", &RankingBoardView::_myRankRow);
    list.Optional("myRankEmptyRoot", &RankingBoardView::_myRankEmptyRoot);
    list.Optional("emptyStateRoot", &RankingBoardView::_emptyStateRoot);
    list.Optional("waitingRoot", &RankingBoardView::_waitingRoot);
    list.Optional("statusText", &RankingBoardView::_statusText);
}

void RankingBoardView::RemapReferences(const Engine::CloneMap& map)
{
    TemplateBound::RemapReferences(map);
    // The list is made at run time and is not among the described references, so it is remapped by
    // hand.
    _list = map.Remap(_list);
    // A copy's rows show the copy's items.
    if (_list)
        _list->Context().Fill = {this, &RankingBoardView::FillRow};
}

VirtualList& RankingBoardView::EnsureList()
{
    if (_list)
        return *_list;
    // Rows are copied from this template, so the cell component has to be on it before the layout
    // is attached.
    auto& cellTemplate = _rowTemplate->Owner();
    if (!cellTemplate.GetComponent<VirtualListCell>())
        cellTemplate.AddComponent<VirtualListCell>();
    _list = _scroll->Owner().AddComponent<VirtualList>();
    VerticalVirtualListLayout::Attach(*_list, _scroll, _rowTemplate->OwnerHandle(), "Rows");
    return *_list;
}

void RankingBoardView::FillRow(Engine::SceneObject& cell, std::size_t index)
{
    auto row = cell.GetComponent<RankingRowView>();
    // Cells without a row view and indexes past the stored items are left untouched.
    if (!row || index >= _items.size())
        return;
    const auto& item = _items[index];
    if (item.IsHeader)
        row->BindHeader(item.HeaderRangeText, item.HeaderConditionText);
    else
        row->Bind(item.Row);
}

void RankingBoardView::ShowWaiting()
{
    SetPartActive(_waitingRoot, true);
    SetPartActive(_emptyStateRoot, false);
}

void RankingBoardView::ShowRows(std::vector<RankingBoardItem> items)
{
    SetPartActive(_waitingRoot, false);
    // Emptiness is read before the items are moved away on the next line.
    SetPartActive(_emptyStateRoot, items.empty());
    // Stored before Show, because FillRow reads from here when the list fills its cells.
    _items = std::move(items);
    EnsureList().Show(_items.size(), {this, &RankingBoardView::FillRow});
}

void RankingBoardView::SetMyRow(const std::optional<RankingRowData>& mine)
{
    if (_myRankRow)
    {
        SetPartActive(_myRankRow->OwnerHandle(), mine.has_value());
        if (mine)
        {
            // Works on a copy so that the pinned row is highlighted whatever flag the caller set.
            auto row = *mine;
            row.IsMine = true;
            _myRankRow->Bind(row);
        }
    }
    SetPartActive(_myRankEmptyRoot, !mine.has_value());
}

void RankingBoardView::SetStatus(std::string text)
{
    if (!_statusText)
        return;
    SetPartActive(_statusText->OwnerHandle(), !text.empty());
    SetPlainText(_statusText, std::move(text));
}

// Gives 0 before the first ShowRows or JumpTo, since asking does not create the list.
std::size_t RankingBoardView::RowCount() const
{
    return _list ? _list->ItemCount() : 0;
}

Engine::Handle<RankingRowView> RankingBoardView::ShownRow(std::size_t index) const
{
    const auto cell = _list ? _list->ShownCell(index) : Engine::Handle<Engine::SceneObject>{};
    return cell ? cell->GetComponent<RankingRowView>() : Engine::Handle<RankingRowView>{};
}

// Creates the list if there is none yet; the index is passed on unchecked.
void RankingBoardView::JumpTo(std::size_t index)
{
    EnsureList().JumpTo(index);
}

} // namespace Quellmark
