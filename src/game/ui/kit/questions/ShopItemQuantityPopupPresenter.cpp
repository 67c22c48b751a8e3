/*
 * Runs the purchase question for several items at a time. OnSetData fixes the upper limit and
 * starts at 1; the plus and minus buttons go through StepBy, which redraws count, price and reward
 * together when the quantity changes. The quantity stays between 1 and the limit, and a purchase
 * passes it to the opener's action before closing.
 */
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"

#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/shop/IShopService.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupView.h"

#include <algorithm>

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<ShopItemQuantityPopupPresenter> registrar;

} // namespace

namespace ShopItemQuantity {

std::int32_t MaxOf(const ShopItemQuantityData& data, Contracts::IShopService* shop)
{
    // A limit given in the data wins over the shop's. Otherwise the shop's answer is raised to at
    // least 1, so an answer of 0 still gives 1, as does having no shop.
    if (data.MaxQuantity >= 1)
        return data.MaxQuantity;
    return shop ? std::max(1, shop->GetMaxPurchasableQuantity(data.CostType, data.CostAmount)) : 1;
}

std::int32_t Step(std::int32_t quantity, std::int32_t delta, std::int32_t max)
{
    // From 1, a step of -1 gives 0 and is clamped back to 1. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires, and the saturating sum can't
    // wrap round.
    return std::clamp(Engine::SaturatingAdd(quantity, delta), 1, std::max(1, max));
}

std::int32_t TotalCost(const ShopItemQuantityData& data, std::int32_t quantity)
{
    if (data.TotalCostResolver)
        return data.TotalCostResolver(quantity);
    // A unit price of 250 and a quantity of 4 give 1000; a product too large for the type stops at
    // its limit instead of wrapping.
    return Engine::SaturatingMul(data.CostAmount, quantity);
}

} // namespace ShopItemQuantity

void ShopItemQuantityPopupPresenter::OnSetData()
{
    // Looked up until found, then kept; if it can't be resolved the pointer stays null, which
    // MaxOf accepts.
    if (!_shopService)
        if (auto shop = Tavrik::Services::MainInstaller::TryResolve<Contracts::IShopService>())
            _shopService = shop->get();
    const auto data = Data();
    View().SetTitle(data.CustomDisplayName);
    // The limit is settled before the first draw and is not recomputed by later steps.
    _maxQuantity = ShopItemQuantity::MaxOf(data, _shopService);
    _quantity = 1;
    RefreshQuantity();
}

void ShopItemQuantityPopupPresenter::RefreshQuantity()
{
    auto& view = View();
    const auto data = Data();
    view.SetQuantity(_quantity);
    view.SetCost(data.CostType, ShopItemQuantity::TotalCost(data, _quantity));
    // The reward grows with the count: 10 per item at a quantity of 3 shows 30.
    ApplyReward(view, data, Engine::SaturatingMul(data.RewardAmount, _quantity));
}

void ShopItemQuantityPopupPresenter::StepBy(std::int32_t delta)
{
    const auto next = ShopItemQuantity::Step(_quantity, delta, _maxQuantity);
    // At either end of the range the step changes nothing, so the redraw is skipped.
    if (next == _quantity)
        return;
    _quantity = next;
    RefreshQuantity();
}

void ShopItemQuantityPopupPresenter::OnMinusClicked()
{
    StepBy(-1);
}

void ShopItemQuantityPopupPresenter::OnPlusClicked()
{
    StepBy(1);
}

void ShopItemQuantityPopupPresenter::OnOpened()
{
    View().SetPurchaseListener({this, &ShopItemQuantityPopupPresenter::OnPurchaseClicked});
    View().SetCloseListener({this, &ShopItemQuantityPopupPresenter::OnCloseClicked});
    View().SetMinusListener({this, &ShopItemQuantityPopupPresenter::OnMinusClicked});
    View().SetPlusListener({this, &ShopItemQuantityPopupPresenter::OnPlusClicked});
    UnbindViewOnClose(&ShopItemQuantityPopupView::RemoveListeners);
    View().Show();
}

void ShopItemQuantityPopupPresenter::OnClosed()
{
    View().Hide();
}

void ShopItemQuantityPopupPresenter::OnPurchaseClicked()
{
    const auto data = Data();
    // Data and quantity are copied before the action runs, because it may open this popup anew,
    // and OnSetData then puts the quantity back to 1.
    const auto quantity = _quantity;
    if (data.OnConfirm)
        data.OnConfirm(quantity);
    Close();
}

void ShopItemQuantityPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark
