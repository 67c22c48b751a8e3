/*
 * Drives the account popup: it fills the Apple and Google rows from the account service and turns
 * taps into service calls. OnOpened has to run first, because it resolves the services without
 * which RefreshRows and RunPlatformAsync do nothing. Both platform buttons lead to
 * RunPlatformAsync, which locks the popup, switches or links the account, then unlocks and
 * redraws. _isProcessing is the lock that the platform, delete and close handlers share. While
 * linking, the service can call back into ShowComparisonPopupAsync to get the player's choice
 * between two saves.
 */
#include "game/ui/lobby/account/AccountManagementPopupPresenter.h"

#include "engine/async/CompletionSource.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/lobby/account/AccountDataComparisonPopupPresenter.h"
#include "game/ui/lobby/account/AccountDeleteInputPopupPresenter.h"
#include "game/ui/lobby/account/AccountManagementPopupView.h"

#include <exception>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<AccountManagementPopupPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

void AccountManagementPopupPresenter::OnOpened()
{
    _accountService = MainInstaller::Resolve<IAccountService>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
    _isProcessing = false;
    // Counterpart of the five listener calls below: RemoveListeners unbinds the same buttons and
    // drops the callbacks that point at this presenter.
    UnbindViewOnClose(&AccountManagementPopupView::RemoveListeners);
    View().SetAppleListener({this, &AccountManagementPopupPresenter::AppleClicked});
    View().SetGoogleListener({this, &AccountManagementPopupPresenter::GoogleClicked});
    View().SetDeleteListener({this, &AccountManagementPopupPresenter::DeleteClicked});
    View().SetCloseListener({this, &AccountManagementPopupPresenter::CloseClicked});
    View().SetBackgroundListener({this, &AccountManagementPopupPresenter::CloseClicked});
    View().SetTitle(_localizationService->Get(LocalizationKeys::SettingsAccountLink));
    View().SetDeleteButtonText(_localizationService->Get(LocalizationKeys::AccountDeleteTitle));
    View().SetInteractable(true);
    // Has to precede RefreshRows, which reads each linked account just once, at the moment it
    // runs.
    _accountService->RefreshLinkedAccounts();
    RefreshRows();
}

void AccountManagementPopupPresenter::RefreshRows()
{
    auto& view = View();
    // Both services are null until OnOpened has resolved them.
    if (!_accountService || !_localizationService)
        return;
    const std::string notLinked = _localizationService->Get(LocalizationKeys::AccountNotLinked);
    // Works out one row as a tuple of linked flag, button text and account id. A linked platform
    // gets the switch text, an unlinked one the link text.
    const auto shown = [&](AccountPlatform platform, std::string_view switchKey, std::string_view linkKey) {
        const auto linked = _accountService->GetLinkedAccount(platform);
        // A non-empty e-mail wins, otherwise the platform's user id is shown. A linked account
        // with the e-mail "" and the id "u7" shows "u7"; an unlinked platform gives an empty
        // string.
        const std::string id = !linked                                          ? std::string()
                               : linked->PlatformUserEmail.value_or("").empty() ? linked->PlatformUserId
                                                                                : *linked->PlatformUserEmail;
        return std::tuple(linked.has_value(), _localizationService->Get(linked ? switchKey : linkKey), id);
    };
    const auto [appleLinked, appleText, appleId] =
        shown(AccountPlatform::Apple, LocalizationKeys::AccountAppleSwitch, LocalizationKeys::AccountAppleLink);
    view.SetAppleState(appleLinked, appleText, appleId, notLinked);
    const auto [googleLinked, googleText, googleId] =
        shown(AccountPlatform::Google, LocalizationKeys::AccountGoogleSwitch, LocalizationKeys::AccountGoogleLink);
    view.SetGoogleState(googleLinked, googleText, googleId, notLinked);
}

void AccountManagementPopupPresenter::AppleClicked()
{
    (void)RunPlatformAsync(AccountPlatform::Apple);
}

void AccountManagementPopupPresenter::GoogleClicked()
{
    (void)RunPlatformAsync(AccountPlatform::Google);
}

// Switches when the platform is already linked and links when it is not. The popup stays locked
// across the whole operation, including the time the player spends on the comparison popup.
Engine::Task<> AccountManagementPopupPresenter::RunPlatformAsync(AccountPlatform platform)
{
    if (_isProcessing || !_accountService)
        co_return;
    // No co_await stands between the test above and this line, so a second tap cannot slip in
    // before the lock is set.
    _isProcessing = true;
    View().SetInteractable(false);
    // A local copy keeps the service alive while the coroutine is suspended, even if the presenter
    // and its own pointer go away.
    auto service = _accountService;
    // _alive belongs to this presenter alone, so the weak pointer expires with it. That is how the
    // code after the co_await learns whether the members may still be touched.
    std::weak_ptr<bool> alive = _alive;
    std::exception_ptr failure;
    try
    {
        // The results are the service's to tell: it toasts every outcome itself.
        if (service->IsLinked(platform))
            (void)co_await service->SwitchAccountAsync(platform, {});
        else
            (void)co_await service->LinkAsync(
                platform,
                {this, [this](const Server::AccountPlatformLoginData& data) { return ShowComparisonPopupAsync(data); }},
                {});
    }
    catch (...)
    {
        // Kept rather than rethrown here, so that the unlocking below runs for a failure as well.
        failure = std::current_exception();
    }
    // However the operation ended, the popup is usable again.
    if (!alive.expired())
    {
        // The lock is released even when the popup has closed meanwhile; the view is touched only
        // while it is open.
        _isProcessing = false;
        if (IsOpen())
        {
            View().SetInteractable(true);
            // A finished link or switch can change the e-mail and the button texts, so the rows
            // are read again.
            RefreshRows();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Runs as a callback of LinkAsync. The platform data is taken by value because a coroutine's
// reference parameter could dangle once it suspends.
Engine::Task<AccountDataChoice>
AccountManagementPopupPresenter::ShowComparisonPopupAsync(Server::AccountPlatformLoginData platformData)
{
    auto profile = MainInstaller::Resolve<IUserProfileModel>();
    auto wallet = MainInstaller::Resolve<IWalletModel>();
    auto data = MainInstaller::Resolve<Tavrik::Services::IDataService>();
    auto time = MainInstaller::Resolve<Tavrik::Services::ITimeService>();
    auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    // Shared between this coroutine and the OnChoice callback, so the source outlives whichever of
    // the two finishes first.
    auto choice = std::make_shared<Engine::CompletionSource<AccountDataChoice>>();

    AccountDataComparisonPopupData record;
    record.GuestLevel = profile->Level().Value();
    record.GuestGold = wallet->Gold().Value();
    record.GuestGem = wallet->Gem().Value();
    // The guest's stage is the highest wave reached, set against the platform save's LastStage.
    record.GuestStage = DataServiceExtensions::GetOrLoadData<PlayerProgressData>(*data)->HighestWaveReached;
    // The guest side shows the current UTC time, written without a zone suffix.
    record.GuestLastSaveTime = time->DateTimeUtcNow().ToString("yyyy-MM-ddTHH:mm:ss");
    record.PlatformLevel = platformData.UserLevel;
    record.PlatformGold = platformData.Gold;
    record.PlatformGem = platformData.Gem;
    record.PlatformStage = platformData.LastStage;
    record.PlatformLastSaveTime = platformData.LastSavedTime;
    record.OnChoice = {this, [choice](AccountDataChoice answer) { choice->TrySetResult(answer); }};

    // Two separate waits: the first is for the popup to open, the second for the answer that
    // OnChoice delivers.
    co_await ui->OpenUiAsync<AccountDataComparisonPopupPresenter>(std::move(record));
    co_return co_await choice->Task();
}

// Ignored while a link or switch runs. Without a UI service the tap does nothing.
void AccountManagementPopupPresenter::DeleteClicked()
{
    if (_isProcessing)
        return;
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<AccountDeleteInputPopupPresenter>();
}

// Serves both the close button and the background. The view's SetInteractable leaves those two
// enabled, so this test is what keeps the popup open during an operation.
void AccountManagementPopupPresenter::CloseClicked()
{
    if (_isProcessing)
        return;
    Close(true);
}

} // namespace Quellmark::Ui
