/*
 * Holds the popup's scene references and draws what the presenter gives it: the claim button's
 * state and the reward cells. It decides nothing about the reward.
 */
#include "game/shop/firstpurchase/ui/FirstPurchasePopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/types/RewardItem.h"
#include "game/shop/beginner/ui/BeginnerPackageViewBase.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

// The names tie the fields to the template, so a rename must be made on both sides. Each is
// optional, and a field that was not filled is skipped by the methods below.
void FirstPurchasePopupView::DescribeReferences(Engine::ReferenceList<FirstPurchasePopupView>& list)
{
    list.Optional("popupPanel", &FirstPurchasePopupView::_popupPanel);
    list.Optional("closeButton", &FirstPurchasePopupView::_closeButton);
    list.Optional("claimButton", &FirstPurchasePopupView::_claimButton);
    list.Optional("claimButtonText", &FirstPurchasePopupView::_claimButtonText);
    list.Optional("newbiePackageUI", &FirstPurchasePopupView::_newbiePackageUI);
    list.Optional("rewardList", &FirstPurchasePopupView::_rewardList);
}

void FirstPurchasePopupView::SetClaimButton(bool interactable, std::string text)
{
    if (_claimButton)
        _claimButton->SetInteractable(interactable);
    if (_claimButtonText)
        _claimButtonText->SetText(std::move(text));
}

void FirstPurchasePopupView::ShowRewards(const std::vector<RewardItem>& rewards)
{
    if (!_rewardList)
        return;
    // The filler keeps a reference to the caller's list, so it must not run after that list is
    // gone.
    _rewardList->Show(rewards.size(), [&rewards](Engine::SceneObject& cell, std::size_t index) {
        if (auto icon = cell.GetComponent<CurrencyIconView>())
            icon->SetData(rewards[index]);
    });
}

} // namespace Quellmark::Ui
