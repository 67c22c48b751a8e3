/*
 * Runs the coupon popup from the typed code to the outcome. OnSetData writes the texts and
 * OnOpened resolves the coupon service and hooks the buttons. OnConfirmClicked reads the code from
 * the view and hands it to UseCouponAsync, which locks the popup, shows the spinner and awaits the
 * service. Success calls OnRedeemed and closes; a refusal unlocks the popup again. _isProcessing
 * makes both confirm and cancel taps do nothing in between.
 */
#include "game/ui/lobby/coupons/CouponInputPopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/shop/ICouponService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace Quellmark::Ui {

namespace {
const Tavrik::UiService::PresenterRegistrar<CouponInputPopupPresenter> registrar;
} // namespace

using Tavrik::Services::MainInstaller;

// Resolved on first use, so OnSetData does not depend on OnOpened having run. A failed lookup is
// tried again at the next call. The returned pointer is owned by the member and may be null.
const ILocalizationService* CouponInputPopupPresenter::Localization()
{
    if (!_localizationService)
        _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>();
    return _localizationService.get();
}

void CouponInputPopupPresenter::OnSetData()
{
    const auto* localization = Localization();
    if (!localization)
        return;
    View().SetTitle(localization->Get(LocalizationKeys::CouponTitle));
    View().SetPlaceholder(localization->Get(LocalizationKeys::CouponPlaceholder));
    View().SetConfirmText(localization->Get(LocalizationKeys::CouponConfirm));
    View().SetCancelText(localization->Get(LocalizationKeys::CouponCancel));
}

void CouponInputPopupPresenter::OnOpened()
{
    _couponService = MainInstaller::ResolveOrNull<Contracts::ICouponService>();
    _isProcessing = false;
    View().SetConfirmListener({this, &CouponInputPopupPresenter::OnConfirmClicked});
    View().SetCancelListener({this, &CouponInputPopupPresenter::OnCancelClicked});
    View().SetBackgroundListener({this, &CouponInputPopupPresenter::OnCancelClicked});
    UnbindViewOnClose(&CouponInputPopupView::RemoveListeners);
    View().SetInteractable(true);
    View().Show();
}

void CouponInputPopupPresenter::OnClosed()
{
    View().Hide();
}

void CouponInputPopupPresenter::OnCancelClicked()
{
    if (_isProcessing)
        return;
    Close(true);
}

void CouponInputPopupPresenter::OnConfirmClicked()
{
    if (_isProcessing)
        return;
    // all_of is also true for an empty string, so "" and "  " both take this branch. The unsigned
    // char parameter matters because std::isspace is undefined for negative values.
    std::string code = View().CouponCode();
    if (std::ranges::all_of(code, [](unsigned char c) { return std::isspace(c) != 0; }))
    {
        // The service says that a code is wanted.
        if (_couponService)
            _couponService->UseCouponAsync(std::move(code));
        // Leaves before the lock and the spinner, so the player can type on at once.
        return;
    }
    UseCouponAsync(std::move(code));
}

Engine::Task<> CouponInputPopupPresenter::UseCouponAsync(std::string couponCode)
{
    // Set before the first co_await, so a second tap during the spinner's opening is already
    // ignored.
    _isProcessing = true;
    View().SetInteractable(false);
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    bool ok = false;
    // A redemption that throws counts as refused, so that the popup can be used or closed again.
    try
    {
        if (ui)
            co_await ui->OpenUiAsync<LoadingSpinnerPopupPresenter>();
        // Without a coupon service ok stays false, and the attempt ends like a refusal.
        if (_couponService)
            ok = co_await _couponService->UseCouponAsync(std::move(couponCode));
    }
    catch (const std::exception&)
    {
        ok = false;
    }
    // Reached after success, refusal and a caught exception alike, so the spinner does not outlast
    // the attempt.
    if (ui)
        ui->CloseUi<LoadingSpinnerPopupPresenter>();
    if (ok)
    {
        if (auto redeemed = Data().OnRedeemed)
            redeemed();
        // The lock is left set on this path; OnOpened clears it for the next opening.
        Close(true);
        co_return;
    }
    _isProcessing = false;
    View().SetInteractable(true);
}

} // namespace Quellmark::Ui
