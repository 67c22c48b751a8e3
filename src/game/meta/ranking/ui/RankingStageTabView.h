#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark {

class CellListView;
class TabBarView;

// A strip of one tab a stage, as many as the screen gives, highest stage first: the kit's tab bar, on
// the strip's own object, over tabs that a cell list makes and keeps. Taps come out of
// `Tabs().TabClicked` with the tab's index.
//
//     <Rect view="RankingStageTabView">
//       <Include id="tabList" template="..."/>   a CellListView of kit/TabButton cells
//     </Rect>
class RankingStageTabView final : public Engine::TemplateBound<RankingStageTabView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<RankingStageTabView>& list);

    // One tab a stage, in the order given, each with its label and known as "stageTab" and the stage's
    // id, with `selected` marked (-1 for none).
    void Build(const std::vector<std::int32_t>& stageIds, const std::vector<std::string>& labels, int selected);
    void Select(int index);
    TabBarView& Tabs() { return *_tabs; }
    std::size_t TabCount() const;

protected:
    void Awake() override;

private:
    Engine::Handle<CellListView> _tabList;
    Engine::Handle<TabBarView> _tabs;
};

} // namespace Quellmark
