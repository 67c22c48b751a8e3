/*
 * Switches the Ark ranking popup between its board and its rewards, and fills the reward list
 * through a binder passed in by the caller. Every reference is declared optional, so the reward
 * methods test the list handle first and fall back to doing nothing, to zero or to an empty
 * handle. RewardRow and ShownRewardRowCount read the same list that SetRewardRows fills.
 */
#include "game/modes/ark/ui/ranking/ArkRankingPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/modes/ark/ui/ranking/ArkRankingRewardRowView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/ranking/RankingBoardView.h"

namespace Quellmark::Ui {

void ArkRankingPopupView::DescribeReferences(Engine::ReferenceList<ArkRankingPopupView>& list)
{
    list.Optional("tabRoot", &ArkRankingPopupView::_tabRoot);
    list.Optional("boardTabButton", &ArkRankingPopupView::_boardTabButton);
    list.Optional("rewardTabButton", &ArkRankingPopupView::_rewardTabButton);
    list.Optional("boardTabIndicator", &ArkRankingPopupView::_boardTabIndicator);
    list.Optional("rewardTabIndicator", &ArkRankingPopupView::_rewardTabIndicator);
    list.Optional("boardPanel", &ArkRankingPopupView::_boardPanel);
    list.Optional("rewardPanel", &ArkRankingPopupView::_rewardPanel);
    list.Optional("closeButton", &ArkRankingPopupView::_closeButton);
    list.Optional("board", &ArkRankingPopupView::_board);
    list.Optional("rewardList", &ArkRankingPopupView::_rewardList);
}

// Looks the frame up on the popup's own object at each call; without a PopupFrame the handle is
// empty, so callers must accept one.
Engine::Handle<Engine::Ui::Button> ArkRankingPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ArkRankingPopupView::SetTabsVisible(bool visible)
{
    SetPartActive(_tabRoot, visible);
}

// One flag drives both pairs, so no earlier state is needed: true turns the board's panel and
// indicator on and the reward pair off, false the reverse.
void ArkRankingPopupView::SwitchTab(bool isBoardTab)
{
    SetPartActive(_boardPanel, isBoardTab);
    SetPartActive(_boardTabIndicator, isBoardTab);
    SetPartActive(_rewardPanel, !isBoardTab);
    SetPartActive(_rewardTabIndicator, !isBoardTab);
}

void ArkRankingPopupView::SetRewardRows(std::int32_t count,
                                        const Engine::Callback<void(ArkRankingRewardRowView&, std::int32_t)>& bind)
{
    if (!_rewardList)
        return;
    // A negative count is raised to 0 before the cast; cast directly, -1 would become a huge
    // unsigned size. A cell without the row component is skipped, and bind is not called for its
    // index.
    _rewardList->Show(static_cast<std::size_t>(std::max(count, 0)), [&bind](Engine::SceneObject& cell, std::size_t i) {
        if (auto row = cell.GetComponent<ArkRankingRewardRowView>())
            bind(*row, static_cast<std::int32_t>(i));
    });
}

std::int32_t ArkRankingPopupView::ShownRewardRowCount() const
{
    return _rewardList ? static_cast<std::int32_t>(_rewardList->ShownCount()) : 0;
}

// The sign is tested before the cast for the same reason, and a missing cell gives an empty
// handle.
Engine::Handle<ArkRankingRewardRowView> ArkRankingPopupView::RewardRow(std::int32_t index) const
{
    if (!_rewardList || index < 0)
        return {};
    auto cell = _rewardList->CellAt(static_cast<std::size_t>(index));
    return cell ? cell->GetComponent<ArkRankingRewardRowView>() : Engine::Handle<ArkRankingRewardRowView>();
}

} // namespace Quellmark::Ui
