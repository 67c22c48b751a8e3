#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/server/IWalletHold.h"
#include "game/server/ServerCurrencyApplier.h"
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

// From the moment a server mail's receive goes out until its answer is taken here, the receive holds the
// wallet's pushes back: the server adds the mail's currencies to the wallet it holds, which a push of this
// wallet would take back. A push meanwhile has the receive sent again first, and what the wallet gained or
// spent while it was held is kept on top of the balances that the answer brings.
class MailService final : public IMailService, public Server::IWalletHold
{
public:
    static constexpr float ToastSeconds = 1.0f;

    // The save sync is optional: without it a receive does not wait for the wallet's push. Without the
    // persist gate a receive's grants and the drop of its pending record are written one by one.
    MailService(Server::IServerService& server, IRewardGranter& rewardGranter, IWalletModel& wallet,
                Contracts::IToastService& toasts, const ILocalizationService& localization,
                std::shared_ptr<Tavrik::UiService::IUiService> ui, Contracts::IRedDotService& redDots,
                Contracts::IProfileCosmeticService& cosmetics, ILocalMailService& localMail,
                Server::IServerSaveSyncService* sync, IDataPersistGate* persistGate = nullptr);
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

    bool HoldsWallet() const override { return _heldFrom.has_value(); }
    Engine::Task<> SettleAsync() override;

    // Not received before received, unread before read, then the later creation first.
    static void SortForDisplay(std::vector<Server::MailData>& mails);

    // The save sync through which its claims reach the server before they are sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

private:
    Engine::Task<bool> ReceiveLocalAsync(std::string mailUuid);
    Engine::Task<bool> HandleReceiveResponse(Server::ServerResponse<Server::MailReceiveResponse> answer,
                                             std::vector<std::string> requested);
    Engine::Task<bool> StorePendingFirstAsync(std::vector<std::string> uuids, Engine::CancellationToken cancellation);
    Engine::Task<> FinishPendingReceivesAsync(Engine::CancellationToken cancellation);
    Engine::Task<bool> NothingPendingAsync(Engine::CancellationToken cancellation);
    void TakeMailList(Server::MailReceiveResponse& data);
    void GrantDeviceRewards(const std::vector<Server::ServerRewardItem>& fresh, ServerRewards& rewards);
    std::vector<Server::ServerRewardItem> WithoutHeldRewards(const std::vector<Server::ServerRewardItem>& changed,
                                                             const std::vector<std::string>& requested) const;
    bool HandleDeleteResponse(bool success);
    std::vector<Server::MailData> MergeWithLocal(const std::vector<Server::MailData>* serverList) const;
    void UpdateMailboxRedDot(const std::vector<Server::MailData>* serverList);
    const std::vector<Server::MailData>* CachedMails() const;
    void ShowToast(std::string_view key);
    void ApplyBalances(const Engine::JsonValue* balances, const RewardAmounts& totals);

    Server::IServerService& _server;
    IRewardGranter& _rewardGranter;
    IWalletModel& _wallet;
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
    // The wallet as the server held it when the receive went out, while the receive holds its pushes back.
    std::optional<Server::ServerCurrencyApplier::Balances> _heldFrom;
    // Ends the hold with the service, which may outlive the sync in a popup that still holds it.
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
