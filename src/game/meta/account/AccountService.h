#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/records/AccountRecords.h"
#include "game/meta/account/IAccountService.h"
#include "game/platform/auth/IPlatformAuthProvider.h"
#include "game/server/wire/AccountRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {

class IDataPersistGate;

namespace Server {
class IServerSession;
} // namespace Server

// The account flows over the game server's account calls: link, switch, unlink and withdraw, each
// with its toasts and questions. A switch restarts the game at the title on the new session; a
// withdrawal forgets the session and quits, so that the next start begins as a new guest. Before the
// session changes hands the save sync pushes what is pending and stops, so that none of the old
// account's records is written into the new one; it goes on again when the change fails.
//
// A link is kept in the player's record with an id of its own, and stored on the server before it goes
// out; its answer's reward (the first link's gems) is granted in one write with the drop of the record,
// only while it is kept. The server's refusals drop it; any other failure keeps it, to be sent again under
// its id by the next link or at the lobby's entry. The sign-in secret is never kept: a link sent again at
// a later start carries the id alone, which the server answers as the link it made, or as none.
class AccountService final : public IAccountService
{
public:
    static constexpr std::string_view LogTag = "[Account]";
    static constexpr int WithdrawQuitDelayMs = 2000;
    // How long a switch waits for the pending saves to reach the old account.
    static constexpr double SwitchFlushSeconds = 5.0;

    struct Dependencies
    {
        std::shared_ptr<Server::IServerService> Server;
        std::shared_ptr<Server::IServerSession> Session;
        // None: nothing is pushed, so nothing needs stopping.
        std::shared_ptr<Server::IServerSaveSyncService> Sync;
        std::shared_ptr<IPlatformAuthProvider> Auth;
        std::shared_ptr<IRewardGranter> RewardGranter;
        // The player's record keeps a link pending; without it the link is kept in memory alone.
        std::shared_ptr<Tavrik::Services::IDataService> Data;
        IDataPersistGate* PersistGate = nullptr;
        std::shared_ptr<Contracts::IToastService> Toasts;
        std::shared_ptr<Tavrik::UiService::IUiService> Ui;
        std::shared_ptr<ILocalizationService> Localization;
        std::shared_ptr<Tavrik::Services::IMessageBrokerService> Broker;
        // The device's store, whose settings keep the language that the next login reports.
        std::shared_ptr<Tavrik::Services::IDataService> DeviceData;
        std::function<Engine::Task<>()> RestartToTitleAsync;
        std::function<void()> QuitApp;
    };

    explicit AccountService(Dependencies dependencies);

    std::optional<Server::AccountLinkData> GetLinkedAccount(AccountPlatform platform) const override;
    bool IsLinked(AccountPlatform platform) const override;
    void RefreshLinkedAccounts() override;
    Engine::Task<bool> LinkAsync(AccountPlatform platform, DataConflict onDataConflict,
                                 Engine::CancellationToken ct) override;
    Engine::Task<bool> UnlinkAsync(AccountPlatform platform, Engine::CancellationToken ct) override;
    Engine::Task<bool> SwitchAccountAsync(AccountPlatform platform, Engine::CancellationToken ct) override;
    Engine::Task<bool> WithdrawAsync(Engine::CancellationToken ct) override;

    const std::vector<Server::AccountLinkData>& LinkedAccounts() const { return _linkedAccounts; }

    Engine::Task<> FinishPendingLinkAsync(Engine::CancellationToken ct) override;

private:
    Engine::Task<bool> RequestLinkAsync(AccountPlatform platform, std::string platformData, std::string email,
                                        Engine::CancellationToken ct);
    Engine::Task<bool> SwitchWithCredentialAsync(AccountPlatform platform, std::string platformData,
                                                 Engine::CancellationToken ct);
    Engine::Task<PlatformCredential> GetCredentialAsync(AccountPlatform platform, Engine::CancellationToken ct);
    // Sends the kept link and takes its answer; `shown`: the player waits for it and is told its end.
    Engine::Task<bool> SendPendingLinkAsync(bool shown, Engine::CancellationToken ct);
    Engine::Task<> GrantLinkRewardsAsync(Server::AccountLinkResponse answer, bool shown);
    const PendingAccountLink* PendingLink() const;
    void KeepPendingLink(std::optional<PendingAccountLink> link);
    Engine::Task<bool> ConfirmAsync(std::string_view title, std::string_view message, std::string_view confirmText,
                                    std::string_view cancelText, bool danger = false);
    void UpdateCache(const std::optional<std::vector<Server::AccountLinkData>>& list);
    void RemoveFromCache(AccountPlatform platform);
    std::string ResolveGamerId(const std::optional<std::vector<Server::AccountLinkData>>& list) const;
    std::string GetByPlatform(AccountPlatform platform, std::string_view appleKey, std::string_view googleKey) const;
    // The sync goes on again after a switch or withdrawal that did not get through.
    void ResumeSync();
    // The kept language is the old account's: the new one's arrives with its records after the restart.
    void ForgetKeptLanguage();
    // The game starts again under the account just logged in to, or quits where it cannot.
    void RestartUnderTheNewAccount();
    void Toast(std::string_view key, float seconds = 1.0f) const;
    void ToastLinkFailed(AccountPlatform platform) const;
    std::string Text(std::string_view key) const;

    Dependencies _d;
    std::vector<Server::AccountLinkData> _linkedAccounts;
    // The secret of the kept link made in this run, which goes out with it again; never stored.
    struct LinkSecret
    {
        std::string OpId;
        Server::AccountLinkOtherPlatformAccountRequest Request;
    };
    std::optional<LinkSecret> _linkSecret;
    std::optional<PendingAccountLink> _unsavedLink;
    bool _linking = false;
};

} // namespace Quellmark
