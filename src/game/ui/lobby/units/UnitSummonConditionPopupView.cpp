/*
 * Gives the presenter the popup's skill cells, their common alpha and visibility, and the buttons
 * that close it. The cells are made once, by Awake or by the first CellCount call, whichever comes
 * first; GetCell goes through CellCount, so it can make them too.
 */
#include "game/ui/lobby/units/UnitSummonConditionPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/battle/skills/SkillCellView.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/lists/CellListView.h"

#include <algorithm>

namespace Quellmark::Ui {

void UnitSummonConditionPopupView::DescribeReferences(Engine::ReferenceList<UnitSummonConditionPopupView>& list)
{
    list.Optional("cells", &UnitSummonConditionPopupView::_cells);
    list.Optional("cellsGroup", &UnitSummonConditionPopupView::_cellsGroup);
    list.Optional("closeButton", &UnitSummonConditionPopupView::_closeButton);
}

void UnitSummonConditionPopupView::Awake()
{
    MakeCells();
}

// The cells are bound before the popup first wakes, so they are made on first need.
void UnitSummonConditionPopupView::MakeCells()
{
    // The flag is set only once there is a list to fill.
    if (_made || !_cells)
        return;
    _made = true;
    // The callback is empty because the presenter fills the cells afterwards through GetCell.
    _cells->Show(GridCells, [](Engine::SceneObject&, std::size_t) {});
}

Engine::Handle<Engine::Ui::Button> UnitSummonConditionPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

std::size_t UnitSummonConditionPopupView::CellCount() const
{
    // Counting may have to create the cells first, hence the cast in a const method.
    const_cast<UnitSummonConditionPopupView*>(this)->MakeCells();
    return _cells ? _cells->ShownCount() : 0;
}

Engine::Handle<SkillCellView> UnitSummonConditionPopupView::GetCell(std::size_t index) const
{
    // With 18 cells shown, index 17 is the last valid one and 18 gives an empty handle.
    if (index >= CellCount())
        return {};
    auto cell = _cells->CellAt(index);
    return cell ? cell->GetComponent<SkillCellView>() : Engine::Handle<SkillCellView>();
}

void UnitSummonConditionPopupView::SetContentAlpha(float alpha)
{
    // A fade step may pass 1, so the value is limited here.
    if (_cellsGroup)
        _cellsGroup->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

float UnitSummonConditionPopupView::ContentAlpha() const
{
    return _cellsGroup ? _cellsGroup->Alpha() : 0.0f;
}

void UnitSummonConditionPopupView::SetCellsActive(bool active)
{
    if (_cellsGroup)
        _cellsGroup->Owner().SetActive(active);
}

bool UnitSummonConditionPopupView::AreCellsActive() const
{
    return _cellsGroup && _cellsGroup->Owner().IsActiveSelf();
}

} // namespace Quellmark::Ui
