/*
 * Draws one weekly or monthly product from the values its setters receive, and runs a stored
 * callback when the buy button is tapped. Awake hides the parts that serve only as sources, and
 * the cycle and reward setters then take their art and icons from them. Price, sold-out state and
 * purchasable flag live in fields, and ApplyPrice redraws the button from all three, so a change
 * to one keeps the others. The purchase button is the one required reference.
 */
#include "game/shop/special/ui/SpecialShopItemView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/types/RewardItem.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/shop/PriceButtonView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SpecialShopItemView> registrar{"SpecialShopItemView"};

// Lets the setters write to labels that a template may leave out.
void SetText(const Engine::Handle<Engine::Ui::Label>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}
} // namespace

void SpecialShopItemView::DescribeReferences(Engine::ReferenceList<SpecialShopItemView>& list)
{
    list.Required("purchaseButton", &SpecialShopItemView::_purchaseButton);
    list.Optional("frameBackground", &SpecialShopItemView::_frameBackground);
    list.Optional("weeklyFrame", &SpecialShopItemView::_weeklyFrame);
    list.Optional("monthlyFrame", &SpecialShopItemView::_monthlyFrame);
    list.Optional("titleText", &SpecialShopItemView::_titleText);
    list.Optional("infoBox", &SpecialShopItemView::_infoBox);
    list.Optional("purchaseLimitText", &SpecialShopItemView::_purchaseLimitText);
    list.Optional("purchaseLimitShadowText", &SpecialShopItemView::_purchaseLimitShadowText);
    list.Optional("infoBackground", &SpecialShopItemView::_infoBackground);
    list.Optional("rewardBoxRoot", &SpecialShopItemView::_rewardBoxRoot);
    list.Optional("rewardIconPrefab", &SpecialShopItemView::_rewardIconPrefab);
    list.Optional("remainBox", &SpecialShopItemView::_remainBox);
    list.Optional("remainBackground", &SpecialShopItemView::_remainBackground);
    list.Optional("remainCountText", &SpecialShopItemView::_remainCountText);
    list.Optional("lockOverlay", &SpecialShopItemView::_lockOverlay);
}

void SpecialShopItemView::Awake()
{
    // The frames of the two cycles are art that the item reads, never shows.
    for (const auto& frame : {_weeklyFrame, _monthlyFrame})
        if (frame)
            SetPartActive(frame->OwnerHandle(), false);
    // The source for the clones in SetRewards, not a reward itself.
    if (_rewardIconPrefab)
        SetPartActive(_rewardIconPrefab->OwnerHandle(), false);
    SetPartActive(_lockOverlay, false);
    _purchaseButton->Button()->AddListener({this, &SpecialShopItemView::OnPurchaseClicked});
    ApplyPrice();
}

void SpecialShopItemView::OnDestroy()
{
    // Dropped first, so that no purchase action outlives the item, whatever becomes of the button.
    _onPurchaseClicked = {};
    if (_purchaseButton && _purchaseButton->Button())
        _purchaseButton->Button()->RemoveListener({this, &SpecialShopItemView::OnPurchaseClicked});
}

void SpecialShopItemView::Bind(std::int32_t itemId, std::string title, std::string purchaseLimitText,
                               std::string priceText, Engine::Callback<void()> onPurchaseClicked)
{
    // Replaces the former action, so binding an item again does not make one tap buy twice.
    _onPurchaseClicked = std::move(onPurchaseClicked);
    _itemId = itemId;
    SetText(_titleText, std::move(title));
    SetPurchaseLimitText(std::move(purchaseLimitText));
    _price = std::move(priceText);
    ApplyPrice();
}

void SpecialShopItemView::SetPurchaseLimitText(std::string text)
{
    SetPartActive(_infoBox, !text.empty());
    if (text.empty())
        return;
    // The shadow gets a copy and the front label the moved string; in the other order the shadow
    // could end up empty.
    SetText(_purchaseLimitShadowText, text);
    SetText(_purchaseLimitText, std::move(text));
}

void SpecialShopItemView::SetCycle(EShopCycle cycle)
{
    // Any cycle other than Monthly takes the weekly art.
    const auto& frame = cycle == EShopCycle::Monthly ? _monthlyFrame : _weeklyFrame;
    // Only the sprite is copied from the hidden frame; if the frame or its sprite is missing, the
    // background keeps what it has.
    if (_frameBackground && frame && frame->Sprite() && frame->Sprite() != _frameBackground->Sprite())
        _frameBackground->SetSprite(frame->Sprite());
    if (_remainBackground)
        _remainBackground->SetColor(cycle == EShopCycle::Monthly ? MonthlyRemainColor : WeeklyRemainColor);
}

void SpecialShopItemView::SetRemainCount(std::string text, bool singlePurchase)
{
    // The note's color follows the purchase kind even when the text is empty and the remain box is
    // hidden.
    if (_infoBackground)
        _infoBackground->SetColor(singlePurchase ? SinglePurchaseInfoColor : RepeatPurchaseInfoColor);
    SetPartActive(_remainBox, !text.empty());
    if (!text.empty())
        SetText(_remainCountText, std::move(text));
}

// Reuses its icons and hides the spare ones instead of destroying them. After 3 rewards, a call
// with 2 hides the third icon; a later call with 4 clones one more and shows all four.
void SpecialShopItemView::SetRewards(const std::vector<RewardItem>& rewards)
{
    if (!_rewardIconPrefab || !_rewardBoxRoot)
        return;
    while (_rewardIcons.size() < rewards.size())
    {
        auto object = Engine::SceneObject::Clone(_rewardIconPrefab->OwnerHandle(), _rewardBoxRoot);
        auto icon = object->GetComponent<CurrencyIconView>();
        // Stops the loop, which would otherwise never end, since the list does not grow without a
        // component to add.
        if (!icon)
            break;
        // Bound once, when the icon is made; later calls only change the icon's data.
        CurrencyDetailBinder::Bind(icon.Get());
        _rewardIcons.push_back(icon);
    }
    for (std::size_t i = 0; i < _rewardIcons.size(); ++i)
    {
        const bool shown = i < rewards.size();
        SetPartActive(_rewardIcons[i]->OwnerHandle(), shown);
        if (shown)
            _rewardIcons[i]->SetData(rewards[i]);
    }
}

void SpecialShopItemView::SetPurchasable(bool interactable)
{
    _purchasable = interactable;
    ApplyPrice();
}

void SpecialShopItemView::SetSoldOut(bool soldOut)
{
    _soldOut = soldOut;
    SetPartActive(_lockOverlay, soldOut);
    // Overwrites an earlier SetPurchasable: SetSoldOut(false) makes the item purchasable again, so
    // a store that is not ready has to be reported after this call.
    _purchasable = !soldOut;
    ApplyPrice();
}

// The store's price on the gold button; sold out it turns grey, and a store not ready greys it too.
void SpecialShopItemView::ApplyPrice()
{
    // Sold out wins over price and purchasable flag; both stay stored for when the item is on sale
    // again.
    if (_soldOut)
    {
        _purchaseButton->SetPrice(Price::SoldOut());
        return;
    }
    auto price = Price::Store(_price);
    price.Affordable = _purchasable;
    _purchaseButton->SetPrice(std::move(price));
}

void SpecialShopItemView::OnPurchaseClicked()
{
    if (!_onPurchaseClicked)
        return;
    // Runs a copy, because the action may bind this item again or remove it, replacing the stored
    // callback while it runs.
    auto action = _onPurchaseClicked;
    action();
}

} // namespace Quellmark::Ui
