/*
 * Guards account deletion behind a typed keyword, then closes the popup and starts the withdrawal.
 * OnOpened resets the state and wires the view; InputChanged switches the confirm button as the
 * text changes, and ConfirmClicked checks the text again. From then on _isProcessing blocks
 * confirm and cancel alike, until the next opening clears it.
 */
#include "game/ui/lobby/account/AccountDeleteInputPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/meta/account/IAccountService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/lobby/account/AccountDeleteInputPopupView.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<AccountDeleteInputPopupPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

void AccountDeleteInputPopupPresenter::OnOpened()
{
    _accountService = MainInstaller::Resolve<IAccountService>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
    _isProcessing = false;
    auto& view = View();
    UnbindViewOnClose(&AccountDeleteInputPopupView::RemoveListeners);
    view.SetInputChangedListener({this, &AccountDeleteInputPopupPresenter::InputChanged});
    view.SetConfirmListener({this, &AccountDeleteInputPopupPresenter::ConfirmClicked});
    view.SetCancelListener({this, &AccountDeleteInputPopupPresenter::CancelClicked});
    // Close and the dim act as cancel, so the check for a running withdrawal covers all three.
    view.SetCloseListener({this, &AccountDeleteInputPopupPresenter::CancelClicked});
    view.SetBackgroundListener({this, &AccountDeleteInputPopupPresenter::CancelClicked});
    view.SetTitle(_localizationService->Get(LocalizationKeys::AccountDeleteTitle));
    view.SetWarningMessage(_localizationService->Get(LocalizationKeys::AccountDeleteWarning));
    // The keyword is typed as it stands in every language.
    view.SetPlaceholder(std::string(DeleteKeyword));
    view.SetConfirmText(_localizationService->Get(LocalizationKeys::CommonConfirm));
    view.SetCancelText(_localizationService->Get(LocalizationKeys::CommonCancel));
    // Show empties the field without a notice, so InputChanged does not run and confirm has to be
    // switched off here.
    view.SetConfirmInteractable(false);
    view.SetInteractable(true);
    view.Show();
}

void AccountDeleteInputPopupPresenter::InputChanged(std::string text)
{
    // The match is exact: "delete" or "DELETE " with a trailing space leaves confirm off. While
    // processing, even the right text cannot switch it on again.
    View().SetConfirmInteractable(!_isProcessing && text == DeleteKeyword);
}

void AccountDeleteInputPopupPresenter::ConfirmClicked()
{
    auto& view = View();
    if (_isProcessing || view.InputText() != DeleteKeyword)
        return;
    (void)WithdrawAsync();
}

Engine::Task<> AccountDeleteInputPopupPresenter::WithdrawAsync()
{
    _isProcessing = true;
    View().SetConfirmInteractable(false);
    // This leaves the close button clickable, but CancelClicked ignores it while _isProcessing is
    // set.
    View().SetInteractable(false);
    // The local copy keeps the service alive across both waits, whatever happens to the member
    // meanwhile.
    auto service = _accountService;
    // Kept loaded: the service's own question and notice follow on top.
    Close(false);
    // The service starts only after the closing transition, so its own popups do not overlap with
    // this one.
    co_await CloseTransitionTask();
    if (service)
        (void)co_await service->WithdrawAsync({});
}

void AccountDeleteInputPopupPresenter::CancelClicked()
{
    if (_isProcessing)
        return;
    Close(true);
}

} // namespace Quellmark::Ui
