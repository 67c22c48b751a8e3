#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/ranking/RankingRowView.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Ui {
class Label;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {

class VirtualList;

// One line of a board: a player's row, or the header of a rank range.
struct RankingBoardItem
{
    RankingRowData Row;
    bool IsHeader = false;
    std::string HeaderRangeText;
    std::string HeaderConditionText;
};

// A ranking board: its rows in the kit's list, which makes only the rows in sight (a season board holds
// thousands), the player's own row pinned below it whether or not the player is on the board, what
// it shows while the board loads, and what it shows when it has no one. The owner formats the rows
// and decides when each state shows; the board keeps no ranking of its own.
//
//     <Rect view="RankingBoardView">
//       <ScrollView id="scroll"/>              the rows, made from `rowTemplate` (a RankingRowView)
//       <Include id="rowTemplate" template="kit/RankingRow" active="false"/>
//       <Include id="myRankRow" template="kit/RankingRow"/>   <Rect id="myRankEmptyRoot"/>
//       <Rect id="emptyStateRoot"/>  <Rect id="waitingRoot"/>  <Label id="statusText"/>
//     </Rect>
class RankingBoardView final : public Engine::TemplateBound<RankingBoardView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<RankingBoardView>& list);

    // While a board loads: the rows shown so far stay under the waiting sign.
    void ShowWaiting();
    // The board's rows, in order; none shows the empty state.
    void ShowRows(std::vector<RankingBoardItem> items);
    // The player's row below the list; none (the player has no rank) shows the own-row empty state.
    void SetMyRow(const std::optional<RankingRowData>& mine);
    // A line over the board, such as a failed load's; empty hides it.
    void SetStatus(std::string text);

    std::size_t RowCount() const;
    // The row that shows the item at `index`, while it is in sight.
    Engine::Handle<RankingRowView> ShownRow(std::size_t index) const;
    void JumpTo(std::size_t index);
    // The row that the list copies for each line in sight.
    const Engine::Handle<RankingRowView>& RowTemplate() const { return _rowTemplate; }
    const Engine::Handle<RankingRowView>& MyRankRow() const { return _myRankRow; }
    const Engine::Handle<Engine::SceneObject>& MyRankEmptyRoot() const { return _myRankEmptyRoot; }
    const Engine::Handle<Engine::SceneObject>& EmptyStateRoot() const { return _emptyStateRoot; }
    const Engine::Handle<Engine::SceneObject>& WaitingRoot() const { return _waitingRoot; }
    const Engine::Handle<VirtualList>& List() const { return _list; }

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    VirtualList& EnsureList();
    void FillRow(Engine::SceneObject& cell, std::size_t index);

    Engine::Handle<Engine::Ui::ScrollView> _scroll;
    Engine::Handle<RankingRowView> _rowTemplate;
    Engine::Handle<RankingRowView> _myRankRow;
    Engine::Handle<Engine::SceneObject> _myRankEmptyRoot;
    Engine::Handle<Engine::SceneObject> _emptyStateRoot;
    Engine::Handle<Engine::SceneObject> _waitingRoot;
    Engine::Handle<Engine::Ui::Label> _statusText;
    Engine::Handle<VirtualList> _list;
    std::vector<RankingBoardItem> _items;
};

} // namespace Quellmark
