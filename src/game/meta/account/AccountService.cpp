#include "game/meta/account/AccountService.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/SettingsRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/ServerCurrencyApplier.h"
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

bool SameType(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view NameOf(AccountPlatform platform)
{
    return platform == AccountPlatform::Google ? "Google" : "Apple";
}

// Reports a shared flag once the popup's answer is known.
struct Answer
{
    bool Known = false;
    bool Confirmed = false;
};

} // namespace

AccountService::AccountService(Dependencies dependencies)
    : _d(std::move(dependencies))
{
    if (!_d.Server)
        throw Engine::ArgumentNullError("serverService");
    if (!_d.Auth)
        throw Engine::ArgumentNullError("platformAuthProvider");
    if (_d.Sync)
        _d.Sync->AddWalletHold(*this, _lifetime);
}

std::string AccountService::Text(std::string_view key) const
{
    return _d.Localization ? _d.Localization->Get(key) : std::string(key);
}

void AccountService::Toast(std::string_view key, float seconds) const
{
    if (_d.Toasts)
        _d.Toasts->Show(Text(key), seconds);
}

std::string AccountService::GetByPlatform(AccountPlatform platform, std::string_view appleKey,
                                          std::string_view googleKey) const
{
    return Text(platform == AccountPlatform::Google ? googleKey : appleKey);
}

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
    std::erase_if(_linkedAccounts, [type](const Server::AccountLinkData& e) { return SameType(e.PlatformType, type); });
    _d.Server->SetLastLinkAccountData(_linkedAccounts);
}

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

Engine::Task<bool> AccountService::ConfirmAsync(std::string_view title, std::string_view message,
                                                std::string_view confirmText, std::string_view cancelText, bool danger)
{
    if (!_d.Ui)
        co_return false;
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
    co_await Engine::WaitUntil([answer] { return answer->Known; });
    co_return answer->Confirmed;
}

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
            if (!onDataConflict)
                co_return false;
            const auto choice = co_await onDataConflict(*found.Data);
            if (choice == AccountDataChoice::Cancel)
                co_return false;
            if (choice == AccountDataChoice::UsePlatform)
                co_return co_await SwitchWithCredentialAsync(platform, credential.PlatformData, ct);
        }
        co_return co_await RequestLinkAsync(platform, credential.PlatformData, credential.Email, ct);
    }
    catch (const Engine::CancelledError&)
    {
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

Engine::Task<bool> AccountService::RequestLinkAsync(AccountPlatform platform, std::string platformData,
                                                    std::string email, Engine::CancellationToken ct)
{
    Server::AccountLinkOtherPlatformAccountRequest request;
    request.PlatformType = std::string(AccountPlatformTypes::ToPlatformType(platform));
    request.PlatformData = std::move(platformData);
    if (!email.empty())
        request.PlatformUserEmail = std::move(email);
    if (_linking)
    {
        ToastLinkFailed(platform);
        co_return false;
    }
    // A link whose answer was lost goes again first; the same link asked for again is that link.
    if (_heldLink && (_heldLink->Request.PlatformType != request.PlatformType ||
                      _heldLink->Request.PlatformData != request.PlatformData))
    {
        co_await SendLinkAsync(false, ct);
        if (_heldLink)
        {
            ToastLinkFailed(platform);
            co_return false;
        }
    }
    if (!_heldLink)
    {
        // The answer's balances replace the wallet's, so the wallet must be on the server first.
        if (_d.Sync && !co_await Server::ServerCurrencyApplier::StoreWalletFirstAsync(*_d.Sync, ct))
        {
            ToastLinkFailed(platform);
            co_return false;
        }
        _heldLink = HeldLink{.Platform = platform, .Request = std::move(request), .From = std::nullopt};
        if (_d.Sync && _d.Wallet)
            _heldLink->From = Server::ServerCurrencyApplier::BalancesOf(*_d.Wallet);
    }
    co_return co_await SendLinkAsync(true, std::move(ct));
}

void AccountService::ToastLinkFailed(AccountPlatform platform) const
{
    Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleLinkFailed
                                              : LocalizationKeys::AccountAppleLinkFailed);
}

Engine::Task<> AccountService::SettleAsync()
{
    if (_heldLink && !_linking)
        co_await SendLinkAsync(false, {});
}

Engine::Task<bool> AccountService::SendLinkAsync(bool shown, Engine::CancellationToken ct)
{
    _linking = true;
    struct Linking
    {
        bool& Flag;
        ~Linking() { Flag = false; }
    } const linking{_linking};
    const AccountPlatform platform = _heldLink->Platform;
    const auto answer = co_await _d.Server->PostAsync<Server::AccountLinkResponse>(Endpoints::LinkOtherPlatformAccount,
                                                                                   _heldLink->Request, std::move(ct));
    if (!answer.IsSuccess() || !answer.Data)
    {
        // A refusal linked nothing, nor did an answer without data; after a lost answer the link holds the
        // wallet still.
        if (answer.ErrorKind == Server::ServerErrorKind::Server || answer.ErrorKind == Server::ServerErrorKind::None)
            _heldLink.reset();
        if (shown)
            ToastLinkFailed(platform);
        co_return false;
    }
    const std::optional<Server::ServerCurrencyApplier::Balances> heldFrom = _heldLink->From;
    _heldLink.reset();
    const auto& data = *answer.Data;
    if (!data.AccessToken.empty() && _d.Session)
        _d.Session->SetSession(data.AccessToken, ResolveGamerId(data.LinkAccountData));
    UpdateCache(data.LinkAccountData);
    if (_d.Broker)
        _d.Broker->Publish(AccountLinkStateChangedMessage{});
    Toast(platform == AccountPlatform::Google ? LocalizationKeys::AccountGoogleLinkSuccess
                                              : LocalizationKeys::AccountAppleLinkSuccess);
    co_await GrantLinkRewardsAsync(data, heldFrom);
    co_return true;
}

Engine::Task<> AccountService::GrantLinkRewardsAsync(Server::AccountLinkResponse answer,
                                                     std::optional<Server::ServerCurrencyApplier::Balances> heldFrom)
{
    auto rewards = ShopRewardHelper::BuildServerRewards(answer.ChangedItems ? &*answer.ChangedItems : nullptr);
    if (_d.Wallet && _d.RewardGranter)
        Server::ServerCurrencyApplier::Apply(&answer.UpdatedUserCurrencyData, &rewards.CurrencyTotals, *_d.Wallet,
                                             *_d.RewardGranter, heldFrom ? &*heldFrom : nullptr);
    ShopRewardHelper::GrantRandomBoxRewards(_d.RewardGranter.get(), rewards.BoxItems, rewards.PopupItems);
    if (rewards.PopupItems.empty() || !_d.Ui)
        co_return;
    co_await ShopRewardHelper::ShowRewardListPopupAsync(_d.Ui, std::move(rewards.PopupItems));
    co_await ShopRewardHelper::WaitUntilClosed(_d.Ui->GetUi<RewardPopupPresenter>());
}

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

Engine::Task<bool> AccountService::SwitchWithCredentialAsync(AccountPlatform platform, std::string platformData,
                                                             Engine::CancellationToken ct)
{
    if (!co_await ConfirmAsync(LocalizationKeys::AccountSwitchTitle, LocalizationKeys::AccountSwitchConfirm,
                               LocalizationKeys::CommonConfirm, LocalizationKeys::CommonCancel))
        co_return false;
    Toast(LocalizationKeys::AccountSwitching);
    // The login below takes the new session: what is pending goes to the old account first.
    if (_d.Sync)
    {
        co_await _d.Sync->FlushBeforeQuitAsync(SwitchFlushSeconds);
        _d.Sync->Stop();
    }
    Server::LoginResponse login;
    try
    {
        login = co_await _d.Server->CreateAccountOrLoginAsync(
            std::string(AccountPlatformTypes::ToPlatformType(platform)), std::move(platformData), ct);
    }
    catch (...)
    {
        ResumeSync();
        throw;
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
    co_await ConfirmAsync(LocalizationKeys::AccountSwitchTitle, LocalizationKeys::AccountSwitchRestart,
                          LocalizationKeys::CommonConfirm, "");
    if (_d.RestartToTitleAsync)
        (void)_d.RestartToTitleAsync();
    co_return true;
}

void AccountService::ForgetKeptLanguage()
{
    if (!_d.DeviceData)
        return;
    DataServiceExtensions::GetOrLoadData<GameSettingsData>(*_d.DeviceData)->SettledLanguage = -1;
    _d.DeviceData->SaveData<GameSettingsData>();
}

void AccountService::ResumeSync()
{
    if (_d.Sync)
        _d.Sync->Resume();
}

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
    request.PlatformData = linked->PlatformUserId;
    const auto answer =
        co_await _d.Server->PostAsync<Server::AccountLinkResponse>(Endpoints::UnlinkOtherPlatformAccount, request, ct);
    if (!answer.IsSuccess())
    {
        Toast(LocalizationKeys::AccountUnlinkFailed);
        co_return false;
    }
    if (answer.Data && answer.Data->LinkAccountData)
        UpdateCache(answer.Data->LinkAccountData);
    else
        RemoveFromCache(platform);
    if (_d.Broker)
        _d.Broker->Publish(AccountLinkStateChangedMessage{});
    Toast(LocalizationKeys::AccountUnlinkSuccess);
    co_return true;
}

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
            ResumeSync();
            throw;
        }
        if (!answer.IsSuccess())
        {
            ResumeSync();
            Toast(LocalizationKeys::AccountDeleteServerError);
            co_return false;
        }
        _d.Server->Logout();
        _linkedAccounts.clear();
        Toast(LocalizationKeys::AccountDeletedQuit, 2.0f);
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
