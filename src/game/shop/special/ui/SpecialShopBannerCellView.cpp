/*
 * Draws one package banner from the values its setters receive, and passes a tap on the price
 * button to a single click callback. Awake hides the optional parts until a setter shows them, and
 * SetPackage rebuilds the reward icons by cloning a hidden template icon. The price and the
 * interactable flag are kept in fields, so that either setter can redraw the whole button through
 * ApplyPrice. The price button is the one required reference; a banner template may leave out the
 * others.
 */
#include "game/shop/special/ui/SpecialShopBannerCellView.h"

#include "engine/core/DateTime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/time/CountdownView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SpecialShopBannerCellView> registrar{"SpecialShopBannerCellView"};
constexpr std::string_view NoPrice = "-";
} // namespace

void SpecialShopBannerCellView::DescribeReferences(Engine::ReferenceList<SpecialShopBannerCellView>& list)
{
    list.Required("priceButton", &SpecialShopBannerCellView::_priceButton);
    list.Optional("nameText", &SpecialShopBannerCellView::_nameText);
    list.Optional("valueBadgeRoot", &SpecialShopBannerCellView::_valueBadgeRoot);
    list.Optional("valuePercentText", &SpecialShopBannerCellView::_valuePercentText);
    list.Optional("rewardGridRoot", &SpecialShopBannerCellView::_rewardGridRoot);
    list.Optional("rewardIconPrefab", &SpecialShopBannerCellView::_rewardIconPrefab);
    list.Optional("countdownRoot", &SpecialShopBannerCellView::_countdownRoot);
    list.Optional("countdown", &SpecialShopBannerCellView::_countdown);
    list.Optional("purchaseCountRoot", &SpecialShopBannerCellView::_purchaseCountRoot);
    list.Optional("purchaseCountText", &SpecialShopBannerCellView::_purchaseCountText);
}

void SpecialShopBannerCellView::Awake()
{
    // This icon is only the source that SetPackage clones; left visible, it would look like one
    // reward too many.
    if (_rewardIconPrefab)
        SetPartActive(_rewardIconPrefab->OwnerHandle(), false);
    SetPartActive(_countdownRoot, false);
    SetPartActive(_purchaseCountRoot, false);
    _priceButton->Button()->AddListener({this, &SpecialShopBannerCellView::OnBuyClicked});
    // Draws the button before any setter has run, so it starts with the dash instead of whatever
    // the template holds.
    ApplyPrice();
}

void SpecialShopBannerCellView::OnDestroy()
{
    _clickCallback = {};
    if (_priceButton && _priceButton->Button())
        _priceButton->Button()->RemoveListener({this, &SpecialShopBannerCellView::OnBuyClicked});
}

void SpecialShopBannerCellView::SetPackage(const SpecialShopPackageConfig& config,
                                           const std::vector<SpecialShopPackageRewardConfig>& rewards,
                                           const IconResolver& iconResolver)
{
    _packageId = config.Id;
    // A cell that is reused for another package must not keep the former name; callers set the new
    // one after SetPackage.
    SetName({});
    ClearRewardIcons();
    // The old icons are gone by now, so a package without rewards leaves the grid empty rather
    // than stale.
    if (rewards.empty() || !_rewardGridRoot || !_rewardIconPrefab)
        return;
    for (const auto& reward : rewards)
    {
        auto object = Engine::SceneObject::Clone(_rewardIconPrefab->OwnerHandle(), _rewardGridRoot);
        // The source was hidden in Awake, so the clone is switched on explicitly.
        SetPartActive(object, true);
        auto icon = object->GetComponent<CurrencyIconView>();
        if (!icon)
            continue;
        // A unit id of 1 or more marks a unit reward, anything lower a currency: id 0 with amount
        // 50 shows the currency and 50, while id 12 shows unit 12 with the resolved icon. Without
        // a resolver the unit gets an empty icon address.
        if (reward.UnitConfigId < 1)
            icon->SetData(reward.RewardType, reward.Amount);
        else
            icon->SetUnitData(reward.UnitConfigId, iconResolver ? iconResolver(reward) : std::string());
        CurrencyDetailBinder::Bind(icon.Get());
        UnitDetailIconBinder::Bind(icon.Get());
        _rewardIcons.push_back(icon);
    }
}

void SpecialShopBannerCellView::ClearRewardIcons()
{
    // A handle may already be empty if its icon was destroyed elsewhere.
    for (const auto& icon : _rewardIcons)
        if (icon)
            icon->OwnerHandle()->Destroy();
    _rewardIcons.clear();
}

void SpecialShopBannerCellView::SetName(std::string name)
{
    if (_nameText)
        _nameText->SetText(std::move(name));
}

void SpecialShopBannerCellView::SetValueBadge(std::int32_t valuePercent, std::string valueLabel)
{
    // At 0 or below the badge is hidden and its old text stays, unseen, until the next positive
    // percent.
    SetPartActive(_valueBadgeRoot, valuePercent > 0);
    if (valuePercent > 0 && _valuePercentText)
        _valuePercentText->SetText(std::move(valueLabel));
}

void SpecialShopBannerCellView::SetPrice(std::string localizedPrice)
{
    _price = localizedPrice.empty() ? std::string(NoPrice) : std::move(localizedPrice);
    ApplyPrice();
}

void SpecialShopBannerCellView::SetInteractable(bool interactable)
{
    _interactable = interactable;
    ApplyPrice();
}

// The store's price on the gold button; a store not ready greys it and takes its taps.
void SpecialShopBannerCellView::ApplyPrice()
{
    // The dash is needed here as well as in SetPrice, because Awake and SetInteractable can draw
    // while no price has been set.
    auto price = Price::Store(_price.empty() ? std::string(NoPrice) : _price);
    price.Affordable = _interactable;
    _priceButton->SetPrice(std::move(price));
}

void SpecialShopBannerCellView::SetTimedInstance(std::string instanceId)
{
    _instanceId = std::move(instanceId);
}

void SpecialShopBannerCellView::SetCountdownExpiry(std::int64_t expiryTicksUtc)
{
    // An expiry below 1 means no time limit; without a countdown part there is nothing to show
    // either.
    const bool shown = expiryTicksUtc >= 1 && _countdown;
    // Prefers the root, which can hold decoration around the clock, and falls back to the
    // countdown's own object in templates without one.
    SetPartActive(_countdownRoot ? _countdownRoot : (_countdown ? _countdown->OwnerHandle() : nullptr), shown);
    if (!_countdown)
        return;
    if (shown)
        // A timed offer counts its every hour on the clock ("27:05:09"), as the banners write it.
        _countdown->CountTo(Engine::DateTime(expiryTicksUtc, Engine::DateTimeKind::Utc), CountdownFormat::Hours);
    else
        _countdown->Stop();
}

void SpecialShopBannerCellView::SetRemainingPurchaseLabel(std::string label)
{
    // An empty label or a missing text part hides the counter, again through the root if there is
    // one and otherwise through the text's own object.
    const bool shown = !label.empty() && _purchaseCountText;
    SetPartActive(_purchaseCountRoot ? _purchaseCountRoot
                                     : (_purchaseCountText ? _purchaseCountText->OwnerHandle() : nullptr),
                  shown);
    if (shown)
        _purchaseCountText->SetText(std::move(label));
}

void SpecialShopBannerCellView::SetClickListener(
    Engine::Callback<void(Engine::Handle<SpecialShopBannerCellView>)> callback)
{
    _clickCallback = std::move(callback);
}

void SpecialShopBannerCellView::RemoveClickListener()
{
    _clickCallback = {};
}

void SpecialShopBannerCellView::OnBuyClicked()
{
    if (!_clickCallback)
        return;
    // A copy: the handler may remove this cell, and its listener with it.
    auto callback = _clickCallback;
    callback(Engine::Handle<SpecialShopBannerCellView>(this));
}

} // namespace Quellmark::Ui
