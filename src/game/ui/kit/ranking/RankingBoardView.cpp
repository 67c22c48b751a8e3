#include "game/ui/kit/ranking/RankingBoardView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<RankingBoardView> registrar{"RankingBoardView"};

} // namespace

void RankingBoardCell::UpdateContent(const RankingBoardItem& item)
{
    auto row = Owner().GetComponent<RankingRowView>();
    if (!row)
        return;
    if (item.IsHeader)
        row->BindHeader(item.HeaderRangeText, item.HeaderConditionText);
    else
        row->Bind(item.Row);
}

void RankingBoardView::DescribeReferences(Engine::ReferenceList<RankingBoardView>& list)
{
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
    _list = map.Remap(_list);
}

RankingBoardList* RankingBoardView::EnsureList()
{
    if (_list)
        return _list.TryGet();
    auto& viewport = _scroll->Owner();
    auto range =
        Engine::SceneObject::Create("Range", _scroll->OwnerHandle())->AddComponent<Engine::Ui::RectTransform>();
    auto cells = Engine::SceneObject::Create("Rows", _scroll->OwnerHandle())->AddComponent<Engine::Ui::RectTransform>();
    cells->Stretch();
    auto& cellTemplate = _rowTemplate->Owner();
    cellTemplate.SetActive(false);
    if (!cellTemplate.GetComponent<RankingBoardCell>())
        cellTemplate.AddComponent<RankingBoardCell>();
    _list = viewport.AddComponent<RankingBoardList>();
    _list->SetScroller(_scroll, range, cells);
    _list->SetCellTemplate(_rowTemplate->OwnerHandle());
    if (auto rect = cellTemplate.GetComponent<Engine::Ui::RectTransform>(); rect && rect->Size().Y > 1)
        _list->SetCellSize(rect->Size().Y);
    return _list.TryGet();
}

void RankingBoardView::ShowWaiting()
{
    SetPartActive(_waitingRoot, true);
    SetPartActive(_emptyStateRoot, false);
}

void RankingBoardView::ShowRows(std::vector<RankingBoardItem> items)
{
    SetPartActive(_waitingRoot, false);
    SetPartActive(_emptyStateRoot, items.empty());
    EnsureList()->UpdateContents(std::move(items));
}

void RankingBoardView::SetMyRow(const std::optional<RankingRowData>& mine)
{
    if (_myRankRow)
    {
        SetPartActive(_myRankRow->OwnerHandle(), mine.has_value());
        if (mine)
        {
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

std::size_t RankingBoardView::RowCount() const
{
    return _list ? _list->ItemCount() : 0;
}

Engine::Handle<RankingRowView> RankingBoardView::ShownRow(std::size_t index) const
{
    if (!_list)
        return {};
    for (auto& cell : _list->Owner().GetComponentsInChildren<RankingBoardCell>())
        if (cell->Index() == index && cell->Owner().IsActiveInHierarchy())
            return cell->Owner().GetComponent<RankingRowView>();
    return {};
}

void RankingBoardView::JumpTo(std::size_t index)
{
    EnsureList()->JumpTo(index);
}

} // namespace Quellmark
