/*
 * Collects the skill cells under the container when the grid wakes, gives them their starting
 * sprites from hidden template images, and hands them out by grid index. Awake fills the list that
 * GetCell and CellCount read, so before it has run the count is zero and each lookup gives an
 * empty handle. The board-lock overlay is switched on its own and changes no cell.
 */
#include "game/ui/battle/skills/SkillGridView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/battle/skills/SkillCellView.h"

namespace Quellmark::Ui {

void SkillGridView::DescribeReferences(Engine::ReferenceList<SkillGridView>& list)
{
    list.Required("cellContainer", &SkillGridView::_cellContainer);
    list.Optional("boardLockOverlay", &SkillGridView::_boardLockOverlay);
    list.Optional("gradeBackground1", &SkillGridView::_gradeBackground1);
    list.Optional("gradeBackground2", &SkillGridView::_gradeBackground2);
    list.Optional("gradeBackground3", &SkillGridView::_gradeBackground3);
    list.Optional("gradeBackground4", &SkillGridView::_gradeBackground4);
    list.Optional("gradeBackground5", &SkillGridView::_gradeBackground5);
    list.Optional("gradeBackground6", &SkillGridView::_gradeBackground6);
    list.Optional("fireIcon", &SkillGridView::_fireIcon);
    list.Optional("iceIcon", &SkillGridView::_iceIcon);
    list.Optional("thunderIcon", &SkillGridView::_thunderIcon);
}

void SkillGridView::Awake()
{
    _cells = _cellContainer->GetComponentsInChildren<SkillCellView>(true);
    const std::array<const Engine::Handle<Engine::Ui::Image>*, 6> backgrounds = {
        &_gradeBackground1, &_gradeBackground2, &_gradeBackground3,
        &_gradeBackground4, &_gradeBackground5, &_gradeBackground6};
    for (const auto* background : backgrounds)
        if (*background)
            (*background)->Owner().SetActive(false);
    const std::array<const Engine::Handle<Engine::Ui::Image>*, 3> icons = {&_fireIcon, &_iceIcon, &_thunderIcon};
    for (const auto* icon : icons)
        if (*icon)
            (*icon)->Owner().SetActive(false);
    // The column is i % 6 and the row i / 6: cell 8 takes gradeBackground3 (8 % 6 = 2) and the ice
    // icon (8 / 6 = 1). A cell from index 18 on would still get a background but no icon.
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        if (!_cells[i])
            continue;
        if (const auto& background = *backgrounds[i % backgrounds.size()])
            _cells[i]->SetBackground(background->Sprite());
        if (const auto* icon = i / backgrounds.size() < icons.size() ? icons[i / backgrounds.size()] : nullptr;
            icon && *icon)
            _cells[i]->SetIcon((*icon)->Sprite());
    }
}

Engine::Handle<SkillCellView> SkillGridView::GetCell(std::int32_t gridIndex) const
{
    // An index outside the grid, such as -1 for no selection, gives an empty handle, so callers
    // must test the result.
    if (gridIndex < 0 || gridIndex >= CellCount())
        return {};
    return _cells[static_cast<std::size_t>(gridIndex)];
}

void SkillGridView::SetBoardLockOverlay(bool active)
{
    if (_boardLockOverlay && _boardLockOverlay->IsActiveSelf() != active)
        _boardLockOverlay->SetActive(active);
}

} // namespace Quellmark::Ui
