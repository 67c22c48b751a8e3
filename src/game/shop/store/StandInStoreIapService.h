#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/shop/IIapCatalog.h"
#include "game/contracts/shop/IPurchasePipeline.h"
#include "game/data/configs/ProductConfigs.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class DataFolder;
}
namespace Quellmark {
class IAnalyticsService;
}
namespace Quellmark::Server {
class IServerSession;
}
namespace Tavrik::DataExtensions {
template <typename T>
class IObservableFieldReader;
}

namespace Quellmark::Shop {

// The on-screen sheet of the stand-in store: it names the product and its price, says that no money
// moves, and answers whether the player bought or cancelled.
class IStandInStoreSheet
{
public:
    virtual ~IStandInStoreSheet() = default;
    virtual Engine::Task<bool> AskAsync(StoreListingConfig listing) = 0;
};

// What a test makes the stand-in store do with the next purchases, in order.
enum class StandInStoreOutcome : std::int32_t
{
    // The sheet asks; the order is delivered once when bought.
    Ask = 0,
    // As if the player cancelled.
    Cancel = 1,
    // The store fails the purchase.
    Fail = 2,
    // Payment pending: nothing is delivered.
    Pending = 3,
    // The order is kept and delivered later: at DeliverDeferredAsync, a restore or the next start.
    Deferred = 4,
    // The order is delivered twice, as a store may do.
    DoubleDelivery = 5,
    // The order is kept on disk and the game goes away before it is delivered.
    Interrupted = 6,
};
ENGINE_ENUM_NAMES(StandInStoreOutcome, Ask, Cancel, Fail, Pending, Deferred, DoubleDelivery, Interrupted)

// The store of this build: no phone store stands behind it and no money moves, which its sheet says
// on screen. It sells every product of the catalogue at the price of its listing in the player's
// market, the game's language, as a phone store prices in the player's own currency; gives each order
// a transaction id of its own and the account logged in, as a store keeps an account id with an order,
// and keeps each order on disk until the fulfilment confirms it, so that an order the game did not
// finish is delivered again at the next start or restore.
class StandInStoreIapService final : public Contracts::IIapService
{
public:
    static constexpr std::string_view OrdersFile = "stand-in-store-orders.json";
    static constexpr std::string_view CancelledReason = "cancelled";
    static constexpr std::string_view UnknownProductReason = "unknown_product";
    static constexpr std::string_view NotReadyReason = "store_not_ready";
    static constexpr std::string_view StoreFailedReason = "store_failed";

    // `folder` may be absent: then orders live in memory only; `session` too: then orders carry no account.
    StandInStoreIapService(const Contracts::IIapCatalog& catalog, std::vector<StoreListingConfig> listings,
                           Contracts::IPurchasePipeline& pipeline, Engine::DataFolder* folder,
                           const Server::IServerSession* session = nullptr);
    ~StandInStoreIapService() override;

    bool IsInitialized() const override { return _initialized; }
    void SubscribeProductsUpdated(Engine::Callback<void()> callback) override;
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) override;
    // Waits one frame, so that every purchase handler of the start-up is registered, then publishes
    // the prices and delivers the orders left unconfirmed.
    Engine::Task<> InitializeAsync() override;
    Engine::Task<Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override;
    Engine::Task<> RestoreAsync() override;
    std::string GetLocalizedPrice(const std::string& productId) const override;

    void SetSheet(std::shared_ptr<IStandInStoreSheet> sheet) { _sheet = std::move(sheet); }
    // Each purchase that reaches the sheet is reported to `analytics` as an attempt; it must outlive
    // the store.
    void SetAnalytics(IAnalyticsService* analytics) { _analytics = analytics; }
    // Prices and titles follow `language` from now on; a change announces new product data. Without
    // it the store sells at its English listings. The store keeps no hold on the field, which may go
    // first.
    void FollowMarket(Tavrik::DataExtensions::IObservableFieldReader<Language>& language);
    void ScriptNext(StandInStoreOutcome outcome) { _script.push_back(outcome); }
    // Delivers the deferred orders.
    Engine::Task<> DeliverDeferredAsync();
    // The orders kept until confirmed.
    std::vector<Contracts::PendingOrderContext> UnconfirmedOrders() const;
    std::optional<StoreListingConfig> ListingOf(const std::string& productId) const;
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    class Confirmer;
    struct StoredOrder
    {
        Contracts::PendingOrderContext Order;
        bool Deferred = false;
    };

    StandInStoreOutcome NextOutcome();
    Contracts::PendingOrderContext NewOrder(const StoreListingConfig& listing);
    // False when the device could not keep it: the order is not made.
    bool Keep(const Contracts::PendingOrderContext& order, bool deferred);
    void Forget(const std::string& transactionId);
    void Load();
    // False when the device refused the write.
    bool Store() const;
    Engine::Task<> DeliverStoredAsync(bool deferredOnly);
    Engine::Task<Contracts::IapPurchaseResult> DeliverAsync(Contracts::PendingOrderContext order);
    void OnMarketChanged(const Language& previous, const Language& current);

    const Contracts::IIapCatalog& _catalog;
    std::vector<StoreListingConfig> _listings;
    Contracts::IPurchasePipeline& _pipeline;
    Engine::DataFolder* _folder;
    const Server::IServerSession* _session;
    std::shared_ptr<Confirmer> _confirmer;
    std::shared_ptr<IStandInStoreSheet> _sheet;
    IAnalyticsService* _analytics = nullptr;
    Language _market = Language::En;
    Engine::CallbackList<void()> _productsUpdated;
    std::deque<StandInStoreOutcome> _script;
    std::vector<StoredOrder> _orders;
    std::int64_t _nextSequence = 1;
    bool _initialized = false;
    bool _purchasing = false;
    bool _delivering = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Shop
