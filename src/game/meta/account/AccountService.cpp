/*
 * Links platform accounts to the player's account, switches to another account, unlinks and
 * withdraws. A link is first kept as a pending record with an id, then sent, and dropped once the
 * server's answer settles it, so a lost answer can be followed up with the same id. Switching and
 * withdrawing stop the save sync around the server call and resume it when the old account stays.
 * The list of linked accounts is cached here and mirrored into the server service. Methods are
 * coroutines, so state read before a co_await may have changed after it.
 */
#include "game/meta/account/AccountService.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/SettingsRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/PendingOperation.h"
#include "game/server/ServerSession.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>
#include <cctype>

namespace Quellmark {

namespace Endpoints = Server::ServerEndpoints;

namespace {

// Compares platform types without regard to case, so "Google" matches "google". The cast to
// unsigned char is needed because std::tolower is undefined for negative char values.
bool SameType(std::string_view a, std::string_view b)
{
    // The size test has to come first: this form of std::equal reads as many characters of b as a
    // has, and would run past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The server's codes of a link that made none: the platform cannot be linked, or the account has another
// link of it; and a link sent again by its id alone that was never made.
constexpr std::int32_t LinkRefusedCode = 403;
constexpr std::int32_t LinkNotMadeCode = 404;

// Used for log lines. Every value other than Google reads as Apple.
std::string_view NameOf(AccountPlatform platform)
{
    return platform == AccountPlatform::Google ? "Google" : "Apple";
}

// Reports a shared flag once the popup's answer is known.
struct Answer
{
    // Kept apart from Confirmed, so that a cancelled popup (true, false) differs from one still
    // open (false, false).
    bool Known = false;
    bool Confirmed = false;
};

} // namespace

// Server and Auth are required. The other dependencies may be missing, and the methods check for
// them or do without. The checks read _d because the parameter has already been moved from.
AccountService::AccountService(Dependencies dependencies)
    : _d(std::move(dependencies))
{
    if (!_d.Server)
        throw Engine::ArgumentNullError("serverService");
    if (!_d.Auth)
        throw Engine::ArgumentNullError("platformAuthProvider");
}

std::string AccountService::Text(std::string_view key) const
{
    // Without localization the key itself is shown.
    return _d.Localization ? _d.Localization->Get(key) : std::string(key);
}

void AccountService::Toast(std::string_view key, float seconds) const
{
    if (_d.Toasts)
        _d.Toasts->Show(Text(key), seconds);
}

// The Apple key comes first here, the reverse of the Google-first choices elsewhere in this class;
// swapped arguments would still compile.
std::string AccountService::GetByPlatform(AccountPlatform platform, std::string_view appleKey,
                                          std::string_view googleKey) const
{
    return Text(platform == AccountPlatform::Google ? googleKey : appleKey);
}

// Searches the cache and asks the server nothing. Inactive entries are passed over, and the first
// active match is returned as a copy, which stays valid when the cache is replaced.
std::optional<Server::AccountLinkData> AccountService::GetLinkedAccount(AccountPlatform platform) const
{
    const auto type = AccountPlatformTypes::ToPlatformType(platform);
    for (const auto& entry : _linkedAccounts)
        if (entry.Active && SameType(entry.PlatformType, type))
            return entry;
    return std::nullopt;
}

bool AccountService::IsLinked(AccountPlatform platform) const
{
    return GetLinkedAccount(platform).has_value();
}

void AccountService::RefreshLinkedAccounts()
{
    UpdateCache(_d.Server->LastLinkAccountData());
}

// No list and an empty list differ: nullopt leaves the cache as it is, while an empty list clears
// it.
void AccountService::UpdateCache(const std::optional<std::vector<Server::AccountLinkData>>& list)
{
    if (!list)
        return;
    _linkedAccounts = *list;
    _d.Server->SetLastLinkAccountData(_linkedAccounts);
}

void AccountService::RemoveFromCache(AccountPlatform platform)
{
    const auto type = AccountPlatformTypes::ToPlatformType(platform);
    // Drops every entry of the type, active or not.
    std::erase_if(_linkedAccounts, [type](const Server::AccountLinkData& e) { return SameType(e.PlatformType, type); });
    _d.Server->SetLastLinkAccountData(_linkedAccounts);
}

// Picks the first active entry that has an id. With entries (inactive, "7"), (active, ""),
// (active, "9") the result is "9"; with no such entry, or no list, it is the id the server service
// holds now.
std::string AccountService::ResolveGamerId(const std::optional<std::vector<Server::AccountLinkData>>& list) const
{
    if (list)
        for (const auto& entry : *list)
            if (entry.Active && !entry.GamerId.empty())
                return entry.GamerId;
    return _d.Server->GamerId();
}

Engine::Task<PlatformCredential> AccountService::GetCredentialAsync(AccountPlatform platform,
                                                                    Engine::CancellationToken ct)
{
    if (platform == AccountPlatform::Google)
        co_return co_await _d.Auth->GetGoogleCredentialAsync(std::move(ct));
    co_return co_await _d.Auth->GetAppleCredentialAsync(std::move(ct));
}

// Shows a message popup and waits for its button. With no UI the answer is false, so a caller that
// needs consent goes no further. An empty cancelText gives a popup with a confirm button alone.
// The views are turned into strings before the first co_await, so the text need not outlive it.
Engine::Task<bool> AccountService::ConfirmAsync(std::string_view title, std::string_view message,
                                                std::string_view confirmText, std::string_view cancelText, bool danger)
{
    if (!_d.Ui)
        co_return false;
    // Shared with both callbacks, so whichever runs writes to memory that still exists.
    auto answer = std::make_shared<Answer>();
    Engine::LifetimeToken life;
    CommonMessagePopupData data;
    data.Title = Text(title);
    data.Message = Text(message);
    data.ConfirmText = Text(confirmText);
    data.ShowCancel = !cancelText.empty();
    data.Danger = danger;
    if (data.ShowCancel)
        data.CancelText = Text(cancelText);
    data.OnConfirm = {life, [answer] { *answer = {true, true}; }};
    data.OnCancel = {life, [answer] { *answer = {true, false}; }};
    co_await _d.Ui->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
    // Opening the popup does not bring the answer; this wait does. It takes no cancellation token,
    // so it ends when a callback sets Known.
    co_await Engine::WaitUntil([answer] { return answer->Known; });
    co_return answer->Confirmed;
}

// Signs in on the platform, asks the server whether that platform login already has data, lets the
// caller settle a conflict, then links. Choosing the platform's data turns the link into an
// account switch with the same credential, so the player does not sign in twice.
Engine::Task<bool> AccountService::LinkAsync(AccountPlatform platform, DataConflict onDataConflict,
                                             Engine::CancellationToken ct)
{
    try
    {
        Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleSigning
                                                  : LocalizationKeys::AccountAppleSigning);
        const auto credential = co_await GetCredentialAsync(platform, ct);
        if (!credential.IsSuccess())
        {
            Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleLoginFailed
                                                      : LocalizationKeys::AccountAppleLoginFailed);
            co_return false;
        }
        Server::AccountSearchPlatformLoginDataRequest search;
        search.PlatformType = std::string(AccountPlatformTypes::ToPlatformType(platform));
        search.PlatformData = credential.PlatformData;
        const auto found = co_await _d.Server->PostAsync<Server::AccountPlatformLoginData>(
            Endpoints::SearchPlatformLoginData, search, ct);
        // Without the search's answer a save there is not ruled out, and the link would replace it unasked.
        if (!found.IsSuccess())
        {
            Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleLinkFailed
                                                      : LocalizationKeys::AccountAppleLinkFailed);
            co_return false;
        }
        if (found.Data && found.Data->HasData)
        {
            // With nobody to ask about the conflict, nothing is linked and no toast is shown.
            if (!onDataConflict)
                co_return false;
            const auto choice = co_await onDataConflict(*found.Data);
            if (choice == AccountDataChoice::Cancel)
                co_return false;
            // After Cancel and UsePlatform are dealt with, the remaining choice falls through to
            // the link below, the same path as a login without data.
            if (choice == AccountDataChoice::UsePlatform)
                co_return co_await SwitchWithCredentialAsync(platform, credential.PlatformData, ct);
        }
        co_return co_await RequestLinkAsync(platform, credential.PlatformData, credential.Email, ct);
    }
    catch (const Engine::CancelledError&)
    {
        // Cancellation goes on to the caller and raises no error toast.
        throw;
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{} 연동 중 예외 발생. platform={} ex={}", LogTag, NameOf(platform), failure.what());
        Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleLinkError
                                                  : LocalizationKeys::AccountAppleLinkError);
        co_return false;
    }
}

// Makes sure there is exactly one pending link, the one asked for, and sends it. An older pending
// link is settled first, because the record has room for one.
Engine::Task<bool> AccountService::RequestLinkAsync(AccountPlatform platform, std::string platformData,
                                                    std::string email, Engine::CancellationToken ct)
{
    const std::string type(AccountPlatformTypes::ToPlatformType(platform));
    // Shared with FinishPendingLinkAsync. Each co_await lets other code run, so without the flag
    // two sends of the same pending link could overlap.
    if (_linking)
    {
        ToastLinkFailed(platform);
        co_return false;
    }
    _linking = true;
    struct Linking
    {
        bool& Flag;
        // Clears the flag on every way out, exceptions included; a flag left set would refuse all
        // later links.
        ~Linking() { Flag = false; }
    } const linking{_linking};

    // A link whose answer was lost goes again first; the same link asked for again, with the secret this
    // run sent it with, is that link.
    if (const PendingAccountLink* kept = PendingLink();
        kept && !(kept->PlatformType == type && _linkSecret && _linkSecret->OpId == kept->OpId &&
                  _linkSecret->Request.PlatformData == platformData))
    {
        co_await SendPendingLinkAsync(false, ct);
        // Still kept means its outcome is unknown. A new link would overwrite its id, and with it
        // the means to ask about it again.
        if (PendingLink())
        {
            ToastLinkFailed(platform);
            co_return false;
        }
    }
    // Skipped when the same link is already pending, which is then sent again under its old id
    // instead of a new one.
    if (!PendingLink())
    {
        Server::AccountLinkOtherPlatformAccountRequest request;
        request.PlatformType = type;
        request.PlatformData = std::move(platformData);
        if (!email.empty())
            request.PlatformUserEmail = std::move(email);
        request.OpId = Server::PendingOperation::NewId();
        // The record gets the type and the id before anything is sent. The platform credential is
        // not part of it and stays in memory, in _linkSecret.
        KeepPendingLink(PendingAccountLink{.PlatformType = type, .OpId = *request.OpId});
        // Braced initialisers run in the order written, so the id is copied before the request is
        // moved from.
        _linkSecret = LinkSecret{.OpId = *request.OpId, .Request = std::move(request)};
    }
    co_return co_await SendPendingLinkAsync(true, std::move(ct));
}

void AccountService::ToastLinkFailed(AccountPlatform platform) const
{
    Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleLinkFailed
                                              : LocalizationKeys::AccountAppleLinkFailed);
}

// Follows up a link left over from earlier, without toasts or a reward popup. Does nothing when no
// link is kept or one is being sent.
Engine::Task<> AccountService::FinishPendingLinkAsync(Engine::CancellationToken ct)
{
    if (!PendingLink() || _linking)
        co_return;
    _linking = true;
    struct Linking
    {
        bool& Flag;
        ~Linking() { Flag = false; }
    } const linking{_linking};
    co_await SendPendingLinkAsync(false, std::move(ct));
}

// The kept link goes out once it is on the server, under its id. The secret goes with it only in the run
// that made it; a later start sends the id alone, which the server answers as the link it made, or as no
// link at all.
Engine::Task<bool> AccountService::SendPendingLinkAsync(bool shown, Engine::CancellationToken ct)
{
    // Callers must have checked that a link is pending. It is copied, since the record may change
    // during the awaits below.
    const PendingAccountLink link = *PendingLink();
    const AccountPlatform platform =
        SameType(link.PlatformType, AccountPlatformTypes::Google) ? AccountPlatform::Google : AccountPlatform::Apple;
    if (!co_await Server::PendingOperation::StoreFirstAsync(_d.Sync.get(),
                                                            Tavrik::Services::TypeKey::Of<UserProfileData>(), ct))
    {
        if (shown)
            ToastLinkFailed(platform);
        co_return false;
    }
    Server::AccountLinkOtherPlatformAccountRequest request;
    // The ids are compared so that a secret is sent only with the link it was made for.
    if (_linkSecret && _linkSecret->OpId == link.OpId)
        request = _linkSecret->Request;
    else
        request = Server::AccountLinkOtherPlatformAccountRequest{.PlatformType = link.PlatformType,
                                                                 .PlatformData = {},
                                                                 .PlatformUserEmail = std::nullopt,
                                                                 .OpId = link.OpId};
    const auto answer =
        co_await _d.Server->PostAsync<Server::AccountLinkResponse>(Endpoints::LinkOtherPlatformAccount, request, ct);
    // Read again, because the record may have been cleared or replaced while the request was out.
    const PendingAccountLink* kept = PendingLink();
    const bool stillKept = kept && kept->OpId == link.OpId;
    // A success without data counts as a failure here: there is neither a list nor a reward to
    // take from it.
    if (!answer.IsSuccess() || !answer.Data)
    {
        // The server's refusals of the link made none; any other failure, an answer without data among them,
        // may follow a link that was made, and keeps it.
        if (stillKept && Server::PendingOperation::IsNotTaken(answer, {LinkRefusedCode, LinkNotMadeCode}))
        {
            KeepPendingLink(std::nullopt);
            _linkSecret.reset();
        }
        if (shown)
            ToastLinkFailed(platform);
        co_return false;
    }
    const auto& data = *answer.Data;
    // An empty token leaves the session as it is.
    if (!data.AccessToken.empty() && _d.Session)
        _d.Session->SetSession(data.AccessToken, ResolveGamerId(data.LinkAccountData));
    // The cache is updated before the message goes out, so a listener that calls IsLinked sees the
    // new list.
    UpdateCache(data.LinkAccountData);
    if (_d.Broker)
        _d.Broker->Publish(AccountLinkStateChangedMessage{});
    // The pending link this answer belongs to is already gone, so the rewards are not granted
    // again. The link itself stands, hence true.
    if (!stillKept)
        co_return true;
    _linkSecret.reset();
    if (shown)
        Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleLinkSuccess
                                                  : LocalizationKeys::AccountAppleLinkSuccess);
    co_await GrantLinkRewardsAsync(data, shown);
    co_return true;
}

// What the link gave lands with the drop of the kept link, in one write.
Engine::Task<> AccountService::GrantLinkRewardsAsync(Server::AccountLinkResponse answer, bool shown)
{
    // The answer is taken by value, so the pointer to its items stays good across the awaits
    // below.
    auto rewards = ShopRewardHelper::BuildServerRewards(answer.ChangedItems ? &*answer.ChangedItems : nullptr);
    {
        // The inner block ends the batch before the popup opens. The grants and the dropped link
        // are then not held back until the player closes it.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_d.PersistGate);
        if (_d.RewardGranter)
        {
            _d.RewardGranter->GrantAll(rewards.CurrencyTotals);
            ShopRewardHelper::GrantRandomBoxRewards(_d.RewardGranter.get(), rewards.BoxItems, rewards.PopupItems);
        }
        // Dropped even when there is no granter, or the link would be sent again.
        KeepPendingLink(std::nullopt);
    }
    if (!shown || rewards.PopupItems.empty() || !_d.Ui)
        co_return;
    co_await ShopRewardHelper::ShowRewardListPopupAsync(_d.Ui, std::move(rewards.PopupItems));
    co_await ShopRewardHelper::WaitUntilClosed(_d.Ui->GetUi<RewardPopupPresenter>());
}

// Points into the record, or into _unsavedLink when there is no data service. KeepPendingLink may
// change what it points at, so ask again after a co_await or a change instead of holding on to it.
const PendingAccountLink* AccountService::PendingLink() const
{
    if (!_d.Data)
        return _unsavedLink ? &*_unsavedLink : nullptr;
    const auto& kept = DataServiceExtensions::GetOrLoadData<UserProfileData>(*_d.Data)->PendingLink;
    return kept ? &*kept : nullptr;
}

// Passing nullopt drops the link. Without a data service the link is held in memory and lasts for
// this run.
void AccountService::KeepPendingLink(std::optional<PendingAccountLink> link)
{
    if (!_d.Data)
    {
        _unsavedLink = std::move(link);
        return;
    }
    auto record = DataServiceExtensions::GetOrLoadData<UserProfileData>(*_d.Data);
    // Nothing to drop, so no save is spent on it.
    if (!link && !record->PendingLink)
        return;
    record->PendingLink = std::move(link);
    _d.Data->SaveData<UserProfileData>();
}

// Signs in again for a fresh credential, then takes the same path as a link whose conflict was
// settled in favour of the platform's data.
Engine::Task<bool> AccountService::SwitchAccountAsync(AccountPlatform platform, Engine::CancellationToken ct)
{
    try
    {
        Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleVerifying
                                                  : LocalizationKeys::AccountAppleVerifying);
        const auto credential = co_await GetCredentialAsync(platform, ct);
        if (!credential.IsSuccess())
        {
            Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleVerifyFailed
                                                      : LocalizationKeys::AccountAppleVerifyFailed);
            co_return false;
        }
        co_return co_await SwitchWithCredentialAsync(platform, credential.PlatformData, ct);
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{} 계정 전환 중 예외 발생. platform={} ex={}", LogTag, NameOf(platform), failure.what());
        Toast(LocalizationKeys::AccountSwitchError);
        co_return false;
    }
}

// Runs in a fixed order: consent, push of the old account's changes, sync stopped, login, restart.
// Until the login takes a new session, each failure leads back to the old account with its sync
// running. Afterwards there is no way back, and the method ends in a restart.
Engine::Task<bool> AccountService::SwitchWithCredentialAsync(AccountPlatform platform, std::string platformData,
                                                             Engine::CancellationToken ct)
{
    if (!co_await ConfirmAsync(LocalizationKeys::AccountSwitchTitle, LocalizationKeys::AccountSwitchConfirm,
                               LocalizationKeys::CommonConfirm, LocalizationKeys::CommonCancel))
        co_return false;
    Toast(LocalizationKeys::AccountSwitching);
    // The login below takes the new session: what is pending goes to the old account first. A switch that
    // cannot push it goes no further, since the restart would drop the old account's unsaved progress.
    if (_d.Sync)
    {
        if (!co_await _d.Sync->FlushBeforeQuitAsync(SwitchFlushSeconds))
        {
            Toast(LocalizationKeys::AccountSwitchFailed);
            co_return false;
        }
        // Stopped after the push has succeeded, since a stopped sync could not be relied on to
        // send it.
        _d.Sync->Stop();
    }
    // Remembered so that a login that throws can be judged by its effect: an unchanged id means
    // the old session still holds.
    const std::string oldAccount = _d.Server->GamerId();
    Server::LoginResponse login;
    bool loginFailed = false;
    try
    {
        login = co_await _d.Server->CreateAccountOrLoginAsync(
            std::string(AccountPlatformTypes::ToPlatformType(platform)), std::move(platformData), ct);
    }
    catch (...)
    {
        // A login that failed after it took the new session (one that the device could not write down)
        // has switched all the same.
        if (_d.Server->GamerId() == oldAccount)
        {
            // The old account goes on, so its saves must flow again before the exception reaches
            // the caller, which shows the error toast.
            ResumeSync();
            throw;
        }
        Engine::Log::Warning("{} 계정 전환 로그인이 새 세션을 받은 뒤 실패: {}", LogTag,
                             Engine::DescribeCurrentFailure());
        loginFailed = true;
    }
    if (loginFailed)
    {
        // Restarts without asking, and reports true because the account did change.
        RestartUnderTheNewAccount();
        co_return true;
    }
    // Only a login that did not take the new session may push again: after one that did, the records
    // in memory are still the old account's.
    if (!login.IsSuccess())
    {
        ResumeSync();
        Toast(LocalizationKeys::AccountSwitchFailed);
        co_return false;
    }
    // The switch is made: its toast would stand over the restart question, which a quick login brings at once.
    if (_d.Toasts)
        _d.Toasts->Hide();
    if (login.Data)
        UpdateCache(login.Data->LinkAccountData);
    ForgetKeptLanguage();
    // From here the session is the new account's and the records in memory the old one's, which the
    // sync no longer saves: the game must start again under the new account. A notice that cannot be
    // shown does not keep it from doing so, and a restart that fails quits the game, so that the player
    // never plays on with nothing saved.
    try
    {
        // With no cancel text the popup offers confirm alone, and the result is not used: the
        // restart follows either way. Without a UI it comes at once.
        co_await ConfirmAsync(LocalizationKeys::AccountSwitchTitle, LocalizationKeys::AccountSwitchRestart,
                              LocalizationKeys::CommonConfirm, "");
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{} 계정 전환 안내를 열지 못해 바로 다시 시작. ex={}", LogTag, failure.what());
    }
    RestartUnderTheNewAccount();
    co_return true;
}

// Quitting is the fallback, reached when no restart function was given or calling it threw. The
// return after the call keeps a started restart from being followed by a quit.
void AccountService::RestartUnderTheNewAccount()
{
    try
    {
        if (_d.RestartToTitleAsync)
        {
            (void)_d.RestartToTitleAsync();
            return;
        }
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Error("{} 계정 전환 후 다시 시작하지 못해 게임을 끝냄. ex={}", LogTag, failure.what());
    }
    if (_d.QuitApp)
        _d.QuitApp();
}

// Works on DeviceData, not on Data, and saves before the restart notice opens, so the old choice
// is not waiting when the game starts again.
void AccountService::ForgetKeptLanguage()
{
    if (!_d.DeviceData)
        return;
    DataServiceExtensions::GetOrLoadData<GameSettingsData>(*_d.DeviceData)->SettledLanguage = -1;
    _d.DeviceData->SaveData<GameSettingsData>();
}

// The counterpart of each Sync->Stop() here, called on the paths where the old account stays in
// use.
void AccountService::ResumeSync()
{
    if (_d.Sync)
        _d.Sync->Resume();
}

// Relies on the cached list: a link missing from it is reported as not linked and no request is
// sent. Nothing is caught here, so exceptions reach the caller.
Engine::Task<bool> AccountService::UnlinkAsync(AccountPlatform platform, Engine::CancellationToken ct)
{
    const auto linked = GetLinkedAccount(platform);
    if (!linked)
    {
        Toast(LocalizationKeys::AccountNotLinked);
        co_return false;
    }
    Server::AccountUnlinkOtherPlatformAccountRequest request;
    request.PlatformType = std::string(AccountPlatformTypes::ToPlatformType(platform));
    // This request carries the platform user id from the cached entry, where linking sends a
    // credential; no new sign-in is needed.
    request.PlatformData = linked->PlatformUserId;
    const auto answer =
        co_await _d.Server->PostAsync<Server::AccountLinkResponse>(Endpoints::UnlinkOtherPlatformAccount, request, ct);
    if (!answer.IsSuccess())
    {
        Toast(LocalizationKeys::AccountUnlinkFailed);
        co_return false;
    }
    // The server's list is preferred. A success without one still means the link is gone, so the
    // entry is removed locally.
    if (answer.Data && answer.Data->LinkAccountData)
        UpdateCache(answer.Data->LinkAccountData);
    else
        RemoveFromCache(platform);
    if (_d.Broker)
        _d.Broker->Publish(AccountLinkStateChangedMessage{});
    Toast(LocalizationKeys::AccountUnlinkSuccess);
    co_return true;
}

// Deletes the account after a confirmation marked as dangerous, then quits the game. The sync
// stays stopped once the server has agreed, and is resumed on every failure before that.
Engine::Task<bool> AccountService::WithdrawAsync(Engine::CancellationToken ct)
{
    try
    {
        if (!co_await ConfirmAsync(LocalizationKeys::AccountDeleteTitle, LocalizationKeys::AccountDeleteFinalConfirm,
                                   LocalizationKeys::AccountDeleteAction, LocalizationKeys::CommonCancel, true))
            co_return false;
        Toast(LocalizationKeys::AccountDeleting);
        // Nothing more is pushed into an account that is going away.
        if (_d.Sync)
            _d.Sync->Stop();
        Server::ServerResponse<Server::NoBody> answer;
        try
        {
            answer = co_await _d.Server->PostAsync<Server::NoBody>(Endpoints::WithdrawAccount, {}, ct);
        }
        catch (...)
        {
            // Resumed here because the outer handlers do not know whether the sync had been
            // stopped. They take over the toast and the log.
            ResumeSync();
            throw;
        }
        if (!answer.IsSuccess())
        {
            ResumeSync();
            Toast(LocalizationKeys::AccountDeleteServerError);
            co_return false;
        }
        // Runs after the server's consent, so a refused withdrawal leaves the player signed in
        // with the links intact.
        _d.Server->Logout();
        _linkedAccounts.clear();
        Toast(LocalizationKeys::AccountDeletedQuit, 2.0f);
        // Gives the player time to read the toast. Dividing by 1000.0 rather than 1000 keeps
        // fractions of a second: 1500 would become 1.5, not 1.
        co_await Engine::RealDelay(WithdrawQuitDelayMs / 1000.0);
        if (_d.QuitApp)
            _d.QuitApp();
        co_return true;
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{} 회원탈퇴 중 예외 발생. ex={}", LogTag, failure.what());
        Toast(LocalizationKeys::AccountDeleteServerError);
        co_return false;
    }
}

} // namespace Quellmark
