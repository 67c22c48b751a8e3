/*
 * Connects the popup's template parts to handles and turns calls on the view into text and
 * visibility changes. DescribeReferences pairs part names with the handle fields, which the other
 * methods then read; the view keeps no further state.
 */
#include "game/meta/ranking/ui/SeasonRankingRewardPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/meta/ranking/ui/RankingStageTabView.h"
#include "game/meta/ranking/ui/SeasonRankingRewardCellView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void SeasonRankingRewardPopupView::DescribeReferences(Engine::ReferenceList<SeasonRankingRewardPopupView>& list)
{
    // The stage tabs have to stay required because StageTabs() dereferences its handle without a
    // check. A reward cell may be left out, so the handle that RewardCell returns needs a test
    // before use.
    list.Required("closeButton", &SeasonRankingRewardPopupView::_closeButton);
    list.Optional("titleText", &SeasonRankingRewardPopupView::_titleText);
    list.Optional("remainingTimeRoot", &SeasonRankingRewardPopupView::_remainingTimeRoot);
    list.Optional("remainingTimeText", &SeasonRankingRewardPopupView::_remainingTimeText);
    list.Required("stageTabs", &SeasonRankingRewardPopupView::_stageTabs);
    list.Optional("rewardCell1", &SeasonRankingRewardPopupView::_rewardCell1);
    list.Optional("rewardCell2", &SeasonRankingRewardPopupView::_rewardCell2);
    list.Optional("rewardCell3", &SeasonRankingRewardPopupView::_rewardCell3);
    list.Optional("rewardCell4", &SeasonRankingRewardPopupView::_rewardCell4);
}

Engine::Handle<Engine::Ui::Button> SeasonRankingRewardPopupView::DimBackground() const
{
    // Looked up on each call; the result is an empty handle when the owner has no PopupFrame.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

const Engine::Handle<SeasonRankingRewardCellView>& SeasonRankingRewardPopupView::RewardCell(int tierIndex) const
{
    // The method returns a reference, so the empty handle has to outlive the call. Index 3 gives
    // the fourth cell; 4 or -1 gives this one.
    static const Engine::Handle<SeasonRankingRewardCellView> none;
    switch (tierIndex)
    {
    case 0: return _rewardCell1;
    case 1: return _rewardCell2;
    case 2: return _rewardCell3;
    case 3: return _rewardCell4;
    default: return none;
    }
}

void SeasonRankingRewardPopupView::SetTitle(std::string text)
{
    SetPlainText(_titleText, std::move(text));
}

void SeasonRankingRewardPopupView::SetRemainingTimeVisible(bool visible)
{
    SetPartActive(_remainingTimeRoot, visible);
}

void SeasonRankingRewardPopupView::SetRemainingTime(std::string text)
{
    SetPlainText(_remainingTimeText, std::move(text));
}

} // namespace Quellmark::Ui
