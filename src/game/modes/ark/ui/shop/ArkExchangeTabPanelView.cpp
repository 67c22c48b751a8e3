/*
 * Shows the exchange rows, the currency held and the countdown, and turns clicks into two events
 * that its owner listens to. SetItems rebuilds the cells from display data prepared elsewhere,
 * choosing each price through PriceOf and tying each cell to its item id. The panel buys nothing
 * itself: a click raises PurchaseRequested with that id. Awake wires the currency button, and
 * OnDestroy releases it with the sprites and the listeners.
 */
#include "game/modes/ark/ui/shop/ArkExchangeTabPanelView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/shop/ShopCellView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkExchangeTabPanelView> registrar{"ArkExchangeTabPanelView"};

// A row with nothing left reads sold out; free and ad rows cost nothing.
Price PriceOf(const ArkExchangeTabPanelView::ItemDisplay& item)
{
    // Tested first so that a used-up free or ad row reads sold out as well; the cost is read only
    // when no other case applies.
    if (!item.CanPurchase)
        return Price::SoldOut();
    if (item.Config.IsFree)
        return Price::Free();
    if (item.Config.IsAd)
        return Price::Ad();
    return Price::Of(item.Config.CostType, item.Config.CostAmount);
}
} // namespace

void ArkExchangeTabPanelView::DescribeReferences(Engine::ReferenceList<ArkExchangeTabPanelView>& list)
{
    list.Optional("countdownText", &ArkExchangeTabPanelView::_countdownText);
    list.Optional("currencyAmountText", &ArkExchangeTabPanelView::_currencyAmountText);
    list.Optional("currencyNameText", &ArkExchangeTabPanelView::_currencyNameText);
    list.Optional("currencyIconImage", &ArkExchangeTabPanelView::_currencyIconImage);
    list.Optional("currencyButton", &ArkExchangeTabPanelView::_currencyButton);
    list.Optional("cells", &ArkExchangeTabPanelView::_cells);
}

void ArkExchangeTabPanelView::Awake()
{
    // The flag keeps a repeated Awake from binding the button a second time.
    if (_currencyButtonWired)
        return;
    _currencyButtonWired = true;
    ButtonBinding::Bind(_currencyButton, {this, &ArkExchangeTabPanelView::OnCurrencyClicked});
}

void ArkExchangeTabPanelView::OnDestroy()
{
    // The target and method must be the same pair that Awake bound. Clearing both lists then lets
    // go of the listeners' callbacks.
    ButtonBinding::Unbind(_currencyButton, {this, &ArkExchangeTabPanelView::OnCurrencyClicked});
    _sprites.reset();
    PurchaseRequested.Clear();
    CurrencyClicked.Clear();
}

void ArkExchangeTabPanelView::OnCurrencyClicked()
{
    CurrencyClicked.Invoke();
}

// The cells made are kept for the next rebuild; each raises the purchase of its own row.
void ArkExchangeTabPanelView::SetItems(const std::vector<ItemDisplay>& items)
{
    if (!_cells)
        return;
    _cells->Show(items.size(), [this, &items](Engine::SceneObject& object, std::size_t index) {
        const auto& item = items[index];
        // The cell is named after its item, not its position: item 12 gives "exchangeCell12"
        // wherever it stands in the list.
        object.SetId("exchangeCell" + std::to_string(item.Config.ItemID));
        auto cell = object.GetComponent<ShopCellView>();
        if (!cell)
            return;
        if (auto icon = cell->Icon())
        {
            // A box id above 0 wins over the plain reward, and its amount is raised to at least 1;
            // a plain reward's amount is passed on as configured.
            if (item.Config.RandomBoxId > 0)
                icon->SetRandomBoxData(item.Config.RandomBoxId, std::max(item.Config.RewardAmount, 1));
            else
                icon->SetData(item.Config.RewardType, item.Config.RewardAmount);
        }
        cell->SetTitle(item.NameText);
        cell->SetLimit({}, item.LimitText);
        cell->SetPrice(PriceOf(item));
        // Cells are reused, so this panel's earlier handler must go first. Without that, a cell
        // that moved from item 12 to item 15 would ask for both purchases on one click.
        cell->Clicked.RemoveOwner(this);
        // The id is copied for the handler because the click comes later, when the caller's vector
        // may be gone.
        const auto itemId = item.Config.ItemID;
        cell->Clicked.Add(Engine::Callback<void()>(this, [this, itemId] { PurchaseRequested.Invoke(itemId); }));
    });
}

std::size_t ArkExchangeTabPanelView::ShownCount() const
{
    return _cells ? _cells->ShownCount() : 0;
}

void ArkExchangeTabPanelView::SetCountdown(std::string text)
{
    if (!_countdownText)
        return;
    // An empty text hides the label's whole object and leaves the old text in it; the next text
    // that isn't empty shows it again.
    SetPartActive(_countdownText->OwnerHandle(), !text.empty());
    if (!text.empty())
        SetPlainText(_countdownText, std::move(text));
}

void ArkExchangeTabPanelView::SetCurrency(std::int32_t amount, std::string currencyName)
{
    SetPlainText(_currencyAmountText, Engine::FormatArg(amount).ToString(AmountFormat));
    SetPlainText(_currencyNameText, std::move(currencyName));
}

void ArkExchangeTabPanelView::LoadCurrencyIcon()
{
    if (!_currencyIconImage)
        return;
    // The icon is that of ArkCore whatever the rows cost. Without a descriptor or an address the
    // image is left as it is.
    const auto descriptor = CurrencyIconView::TryGetDescriptor(StageRewardType::ArkCore);
    if (!descriptor || descriptor->IconAddressable.empty())
        return;
    // _sprites is shared with OnDestroy, which resets it, and the destroy token ties the request
    // to the panel's lifetime.
    ViewSprites::ShowOnImage(
        _sprites, std::string(CurrencyIconSlotKey), descriptor->IconAddressable, _currencyIconImage,
        [] { return true; }, DestroyToken());
}

} // namespace Quellmark::Ui
