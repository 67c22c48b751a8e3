#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupView.h"

namespace Quellmark {

void ApplyReward(ShopItemConfirmPopupView& view, DailyShopRewardKind kind, StageRewardType rewardType,
                 std::int32_t rewardId, const std::string& customIcon, const std::string& customName,
                 std::int32_t amount)
{
    switch (kind)
    {
    case DailyShopRewardKind::Relic: view.SetRewardRelic(rewardId, amount); return;
    case DailyShopRewardKind::Skill: view.SetRewardSkill(rewardId, amount); return;
    case DailyShopRewardKind::Currency: view.SetReward(rewardType, amount); return;
    }
    view.SetRewardCustom(customIcon, customName, amount);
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
    ApplyReward(*view, data.RewardKind, data.RewardType, data.RewardId, data.CustomIconAddressable,
                data.CustomDisplayName, data.RewardAmount);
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
