#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IIapCatalog.h"
#include "game/contracts/shop/IPurchasePipeline.h"

#include <memory>

namespace Quellmark::Server {
class IServerSession;
}

namespace Quellmark::Shop {

// Grants each completed order once per transaction: the grant and its history record land in one local
// save, then the changed tables go to the server at once, and only when they are stored there is the
// order confirmed to the store and its success announced. An order is granted only to the account that
// made it: one of another account waits, unconfirmed and not granted, until that account is logged in.
class PurchaseFulfillmentPipeline final : public Contracts::IPurchasePipeline
{
public:
    static constexpr std::string_view GrantFailed = "grant_failed";
    static constexpr std::string_view GrantException = "grant_exception";
    static constexpr std::string_view SaveNotDurable = "save_not_durable";
    static constexpr std::string_view SaveException = "save_exception";

    // Without a session every order is granted to whoever plays.
    PurchaseFulfillmentPipeline(Contracts::IRewardDispatcher& dispatcher, Contracts::IPurchaseHistory& history,
                                IDataPersistGate* persistGate, Tavrik::Services::IMessageBrokerService& broker,
                                Tavrik::Services::ITimeService& time, Server::IServerSaveSyncService& sync,
                                const Server::IServerSession* session = nullptr);

    Engine::Task<Contracts::IapPurchaseResult> ProcessPendingAsync(Contracts::PendingOrderContext order) override;
    void SetConfirmer(std::shared_ptr<Contracts::IPurchaseConfirmer> confirmer) override;

private:
    // Returns why the save failed, empty when it is durable.
    Engine::Task<std::string> SaveDurablyAsync(Contracts::PendingOrderContext order);
    bool IsOfThisAccount(const Contracts::PendingOrderContext& order) const;
    void ConfirmSafely(const Contracts::PendingOrderContext& order);
    Contracts::IapPurchaseResult Fail(const std::string& productId, std::string_view reason);

    Contracts::IRewardDispatcher& _dispatcher;
    Contracts::IPurchaseHistory& _history;
    IDataPersistGate* _persistGate;
    Tavrik::Services::IMessageBrokerService& _broker;
    Tavrik::Services::ITimeService& _time;
    Server::IServerSaveSyncService& _sync;
    const Server::IServerSession* _session;
    std::shared_ptr<Contracts::IPurchaseConfirmer> _confirmer;
};

} // namespace Quellmark::Shop
