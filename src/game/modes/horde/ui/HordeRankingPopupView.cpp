/*
 * Holds the popup's parts and shows what the presenter hands it, with no ranking logic of its own.
 * The parts come in through DescribeReferences; Awake then gathers the podium rows, tier buttons
 * and grade slots from under their roots, and must have run before the presenter reads those
 * lists. Since the references are optional, a lone part is checked before it is called.
 */
#include "game/modes/horde/ui/HordeRankingPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/modes/horde/ui/HordeTierRewardSlotView.h"
#include "game/modes/horde/ui/HordeTierSelectButtonView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"
#include "game/ui/kit/ranking/RankingBoardView.h"
#include "game/ui/kit/ranking/RankingRowView.h"

namespace Quellmark::Ui {

// Three names differ from their fields: "topRankerRows", "tierSelectButtons" and "gradeSlots" each
// fill a root object, and Awake takes the list from under it.
void HordeRankingPopupView::DescribeReferences(Engine::ReferenceList<HordeRankingPopupView>& list)
{
    list.Optional("rankingTabButton", &HordeRankingPopupView::_rankingTabButton);
    list.Optional("rewardTabButton", &HordeRankingPopupView::_rewardTabButton);
    list.Optional("rankingTabIndicator", &HordeRankingPopupView::_rankingTabIndicator);
    list.Optional("rankingTabCaption", &HordeRankingPopupView::_rankingTabCaption);
    list.Optional("rewardTabIndicator", &HordeRankingPopupView::_rewardTabIndicator);
    list.Optional("rankingTabContent", &HordeRankingPopupView::_rankingTabContent);
    list.Optional("rewardTabContent", &HordeRankingPopupView::_rewardTabContent);
    list.Optional("remainTimeRoot", &HordeRankingPopupView::_remainTimeRoot);
    list.Optional("remainTimeText", &HordeRankingPopupView::_remainTimeText);
    list.Optional("myTierIcon", &HordeRankingPopupView::_myTierIcon);
    list.Optional("myTierText", &HordeRankingPopupView::_myTierText);
    list.Optional("topRankerRows", &HordeRankingPopupView::_topRankerRoot);
    list.Optional("board", &HordeRankingPopupView::_board);
    list.Optional("tierSelectButtons", &HordeRankingPopupView::_tierSelectRoot);
    list.Optional("gradeSlots", &HordeRankingPopupView::_gradeSlotRoot);
    list.Optional("closeButton", &HordeRankingPopupView::_closeButton);
}

// The podium's rows, the tier buttons and the grade rows are the ones under their parts, in order.
void HordeRankingPopupView::Awake()
{
    // A list is searched for only while empty, and a missing root leaves it empty, which the
    // presenter's loops accept. The order found matters: it gives the podium place, the tier
    // number and the grade band.
    if (_topRankerRoot && _topRankerRows.empty())
        _topRankerRows = _topRankerRoot->GetComponentsInChildren<RankingRowView>(true);
    if (_tierSelectRoot && _tierSelectButtons.empty())
        _tierSelectButtons = _tierSelectRoot->GetComponentsInChildren<HordeTierSelectButtonView>(true);
    if (_gradeSlotRoot && _gradeSlots.empty())
        _gradeSlots = _gradeSlotRoot->GetComponentsInChildren<HordeTierRewardSlotView>(true);
}

// Looked up on the popup's own frame at each call. Without a frame it gives an empty handle.
Engine::Handle<Engine::Ui::Button> HordeRankingPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

// Both tabs are set from the one flag, in opposite senses, so content and indicator can't
// disagree.
void HordeRankingPopupView::SwitchTab(bool isRankingTab)
{
    SetPartActive(_rankingTabContent, isRankingTab);
    SetPartActive(_rankingTabIndicator, isRankingTab);
    SetPartActive(_rewardTabContent, !isRankingTab);
    SetPartActive(_rewardTabIndicator, !isRankingTab);
}

void HordeRankingPopupView::SetRankingTabKey(std::string key)
{
    if (_rankingTabCaption)
        _rankingTabCaption->SetKey(std::move(key));
}

void HordeRankingPopupView::SetCountdown(const std::string& text)
{
    // The whole part goes, not just the label. When hidden, the label keeps its old text, which
    // the next non-empty call replaces.
    SetPartActive(_remainTimeRoot, !text.empty());
    if (!text.empty())
        SetPlainText(_remainTimeText, text);
}

void HordeRankingPopupView::SetMyTier(HordeTier tier, const std::string& tierText)
{
    if (_myTierIcon)
        _myTierIcon->SetTier(tier);
    // An empty text is written too, which clears the tier name for a player without a tier.
    SetPlainText(_myTierText, tierText);
}

} // namespace Quellmark::Ui
