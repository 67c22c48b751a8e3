/*
 * Fills a shop cell's parts with what the screen passes in and reports taps on the price button
 * through Clicked. Awake attaches the listener and hides the badges, countdown and cover, so the
 * setters for those belong after it, or their effect is undone. The text setters share one helper
 * that ties a part's visibility to its text, while a price goes on to the price button and also
 * decides the cover. The cell stores none of this data, so a changed offer has to be set again.
 */
#include "game/ui/kit/shop/ShopCellView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/types/RewardItem.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/time/CountdownView.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<ShopCellView> registrar{"ShopCellView"};

// Writes the text and shows its part exactly when there is one.
void ShowText(const Engine::Handle<Engine::Ui::Label>& label, const Engine::Handle<Engine::SceneObject>& part,
              std::string text)
{
    if (!label)
        return;
    // Without a separate part, the label's own object is switched instead, as for the limit's
    // count. The emptiness test must come before the move below, which gives the text away.
    SetPartActive(part ? part : label->OwnerHandle(), !text.empty());
    label->SetText(std::move(text));
}

} // namespace

void ShopCellView::DescribeReferences(Engine::ReferenceList<ShopCellView>& list)
{
    list.Required("priceButton", &ShopCellView::_priceButton);
    list.Optional("icon", &ShopCellView::_icon);
    list.Optional("titleText", &ShopCellView::_titleText);
    list.Optional("limitBadge", &ShopCellView::_limitBadge);
    list.Optional("limitText", &ShopCellView::_limitText);
    list.Optional("limitCountText", &ShopCellView::_limitCountText);
    list.Optional("valueBadge", &ShopCellView::_valueBadge);
    list.Optional("valueText", &ShopCellView::_valueText);
    list.Optional("purchasesLeftText", &ShopCellView::_purchasesLeftText);
    list.Optional("rewards", &ShopCellView::_rewards);
    list.Optional("countdown", &ShopCellView::_countdown);
    list.Optional("soldOutCover", &ShopCellView::_soldOutCover);
}

void ShopCellView::Awake()
{
    _priceButton->Button()->AddListener({this, &ShopCellView::OnPriceClicked});
    SetLimit({}, {});
    SetValueText({});
    SetPurchasesLeftText({});
    ShowEnd(std::nullopt);
    SetPartActive(_soldOutCover, false);
}

void ShopCellView::OnDestroy()
{
    // The object and method must be the same pair that Awake added, since they tell which listener
    // to remove.
    if (_priceButton && _priceButton->Button())
        _priceButton->Button()->RemoveListener({this, &ShopCellView::OnPriceClicked});
}

void ShopCellView::SetTitle(std::string text)
{
    if (_titleText)
        _titleText->SetText(std::move(text));
}

void ShopCellView::SetLimit(std::string limitedText, std::string countText)
{
    // The badge follows the limited text alone, so a count can show without a badge and a badge
    // without a count.
    ShowText(_limitText, _limitBadge, std::move(limitedText));
    ShowText(_limitCountText, {}, std::move(countText));
}

void ShopCellView::SetValueText(std::string text)
{
    ShowText(_valueText, _valueBadge, std::move(text));
}

void ShopCellView::SetPurchasesLeftText(std::string text)
{
    ShowText(_purchasesLeftText, {}, std::move(text));
}

void ShopCellView::ShowRewards(const std::vector<RewardItem>& rewards)
{
    if (!_rewards)
        return;
    // The callback borrows the caller's vector instead of copying it, so it may run only while
    // that vector lives. A cell without a CurrencyIconView is left as it is.
    _rewards->Show(rewards.size(), [&rewards](Engine::SceneObject& cell, std::size_t index) {
        if (auto icon = cell.GetComponent<CurrencyIconView>())
            icon->SetData(rewards[index]);
    });
}

void ShopCellView::ShowEnd(std::optional<Engine::DateTime> endUtc)
{
    if (!_countdown)
        return;
    // Only a missing end hides the countdown; one that already lies in the past is still shown and
    // passed on to CountTo.
    SetPartActive(_countdown->OwnerHandle(), endUtc.has_value());
    if (endUtc)
        _countdown->CountTo(*endUtc);
    else
        _countdown->Stop();
}

void ShopCellView::SetPrice(Price price)
{
    // The kind is read before the price is moved away below. Any price that is not sold out lifts
    // a cover laid earlier.
    SetPartActive(_soldOutCover, price.Kind == PriceKind::SoldOut);
    _priceButton->SetPrice(std::move(price));
}

void ShopCellView::OnPriceClicked()
{
    Clicked.InvokeLoggingFailures("ShopCell");
}

} // namespace Quellmark
