/*
 * Fills one shop cell from the values its owner passes in and reports taps back through two
 * callbacks. Bind stores the package id and ticket amount that the click handlers later hand out,
 * while the other setters each change one aspect of the look. SetAdMode and SetSoldOut both write
 * the price text and the ad label, so the one called last decides what shows. The listeners stay
 * until RemoveClickListener, which OnDestroy also runs.
 */
#include "game/meta/luckyminion/ui/LuckyMinionPackageCellView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionPackageCellView> registrar{"LuckyMinionPackageCellView"};
} // namespace

void LuckyMinionPackageCellView::DescribeReferences(Engine::ReferenceList<LuckyMinionPackageCellView>& list)
{
    list.Optional("titleText", &LuckyMinionPackageCellView::_titleText);
    list.Optional("ticketIcon", &LuckyMinionPackageCellView::_ticketIcon);
    list.Optional("limitText", &LuckyMinionPackageCellView::_limitText);
    list.Optional("purchaseButton", &LuckyMinionPackageCellView::_purchaseButton);
    list.Optional("freeRedDot", &LuckyMinionPackageCellView::_freeRedDot);
    list.Optional("priceText", &LuckyMinionPackageCellView::_priceText);
    list.Optional("adLabelRoot", &LuckyMinionPackageCellView::_adLabelRoot);
    list.Optional("adFreeText", &LuckyMinionPackageCellView::_adFreeText);
    list.Optional("soldOutOverlay", &LuckyMinionPackageCellView::_soldOutOverlay);
    list.Optional("processingOverlay", &LuckyMinionPackageCellView::_processingOverlay);
}

void LuckyMinionPackageCellView::OnDestroy()
{
    RemoveClickListener();
}

// Ends any processing state but leaves the ad mode, limit, dot and sold-out cover alone, so a cell
// bound again keeps those until their own setters run.
void LuckyMinionPackageCellView::Bind(std::int32_t packageId, const std::string& title, std::int32_t ticketAmount,
                                      const std::string& priceLabel)
{
    _packageId = packageId;
    _ticketAmount = ticketAmount;
    SetPlainText(_titleText, title);
    if (_ticketIcon)
        _ticketIcon->SetData(StageRewardType::LuckyMinionTicket, ticketAmount);
    SetPriceLabel(priceLabel);
    SetProcessing(false);
}

void LuckyMinionPackageCellView::SetPriceLabel(const std::string& label)
{
    // A package without a price label shows "-" rather than a blank.
    SetPlainText(_priceText, label.empty() ? std::string("-") : label);
}

void LuckyMinionPackageCellView::SetProcessing(bool processing)
{
    // The button is locked for as long as the cover shows, so a second tap can't start another
    // claim.
    if (_purchaseButton)
        _purchaseButton->SetInteractable(!processing);
    SetPartActive(_processingOverlay, processing);
}

void LuckyMinionPackageCellView::SetAdMode(bool isAd, const std::string& freeLabel)
{
    // Without an ad label to show, the price must stay visible, so nothing is switched.
    if (!_adLabelRoot)
        return;
    SetPartActive(_adLabelRoot, isAd);
    if (_priceText)
        SetPartActive(_priceText->OwnerHandle(), !isAd);
    if (isAd)
        SetPlainText(_adFreeText, freeLabel);
}

void LuckyMinionPackageCellView::SetRedDotPath(const std::string& nodePath)
{
    if (!_freeRedDot)
        return;
    // An empty path means no dot: the object is hidden, and the empty path still replaces the
    // former one.
    SetPartActive(_freeRedDot->OwnerHandle(), !nodePath.empty());
    _freeRedDot->SetNodePath(nodePath);
}

void LuckyMinionPackageCellView::SetLimit(std::int32_t remainingCount, std::int32_t purchaseLimit,
                                          const std::string& limitLabel)
{
    if (!_limitText)
        return;
    // A negative number on either side hides the limit: 0 left of 3 is shown, -1 of 3 is not.
    const bool shown = remainingCount >= 0 && purchaseLimit >= 0;
    SetPartActive(_limitText->OwnerHandle(), shown);
    if (shown)
        SetPlainText(_limitText, limitLabel);
}

void LuckyMinionPackageCellView::SetSoldOut(bool isSoldOut, const std::string& soldOutLabel)
{
    // The cover follows the flag in both directions, but the texts change only for a sold-out
    // package with a label.
    SetPartActive(_soldOutOverlay, isSoldOut);
    if (!isSoldOut || soldOutLabel.empty())
        return;
    SetPartActive(_adLabelRoot, false);
    if (_priceText)
    {
        // The price text carries the sold-out label, so it is switched on even where ad mode had
        // hidden it.
        SetPartActive(_priceText->OwnerHandle(), true);
        SetPlainText(_priceText, soldOutLabel);
    }
}

void LuckyMinionPackageCellView::SetClickListener(Engine::Callback<void(std::int32_t)> callback)
{
    _clickCallback = std::move(callback);
    ButtonBinding::Bind(_purchaseButton, {this, &LuckyMinionPackageCellView::OnPurchaseClicked});
}

void LuckyMinionPackageCellView::SetTicketIconListener(Engine::Callback<void(std::int32_t)> callback)
{
    _ticketIconCallback = std::move(callback);
    if (_ticketIcon)
    {
        // Removing the handler first keeps a repeated call from adding it twice, which would
        // report one tap two times.
        _ticketIcon->Clicked.Remove({this, &LuckyMinionPackageCellView::OnTicketIconClicked});
        _ticketIcon->Clicked.Add({this, &LuckyMinionPackageCellView::OnTicketIconClicked});
    }
}

// Drops both the purchase and the ticket icon listener.
void LuckyMinionPackageCellView::RemoveClickListener()
{
    _clickCallback = {};
    _ticketIconCallback = {};
    ButtonBinding::Unbind(_purchaseButton, {this, &LuckyMinionPackageCellView::OnPurchaseClicked});
    if (_ticketIcon)
        _ticketIcon->Clicked.Remove({this, &LuckyMinionPackageCellView::OnTicketIconClicked});
}

void LuckyMinionPackageCellView::OnPurchaseClicked()
{
    // Passes the id of the latest Bind, or -1 if there was none.
    if (_clickCallback)
        _clickCallback(_packageId);
}

void LuckyMinionPackageCellView::OnTicketIconClicked(StageRewardType)
{
    // The listener gets the ticket amount from Bind; the reward type the icon sends is not used.
    if (_ticketIconCallback)
        _ticketIconCallback(_ticketAmount);
}

} // namespace Quellmark::Ui
