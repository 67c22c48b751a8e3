/*
 * Makes one tab button for each label through the cell list, then hands the buttons to a tab bar
 * on the strip's own object, which does the marking and reports the taps.
 */
#include "game/meta/ranking/ui/RankingStageTabView.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

#include <string>

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<RankingStageTabView> registrar{"RankingStageTabView"};
} // namespace

void RankingStageTabView::DescribeReferences(Engine::ReferenceList<RankingStageTabView>& list)
{
    list.Required("tabList", &RankingStageTabView::_tabList);
}

void RankingStageTabView::Awake()
{
    // A tab bar already on the object is reused, so that the strip never has two.
    _tabs = Owner().GetComponent<TabBarView>();
    if (!_tabs)
        _tabs = Owner().AddComponent<TabBarView>();
}

void RankingStageTabView::Build(const std::vector<std::int32_t>& stageIds, const std::vector<std::string>& labels,
                                int selected)
{
    std::vector<Engine::Handle<TabButtonView>> buttons;
    _tabList->Show(labels.size(), [&](Engine::SceneObject& cell, std::size_t index) {
        // The labels decide how many cells there are; a label beyond the ids still gets its cell,
        // only without a new id.
        if (index < stageIds.size())
            cell.SetId("stageTab" + std::to_string(stageIds[index]));
        if (auto button = cell.GetComponent<TabButtonView>())
        {
            button->SetLabel(labels[index]);
            buttons.push_back(button);
        }
    });
    // The buttons have to be in the bar before one of them can be marked.
    _tabs->SetTabs(std::move(buttons), {});
    _tabs->Select(selected);
}

void RankingStageTabView::Select(int index)
{
    _tabs->Select(index);
}

std::size_t RankingStageTabView::TabCount() const
{
    return static_cast<std::size_t>(_tabs->TabCount());
}

} // namespace Quellmark
