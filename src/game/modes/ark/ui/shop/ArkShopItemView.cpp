/*
 * Shows one shop item from a state snapshot and reports taps on it by item id, without buying
 * anything itself. Awake connects the cell, its reward icon and the info button, and OnDestroy
 * takes the same connections off again. Bind copies out of the state what later taps need, because
 * the state is not kept. The remaining recharge time arrives apart from Bind through
 * SetChargeRemainingText and is joined with the bound texts only when the info bubble is opened.
 */
#include "game/modes/ark/ui/shop/ArkShopItemView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/ark/shop/IArkShopService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/shop/ShopCellView.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkShopItemView> registrar{"ArkShopItemView"};

// An item that cannot be bought, sold out too, keeps a price that takes the tap: the service tells why
// on it (the ad stock is empty, the store is not ready, the limit is reached), and the cell's veil and
// stamp show it meanwhile.
Price PriceOf(const Modes::ArkShopItemState& state)
{
    return state.IsAd ? Price::Ad(state.PriceText) : Price::Store(state.PriceText);
}
} // namespace

void ArkShopItemView::DescribeReferences(Engine::ReferenceList<ArkShopItemView>& list)
{
    // The cell is the one required reference: Awake and Bind use it without a test. The others may
    // be missing from a template.
    list.Required("cell", &ArkShopItemView::_cell);
    list.Optional("chargeInfoButton", &ArkShopItemView::_chargeInfoButton);
    list.Optional("disabledOverlay", &ArkShopItemView::_disabledOverlay);
    list.Optional("soldOutOverlay", &ArkShopItemView::_soldOutOverlay);
}

void ArkShopItemView::Awake()
{
    _cell->Clicked.Add({this, &ArkShopItemView::OnCellClicked});
    // A cell may come without an icon; the item then has no reward tap, but can still be bought.
    if (auto icon = _cell->Icon())
        icon->Clicked.Add({this, &ArkShopItemView::OnRewardClicked});
    ButtonBinding::Bind(_chargeInfoButton, {this, &ArkShopItemView::OnChargeInfoClicked});
}

void ArkShopItemView::OnDestroy()
{
    // Unlike Awake and Bind, this tests the cell, so that teardown gets through even if the handle
    // is already empty. Each Remove must name the same object and method as its Add in Awake.
    if (_cell)
        _cell->Clicked.Remove({this, &ArkShopItemView::OnCellClicked});
    if (_cell && _cell->Icon())
        _cell->Icon()->Clicked.Remove({this, &ArkShopItemView::OnRewardClicked});
    ButtonBinding::Unbind(_chargeInfoButton, {this, &ArkShopItemView::OnChargeInfoClicked});
    PurchaseClicked.Clear();
}

// May be called again on the same view with another item or a newer state, so every stored field
// is overwritten and every part is set either on or off.
void ArkShopItemView::Bind(const Modes::ArkShopItemState& state)
{
    _itemId = state.ItemId;
    _showChargeTimer = state.ShowChargeTimer;
    _rewardType = state.RewardType;
    _chargeIntervalMessage = state.ChargeIntervalText;
    _nextChargeLabel = state.NextChargeLabel;
    // A time left from an earlier state must not show up in the bubble later. While the timer
    // stays on, the last text is kept until the next SetChargeRemainingText.
    if (!_showChargeTimer)
        _chargeRemainingMessage.clear();
    if (auto icon = _cell->Icon())
        icon->SetData(state.RewardType, state.RewardAmount);
    _cell->SetLimit({}, state.RemainingText);
    _cell->SetPrice(PriceOf(state));
    // The two overlays follow separate flags, so a sold out item that is also not purchasable
    // shows both.
    SetPartActive(_soldOutOverlay, state.IsSoldOut);
    SetPartActive(_disabledOverlay, !state.IsPurchasable);
    // The button needs an ad item with an interval text. With an empty text the bubble would have
    // nothing to say, so the button goes as well.
    if (_chargeInfoButton)
        SetPartActive(_chargeInfoButton->OwnerHandle(), state.IsAd && !state.ChargeIntervalText.empty());
}

void ArkShopItemView::SetVisible(bool visible)
{
    SetPartActive(OwnerHandle(), visible);
}

void ArkShopItemView::SetChargeRemainingText(std::string text)
{
    _chargeRemainingMessage = std::move(text);
}

// With label "Next", remaining "0:42" and interval "Every hour" the result is three lines in that
// order. Without a timer, or before a remaining time has been written, it is just "Every hour".
std::string ArkShopItemView::BuildChargeTooltip() const
{
    if (_showChargeTimer && !_chargeRemainingMessage.empty())
        return _nextChargeLabel + "\n" + _chargeRemainingMessage + "\n" + _chargeIntervalMessage;
    return _chargeIntervalMessage;
}

void ArkShopItemView::OnCellClicked()
{
    PurchaseClicked.Invoke(_itemId);
}

// Ignores the type the icon passes and uses the one stored by the last Bind.
void ArkShopItemView::OnRewardClicked(StageRewardType)
{
    CurrencyDetailBinder::Show(_rewardType);
}

void ArkShopItemView::OnChargeInfoClicked()
{
    // The button is used without a test because only its own tap leads here. The text is built at
    // the tap, so it holds the remaining time written last.
    CurrencyTooltipBinder::Show(_chargeInfoButton->Owner().GetComponent<Engine::Ui::RectTransform>(),
                                BuildChargeTooltip());
}

} // namespace Quellmark::Ui
