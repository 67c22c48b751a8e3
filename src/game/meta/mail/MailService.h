#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/server/wire/MailRecords.h"
#include "game/server/wire/ServerResponse.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

class ILocalMailService;
struct ServerRewards;

// The player's mailbox: the server's mail, kept from the last list, beside the mail made on the device,
// in one sorted list; receiving grants the rewards and keeps the mailbox's red dot.
class IMailService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IMailService> Declared{"Quellmark", "IMailService"};

    virtual ~IMailService() = default;

    // The server's answer; it also lights the red dot.
    virtual Engine::Task<Server::ServerResponse<Server::HasUnreadMailResponse>>
    HasUnreadMailAsync(Engine::CancellationToken cancellation = {}) = 0;
    // Always a success: without a server answer it holds the last server list or the local mail alone.
    virtual Engine::Task<Server::ServerResponse<Server::MailListResponse>>
    GetMailListAsync(bool forceRefresh, Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<Server::ServerResponse<Server::MailData>>
    MarkReadAsync(std::string mailUuid, Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<bool> ReceiveAsync(std::string mailUuid, Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<bool> ReceiveAllAsync(Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<bool> DeleteAsync(std::string mailUuid, Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<bool> DeleteAllAsync(std::vector<std::string> mailUuids,
                                              Engine::CancellationToken cancellation = {}) = 0;
};

// A server mail's receive is kept pending in the local mail record, with its operation id, and stored on
// the server before it goes out. What the answer names is granted here (the currencies through the reward
// granter, the boxes opened, the icons and frames owned) in the write that drops the record, and only
// while it is kept; the server's refusals of the mail drop it with nothing granted, and any other failure
// keeps it, to be sent again under its id, which the server answers as it did the first time: by the next
// receive, or at the lobby's unread check.
class MailService final : public IMailService
{
public:
    static constexpr float ToastSeconds = 1.0f;

    // The save sync is optional: without it a receive's record is not stored on a server first. Without
    // the persist gate a receive's grants and the drop of its pending record are written one by one.
    MailService(Server::IServerService& server, IRewardGranter& rewardGranter, Contracts::IToastService& toasts,
                const ILocalizationService& localization, std::shared_ptr<Tavrik::UiService::IUiService> ui,
                Contracts::IRedDotService& redDots, Contracts::IProfileCosmeticService& cosmetics,
                ILocalMailService& localMail, Server::IServerSaveSyncService* sync,
                IDataPersistGate* persistGate = nullptr);
    MailService(const MailService&) = delete;
    MailService& operator=(const MailService&) = delete;

    Engine::Task<Server::ServerResponse<Server::HasUnreadMailResponse>>
    HasUnreadMailAsync(Engine::CancellationToken cancellation = {}) override;
    Engine::Task<Server::ServerResponse<Server::MailListResponse>>
    GetMailListAsync(bool forceRefresh, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<Server::ServerResponse<Server::MailData>>
    MarkReadAsync(std::string mailUuid, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<bool> ReceiveAsync(std::string mailUuid, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<bool> ReceiveAllAsync(Engine::CancellationToken cancellation = {}) override;
    Engine::Task<bool> DeleteAsync(std::string mailUuid, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<bool> DeleteAllAsync(std::vector<std::string> mailUuids,
                                      Engine::CancellationToken cancellation = {}) override;

    // Not received before received, unread before read, then the later creation first.
    static void SortForDisplay(std::vector<Server::MailData>& mails);

    // The save sync through which its claims reach the server before they are sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

private:
    Engine::Task<bool> ReceiveLocalAsync(std::string mailUuid);
    void KeepPending(std::vector<std::string> uuids, bool receiveAll);
    Engine::Task<bool> SendPendingAsync(bool shown, Engine::CancellationToken cancellation);
    Engine::Task<bool> HandleReceiveResponse(Server::ServerResponse<Server::MailReceiveResponse> answer,
                                             std::string opId, bool shown);
    Engine::Task<> FinishPendingReceivesAsync(Engine::CancellationToken cancellation);
    Engine::Task<bool> NothingPendingAsync(Engine::CancellationToken cancellation);
    void TakeMailList(Server::MailReceiveResponse& data);
    bool GrantPending(const std::string& opId, const std::vector<Server::ServerRewardItem>& items,
                      ServerRewards& rewards);
    bool HandleDeleteResponse(bool success);
    std::vector<Server::MailData> MergeWithLocal(const std::vector<Server::MailData>* serverList) const;
    void UpdateMailboxRedDot(const std::vector<Server::MailData>* serverList);
    const std::vector<Server::MailData>* CachedMails() const;
    void ShowToast(std::string_view key);

    Server::IServerService& _server;
    IRewardGranter& _rewardGranter;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    std::shared_ptr<Tavrik::UiService::IUiService> _ui;
    Contracts::IRedDotService& _redDots;
    Contracts::IProfileCosmeticService& _cosmetics;
    ILocalMailService& _localMail;
    Server::IServerSaveSyncService* _sync;
    IDataPersistGate* _persistGate;

    std::optional<Server::MailListResponse> _cachedList;

    struct ReceiveUnderWay
    {
        bool& Flag;
        ~ReceiveUnderWay() { Flag = false; }
    };

    // A server receive, or the finish of a pending one, awaits its answer; cleared however it ends.
    bool _receiving = false;
};

} // namespace Quellmark
