/*
 * Displays what a binder pushes in and keeps no shop rules of its own. The referenced parts are
 * optional, so a panel may lack one, and the matching call then shows nothing. Paid items are
 * cloned from a hidden template and reused between fills, while a tap on the free icon is passed
 * to the claim action stored last.
 */
#include "game/shop/special/ui/SpecialShopPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/types/RewardItem.h"
#include "game/shop/special/ui/SpecialShopItemView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/popups/PopupGrowth.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SpecialShopPanel> registrar{"SpecialShopPanel"};
} // namespace

void SpecialShopPanel::DescribeReferences(Engine::ReferenceList<SpecialShopPanel>& list)
{
    list.Optional("timerText", &SpecialShopPanel::_timerText);
    list.Optional("freeProductLabel", &SpecialShopPanel::_freeProductLabel);
    list.Optional("freeRewardIcon", &SpecialShopPanel::_freeRewardIcon);
    list.Optional("freeClaimedOverlay", &SpecialShopPanel::_freeClaimedOverlay);
    list.Optional("freeRedDot", &SpecialShopPanel::_freeRedDot);
    list.Optional("itemRoot", &SpecialShopPanel::_itemRoot);
    list.Optional("itemPrefab", &SpecialShopPanel::_itemPrefab);
}

void SpecialShopPanel::Awake()
{
    // The template itself is hidden, as only its clones stand for products; EnsureItems sets their
    // visibility.
    if (_itemPrefab)
        SetPartActive(_itemPrefab->OwnerHandle(), false);
    if (_freeRewardIcon)
        _freeRewardIcon->Clicked.Add({this, &SpecialShopPanel::OnFreeIconClicked});
}

void SpecialShopPanel::OnDestroy()
{
    _onFreeClaim = {};
    if (_freeRewardIcon)
        _freeRewardIcon->Clicked.Remove({this, &SpecialShopPanel::OnFreeIconClicked});
}

void SpecialShopPanel::SetTimer(std::string text)
{
    if (_timerText)
        _timerText->SetText(std::move(text));
}

void SpecialShopPanel::SetFreeProduct(std::string label, const RewardItem& reward)
{
    if (_freeProductLabel)
        _freeProductLabel->SetText(std::move(label));
    if (_freeRewardIcon)
        _freeRewardIcon->SetData(reward);
}

void SpecialShopPanel::SetFreeClaimState(bool claimed, Engine::Callback<void()> onClaim)
{
    _onFreeClaim = std::move(onClaim);
    SetPartActive(_freeClaimedOverlay, claimed);
}

void SpecialShopPanel::SetFreeRedDotPath(std::string nodePath)
{
    if (_freeRedDot)
        _freeRedDot->SetNodePath(std::move(nodePath));
}

const std::vector<Engine::Handle<SpecialShopItemView>>& SpecialShopPanel::EnsureItems(std::size_t count)
{
    // Without a template or a root the list comes back as it stands, perhaps shorter than `count`,
    // so callers must check its size.
    if (!_itemPrefab || !_itemRoot)
        return _items;
    while (_items.size() < count)
    {
        auto object = Engine::SceneObject::Clone(_itemPrefab->OwnerHandle(), _itemRoot);
        auto item = object->GetComponent<SpecialShopItemView>();
        // Stopping here matters: the list would not grow, and the loop would never end.
        if (!item)
            break;
        _items.push_back(item);
    }
    // With 5 items and a `count` of 3, items 0 to 2 are shown and items 3 and 4 are hidden but
    // kept.
    for (std::size_t i = 0; i < _items.size(); ++i)
        SetPartActive(_items[i]->OwnerHandle(), i < count);
    return _items;
}

void SpecialShopPanel::OnFreeIconClicked(StageRewardType)
{
    if (!_onFreeClaim)
        return;
    // The copy keeps the action alive while it runs, since a claim can rebind the panel and so
    // replace _onFreeClaim.
    auto claim = _onFreeClaim;
    claim();
}

namespace {

// Where the products' list starts under the panel's top, below the timer and the free product; the
// gap between two products and the room under the last.
constexpr float ProductsTop = 440;
constexpr float ProductGap = 20;
constexpr float ProductsFoot = 20;

} // namespace

float SpecialShopPanel::ContentHeight() const
{
    // Without a root the height is 440 + 0 + 20 = 460.
    const float products = _itemRoot ? PopupGrowth::StackedHeight(*_itemRoot, ProductGap) : 0;
    return ProductsTop + products + ProductsFoot;
}

} // namespace Quellmark::Ui
