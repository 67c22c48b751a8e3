#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupView.h"

namespace Quellmark {

void ApplyReward(ShopItemConfirmPopupView& view, const ShopItemOffer& offer, std::int32_t amount)
{
    switch (offer.RewardKind)
    {
    case DailyShopRewardKind::Relic: view.SetRewardRelic(offer.RewardId, amount); return;
    case DailyShopRewardKind::Skill: view.SetRewardSkill(offer.RewardId, amount); return;
    case DailyShopRewardKind::Currency: view.SetReward(offer.RewardType, amount); return;
    }
    view.SetRewardCustom(offer.CustomIconAddressable, offer.CustomDisplayName, amount);
}

ShopItemConfirmPopupView* ShopItemConfirmPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<ShopItemConfirmPopupView>();
    return _view.TryGet();
}

void ShopItemConfirmPopupPresenter::OnSetData()
{
    auto* view = View();
    if (!view)
        return;
    const auto data = Data();
    view->SetTitle(data.CustomDisplayName);
    ApplyReward(*view, data, data.RewardAmount);
    view->SetCost(data.CostType, data.CostAmount);
}

void ShopItemConfirmPopupPresenter::OnOpened()
{
    if (auto* view = View())
    {
        view->SetPurchaseListener({this, &ShopItemConfirmPopupPresenter::OnPurchaseClicked});
        view->SetCloseListener({this, &ShopItemConfirmPopupPresenter::OnCloseClicked});
        view->Show();
    }
}

void ShopItemConfirmPopupPresenter::OnClosed()
{
    if (auto* view = View())
    {
        view->RemoveListeners();
        view->Hide();
    }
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
