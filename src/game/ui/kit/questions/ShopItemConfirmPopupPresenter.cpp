/*
 * Connects the purchase question's data to its view. OnSetData draws the offer, OnOpened attaches
 * the buttons and shows the panel, and both buttons end in Close. ApplyReward stands outside the
 * class because the quantity popup draws its rewards with it too.
 */
#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupView.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<ShopItemConfirmPopupPresenter> registrar;

} // namespace

void ApplyReward(ShopItemConfirmPopupView& view, const ShopItemOffer& offer, std::int32_t amount)
{
    switch (offer.RewardKind)
    {
    case DailyShopRewardKind::Relic: view.SetRewardRelic(offer.RewardId, amount); return;
    case DailyShopRewardKind::Skill: view.SetRewardSkill(offer.RewardId, amount); return;
    case DailyShopRewardKind::Currency: view.SetReward(offer.RewardType, amount); return;
    }
    // Reached by any kind that has no case above; those cases return by themselves.
    view.SetRewardCustom(offer.CustomIconAddressable, offer.CustomDisplayName, amount);
}

void ShopItemConfirmPopupPresenter::OnSetData()
{
    auto& view = View();
    const auto data = Data();
    view.SetTitle(data.CustomDisplayName);
    // The amount is a separate argument so that a caller can pass a multiple of the offer's own;
    // here it is the plain amount.
    ApplyReward(view, data, data.RewardAmount);
    view.SetCost(data.CostType, data.CostAmount);
}

void ShopItemConfirmPopupPresenter::OnOpened()
{
    View().SetPurchaseListener({this, &ShopItemConfirmPopupPresenter::OnPurchaseClicked});
    View().SetCloseListener({this, &ShopItemConfirmPopupPresenter::OnCloseClicked});
    // Registered on opening, so the listeners set just above are dropped when the popup closes.
    UnbindViewOnClose(&ShopItemConfirmPopupView::RemoveListeners);
    View().Show();
}

void ShopItemConfirmPopupPresenter::OnClosed()
{
    View().Hide();
}

void ShopItemConfirmPopupPresenter::OnPurchaseClicked()
{
    // A copy: the action may open this popup anew.
    const auto data = Data();
    if (data.OnConfirm)
        data.OnConfirm();
    Close();
}

void ShopItemConfirmPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark
