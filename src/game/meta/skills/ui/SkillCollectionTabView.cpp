/*
 * Gives the board its grids and cell, shows the score, and lays the tab out again on request.
 * SectionGrids sets the order of the sections, and ForceRebuildLayout works through the same list.
 */
#include "game/meta/skills/ui/SkillCollectionTabView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/meta/skills/ui/SkillCollectionCellView.h"
#include "game/meta/skills/ui/SkillSubTabBarView.h"
#include "game/ui/kit/ButtonBinding.h"

#include <utility>

namespace Quellmark::Ui {

void SkillCollectionTabView::DescribeReferences(Engine::ReferenceList<SkillCollectionTabView>& list)
{
    list.Optional("scoreText", &SkillCollectionTabView::_scoreText);
    list.Optional("fireGrid", &SkillCollectionTabView::_fireGrid);
    list.Optional("skillBuildButton", &SkillCollectionTabView::_skillBuildButton);
    list.Optional("iceGrid", &SkillCollectionTabView::_iceGrid);
    list.Optional("thunderGrid", &SkillCollectionTabView::_thunderGrid);
    list.Optional("cellPrefab", &SkillCollectionTabView::_cellPrefab);
    list.Optional("scroll", &SkillCollectionTabView::_scroll);
    list.Optional("subTabBar", &SkillCollectionTabView::_subTabBar);
}

std::vector<Engine::Handle<Engine::SceneObject>> SkillCollectionTabView::SectionGrids() const
{
    std::vector<Engine::Handle<Engine::SceneObject>> grids;
    for (const auto* grid : {&_fireGrid, &_iceGrid, &_thunderGrid})
    {
        // Stops at the first missing grid instead of skipping it, so a position in the result
        // keeps its section. With ice missing, just fire is returned; thunder does not slip into
        // position 1.
        if (!*grid)
            break;
        grids.push_back(*grid);
    }
    return grids;
}

void SkillCollectionTabView::SetScore(std::string text)
{
    if (_scoreText)
        SetPlainText(_scoreText, std::move(text));
}

void SkillCollectionTabView::ForceRebuildLayout()
{
    // The grids come before the content around them, which would otherwise be laid out from their
    // old sizes.
    for (const auto& grid : SectionGrids())
        if (auto rect = grid->GetComponent<Engine::Ui::RectTransform>())
            Engine::Ui::UiLayout::Rebuild(*rect);
    if (_scroll && _scroll->Content())
        Engine::Ui::UiLayout::Rebuild(*_scroll->Content());
}

} // namespace Quellmark::Ui
