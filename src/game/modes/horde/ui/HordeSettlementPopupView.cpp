/*
 * Holds the settlement popup's parts and sets the claim button, the rank line and the tier; the
 * rows and reward icons are handed out for the presenter to fill. The template names only the root
 * of the podium rows, and Awake collects the rows beneath it.
 */
#include "game/modes/horde/ui/HordeSettlementPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/modes/horde/ui/HordeRewardIconRowView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"
#include "game/ui/kit/ranking/RankingRowView.h"

namespace Quellmark::Ui {

void HordeSettlementPopupView::DescribeReferences(Engine::ReferenceList<HordeSettlementPopupView>& list)
{
    list.Optional("rankText", &HordeSettlementPopupView::_rankText);
    list.Optional("myResultRow", &HordeSettlementPopupView::_myResultRow);
    list.Optional("tierIcon", &HordeSettlementPopupView::_tierIcon);
    list.Optional("tierNameText", &HordeSettlementPopupView::_tierNameText);
    list.Optional("topRankerRows", &HordeSettlementPopupView::_topRankerRoot);
    list.Optional("rewardIcons", &HordeSettlementPopupView::_rewardIcons);
    list.Optional("claimButton", &HordeSettlementPopupView::_claimButton);
    list.Optional("rankingButton", &HordeSettlementPopupView::_rankingButton);
    list.Optional("closeButton", &HordeSettlementPopupView::_closeButton);
}

void HordeSettlementPopupView::Awake()
{
    // The position in this list decides the place: the presenter fills the first row found as
    // place 1, the next as place 2. Without a root the list stays empty and no podium is drawn.
    if (_topRankerRoot && _topRankerRows.empty())
        _topRankerRows = _topRankerRoot->GetComponentsInChildren<RankingRowView>(true);
}

void HordeSettlementPopupView::SetClaimInteractable(bool interactable)
{
    // The button is an optional reference, so a template may leave it out.
    if (_claimButton)
        _claimButton->SetInteractable(interactable);
}

void HordeSettlementPopupView::SetRankText(const std::string& text)
{
    SetPlainText(_rankText, text);
}

void HordeSettlementPopupView::SetTier(HordeTier tier, const std::string& tierName)
{
    // The icon takes the tier itself and the label a name already worded by the caller.
    if (_tierIcon)
        _tierIcon->SetTier(tier);
    SetPlainText(_tierNameText, tierName);
}

} // namespace Quellmark::Ui
