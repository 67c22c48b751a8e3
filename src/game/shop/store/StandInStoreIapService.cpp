/*
 * Turns a purchase into an order that is written down first, then handed to the pipeline, and
 * dropped only when the pipeline calls the Confirmer back. Purchases, the start-up and restores
 * all meet in DeliverAsync. Keep and Forget change the list in memory and then call Store, undoing
 * the change if the write fails, so that memory and file agree. Prices and purchases are answered
 * only after InitializeAsync has set the store ready. The coroutines watch the store's lifetime,
 * because it may be destroyed while they are suspended.
 */
#include "game/shop/store/StandInStoreIapService.h"

#include "engine/async/Waits.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Record.h"
#include "engine/device/DataFolder.h"
#include "framework/data/ObservableField.h"
#include "game/platform/DevLog.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/server/ServerSession.h"

#include <algorithm>
#include <fmt/format.h>
#include <random>

namespace Quellmark::Shop {
namespace {

// The orders that wait for their confirmation, as the file keeps them.
struct StoredOrderRecord
{
    std::string ProductId;
    std::string TransactionId;
    double Price = 0.0;
    std::string CurrencyCode;
    std::string ProductName;
    bool Deferred = false;
    // Absent from a file written before orders carried their account.
    std::string AccountId;

    // One description serves both reading and writing; a renamed key would no longer match the
    // files already on disk.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("productId", ProductId);
        v("transactionId", TransactionId);
        v("price", Price);
        v("currencyCode", CurrencyCode);
        v("productName", ProductName);
        v("deferred", Deferred);
        v("accountId", AccountId);
    }
};

struct StoredOrdersFile
{
    // Saved with the orders so that numbering goes on across runs.
    std::int64_t NextSequence = 1;
    std::vector<StoredOrderRecord> Orders;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("nextSequence", NextSequence);
        v("orders", Orders);
    }
};

// A prefix drawn once per run, so that ids stay apart even if the file is lost.
const std::string& RunPrefix()
{
    // Drawn at the first call and then reused. Each number is padded to eight hex digits, so 0x1f
    // and 0xabc give "0000001f00000abc".
    static const std::string prefix = [] {
        std::random_device device;
        return fmt::format("{:08x}{:08x}", device(), device());
    }();
    return prefix;
}

} // namespace

// Forgets the order that the fulfilment finished. Held by the pipeline, it outlives no store.
class StandInStoreIapService::Confirmer final : public Contracts::IPurchaseConfirmer
{
public:
    explicit Confirmer(StandInStoreIapService& store)
        : _store(&store)
    {}

    void Confirm(const Contracts::PendingOrderContext& order) override
    {
        // A confirmation that comes after Detach does nothing; the order then stays in the file
        // for the next start.
        if (_store)
            _store->Forget(order.TransactionId);
    }

    void Detach() { _store = nullptr; }

private:
    StandInStoreIapService* _store;
};

StandInStoreIapService::StandInStoreIapService(const Contracts::IIapCatalog& catalog,
                                               std::vector<StoreListingConfig> listings,
                                               Contracts::IPurchasePipeline& pipeline, Engine::DataFolder* folder,
                                               const Server::IServerSession* session)
    : _catalog(catalog)
    , _listings(std::move(listings))
    , _pipeline(pipeline)
    , _folder(folder)
    , _session(session)
    , _confirmer(std::make_shared<Confirmer>(*this))
{
    _pipeline.SetConfirmer(_confirmer);
    // Loading has to come before any Keep: Store rewrites the whole file from memory, so orders
    // not yet read would be lost. Delivery itself waits for InitializeAsync.
    Load();
}

StandInStoreIapService::~StandInStoreIapService()
{
    // The pipeline shares ownership of the confirmer and may hold it longer than the store lives,
    // so its pointer back is cleared here.
    _confirmer->Detach();
}

void StandInStoreIapService::FollowMarket(Tavrik::DataExtensions::IObservableFieldReader<Language>& language)
{
    // The present language is taken without an announcement; OnMarketChanged ignores a report of
    // the same one.
    _market = language.Value();
    // Owned by the store's lifetime: skipped once the store is gone, whichever of the two goes first.
    language.Observe({this, &StandInStoreIapService::OnMarketChanged});
}

void StandInStoreIapService::OnMarketChanged(const Language&, const Language& current)
{
    if (current == _market)
        return;
    _market = current;
    // Before initialization there are no prices to refresh, and InitializeAsync makes its own
    // announcement.
    if (_initialized)
        _productsUpdated.InvokeLoggingFailures("[StandInStore] OnProductsUpdated");
}

void StandInStoreIapService::SubscribeProductsUpdated(Engine::Callback<void()> callback)
{
    _productsUpdated.Add(std::move(callback));
}

void StandInStoreIapService::UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback)
{
    _productsUpdated.Remove(callback);
}

// A product needs both a catalogue entry and a listing. The first listing in the current market
// wins wherever it stands in the list; otherwise the first English one is used, and with neither
// there is no result.
std::optional<StoreListingConfig> StandInStoreIapService::ListingOf(const std::string& productId) const
{
    if (productId.empty() || !_catalog.TryGetProduct(productId))
        return std::nullopt;
    const StoreListingConfig* fallback = nullptr;
    for (const StoreListingConfig& listing : _listings)
    {
        if (listing.ProductId != productId)
            continue;
        if (listing.Market == _market)
            return listing;
        if (listing.Market == Language::En && !fallback)
            fallback = &listing;
    }
    if (!fallback)
        return std::nullopt;
    return *fallback;
}

std::string StandInStoreIapService::GetLocalizedPrice(const std::string& productId) const
{
    // Empty text stands both for a store that is not ready and for a product without a listing.
    if (!_initialized)
        return {};
    auto listing = ListingOf(productId);
    return listing ? listing->PriceText : std::string();
}

Engine::Task<> StandInStoreIapService::InitializeAsync()
{
    if (_initialized)
        co_return;
    // Taken before the wait and held by the coroutine, so it can be tested afterwards without
    // touching a store that may be gone.
    auto alive = _lifetime.Watch();
    co_await Engine::NextFrame();
    if (alive.expired())
        co_return;
    // Only a warning: the store still opens, and buying such a product fails with
    // UnknownProductReason.
    for (const IapProductConfig& product : _catalog.Products())
        if (!product.ProductId.empty() && !ListingOf(product.ProductId))
            DevLog::LogWarning("[StandInStore] 가격 정보 없는 상품 productId=" + product.ProductId);
    // Set before the announcement, so that a subscriber asking for a price in its callback gets
    // one.
    _initialized = true;
    _productsUpdated.InvokeLoggingFailures("[StandInStore] OnProductsUpdated");
    co_await DeliverStoredAsync(false);
}

Engine::Task<> StandInStoreIapService::RestoreAsync()
{
    co_await DeliverStoredAsync(false);
}

Engine::Task<> StandInStoreIapService::DeliverDeferredAsync()
{
    co_await DeliverStoredAsync(true);
}

Engine::Task<> StandInStoreIapService::DeliverStoredAsync(bool deferredOnly)
{
    // A call made during a delivery returns at once without waiting for it, so the same orders are
    // not handed over by two loops side by side.
    if (_delivering)
        co_return;
    _delivering = true;
    auto alive = _lifetime.Watch();
    // Works on copies, because a confirmation during the loop calls Forget, which erases from
    // _orders and would upset an iteration over it.
    std::vector<Contracts::PendingOrderContext> waiting;
    for (const StoredOrder& stored : _orders)
        if (!deferredOnly || stored.Deferred)
            waiting.push_back(stored.Order);
    for (Contracts::PendingOrderContext& order : waiting)
    {
        co_await DeliverAsync(std::move(order));
        // The flag below belongs to the store, so it is left alone once the store is gone.
        if (alive.expired())
            co_return;
    }
    _delivering = false;
}

Engine::Task<Contracts::IapPurchaseResult> StandInStoreIapService::DeliverAsync(Contracts::PendingOrderContext order)
{
    // The order is not forgotten here: only the fulfilment's confirmation removes it.
    co_return co_await _pipeline.ProcessPendingAsync(std::move(order));
}

// Takes one scripted outcome per purchase that passes the opening checks; a purchase refused there
// uses none up.
StandInStoreOutcome StandInStoreIapService::NextOutcome()
{
    if (_script.empty())
        return StandInStoreOutcome::Ask;
    StandInStoreOutcome next = _script.front();
    _script.pop_front();
    return next;
}

Contracts::PendingOrderContext StandInStoreIapService::NewOrder(const StoreListingConfig& listing)
{
    // The number moves on before the order is kept, so the file already holds the next one: the
    // first order of a fresh file takes 1 and is stored along with 2. A failed write leaves a gap
    // rather than a reused id.
    const std::int64_t sequence = _nextSequence++;
    return {
        .ProductId = listing.ProductId,
        .TransactionId = fmt::format("standin-{}-{}", RunPrefix(), sequence),
        .Price = listing.Price,
        .CurrencyCode = listing.CurrencyCode,
        .ProductName = listing.Title,
        .AccountId = _session ? _session->GamerId() : std::string(),
    };
}

Engine::Task<Contracts::IapPurchaseResult> StandInStoreIapService::PurchaseAsync(std::string productId)
{
    using Result = Contracts::IapPurchaseResult;
    // There is no await between this check and setting the flag, so a second call cannot slip in
    // between. It stays refused while the first waits for its sheet or its delivery.
    if (_purchasing)
        co_return Result::InProgress(productId);
    if (!_initialized)
        co_return Result::Failed(productId, std::string(NotReadyReason));
    // A copy, so the order carries the price shown on the sheet even if the market changes while
    // the sheet is open.
    std::optional<StoreListingConfig> listing = ListingOf(productId);
    if (!listing)
        co_return Result::Failed(productId, std::string(UnknownProductReason));

    _purchasing = true;
    auto alive = _lifetime.Watch();
    // Clears the flag at every exit, an exception included, unless the store has been destroyed in
    // the meantime.
    struct Release
    {
        StandInStoreIapService* Store;
        std::weak_ptr<const void> Alive;
        ~Release()
        {
            if (!Alive.expired())
                Store->_purchasing = false;
        }
    } release{this, alive};
    // Logged before the outcome is known, so attempts that are later cancelled or fail count too.
    if (_analytics)
        _analytics->LogIapPurchaseAttempt(productId);

    // The sheet asks first, as a store's own sheet does, whatever the test made the store do next.
    StandInStoreOutcome outcome = NextOutcome();
    // Only a scripted Cancel skips the sheet. For the rest the player's refusal overrides the
    // script: Fail followed by a cancel reports CancelledReason, not StoreFailedReason.
    if (outcome != StandInStoreOutcome::Cancel)
    {
        // Without a sheet nobody can agree, so the purchase counts as cancelled.
        const bool bought = _sheet ? co_await _sheet->AskAsync(*listing) : false;
        if (alive.expired())
            co_return Result::Failed(productId, std::string(CancelledReason));
        if (!bought)
            outcome = StandInStoreOutcome::Cancel;
    }

    switch (outcome)
    {
    case StandInStoreOutcome::Cancel: co_return Result::Failed(productId, std::string(CancelledReason));
    case StandInStoreOutcome::Fail: co_return Result::Failed(productId, std::string(StoreFailedReason));
    case StandInStoreOutcome::Pending: co_return Result{Contracts::IapPurchaseStatus::Pending, productId, {}};
    // Marked deferred, which lets DeliverDeferredAsync pick it out; a restore or a start takes it
    // as well.
    case StandInStoreOutcome::Deferred:
        if (!Keep(NewOrder(*listing), true))
            co_return Result::Failed(productId, std::string(StoreFailedReason));
        co_return Result::Deferred(productId);
    // Reports the same status as Pending but leaves an order behind. It is not marked deferred, so
    // DeliverDeferredAsync passes it over and a restore or the next start delivers it.
    case StandInStoreOutcome::Interrupted:
        if (!Keep(NewOrder(*listing), false))
            co_return Result::Failed(productId, std::string(StoreFailedReason));
        co_return Result{Contracts::IapPurchaseStatus::Pending, productId, {}};
    case StandInStoreOutcome::Ask:
    case StandInStoreOutcome::DoubleDelivery: break;
    }

    Contracts::PendingOrderContext order = NewOrder(*listing);
    // Kept before delivery, so that a game that stops during the fulfilment finds the order again,
    // and so that Forget has an entry to remove when the confirmation comes.
    if (!Keep(order, false))
        co_return Result::Failed(productId, std::string(StoreFailedReason));
    Result result = co_await DeliverAsync(order);
    // Hands over the same transaction id again; the caller still gets the first delivery's result.
    // The pipeline is reached through the store, hence the check.
    if (outcome == StandInStoreOutcome::DoubleDelivery && !alive.expired())
        co_await DeliverAsync(order);
    co_return result;
}

std::vector<Contracts::PendingOrderContext> StandInStoreIapService::UnconfirmedOrders() const
{
    std::vector<Contracts::PendingOrderContext> orders;
    for (const StoredOrder& stored : _orders)
        orders.push_back(stored.Order);
    return orders;
}

// An order that the device cannot keep (a full disk) is not made: a store takes no payment for an order
// it cannot deliver after a restart.
bool StandInStoreIapService::Keep(const Contracts::PendingOrderContext& order, bool deferred)
{
    // Added first because Store writes what is in _orders. Nothing suspends before pop_back, so
    // the entry it removes is this one.
    _orders.push_back({order, deferred});
    if (Store())
        return true;
    _orders.pop_back();
    return false;
}

// An order whose removal the device cannot write stays, in memory as in the file, and is delivered and
// confirmed again, which its mark in the purchase history makes a grant of nothing.
void StandInStoreIapService::Forget(const std::string& transactionId)
{
    // Matched by transaction, since two orders may be for the same product. An id no longer
    // listed, as when an order is confirmed twice, is ignored.
    const auto found = std::find_if(_orders.begin(), _orders.end(), [&](const StoredOrder& stored) {
        return stored.Order.TransactionId == transactionId;
    });
    if (found == _orders.end())
        return;
    const StoredOrder forgotten = *found;
    // erase returns the place of the following order, so a failed write can restore the old
    // sequence: forgetting B in A, B, C leaves `at` on C, and B goes back in before it.
    const auto at = _orders.erase(found);
    if (!Store())
        _orders.insert(at, forgotten);
}

void StandInStoreIapService::Load()
{
    if (!_folder)
        return;
    std::optional<std::string> text;
    try
    {
        text = _folder->Read(OrdersFile);
    }
    catch (const std::exception& error)
    {
        DevLog::LogWarning(std::string("[StandInStore] 주문 파일을 읽지 못함: ") + error.what());
        return;
    }
    // With no file yet the defaults stand: no orders, and numbering from 1.
    if (!text)
        return;
    StoredOrdersFile file;
    try
    {
        Engine::FromJson(Engine::JsonValue::Parse(*text), file);
    }
    catch (const std::exception&)
    {
        // Moved out of the way, so that the next write does not replace content that could not be
        // parsed.
        _folder->SetAside(OrdersFile, "unreadable");
        return;
    }
    // Keeps numbering positive: a stored 0 becomes 1, while 7 stays 7.
    _nextSequence = std::max<std::int64_t>(1, file.NextSequence);
    // Filled by position, and the two types differ in order: the record has Deferred before
    // AccountId, while the order ends with the account and the flag follows outside it.
    for (StoredOrderRecord& record : file.Orders)
        _orders.push_back({{record.ProductId, record.TransactionId, record.Price, record.CurrencyCode,
                            record.ProductName, record.AccountId},
                           record.Deferred});
}

bool StandInStoreIapService::Store() const
{
    // With no folder, memory is all there is to keep, so this counts as success and Keep and
    // Forget let their change stand.
    if (!_folder)
        return true;
    StoredOrdersFile file;
    file.NextSequence = _nextSequence;
    for (const StoredOrder& stored : _orders)
        file.Orders.push_back({stored.Order.ProductId, stored.Order.TransactionId, stored.Order.Price,
                               stored.Order.CurrencyCode, stored.Order.ProductName, stored.Deferred,
                               stored.Order.AccountId});
    // A failed write becomes false instead of an exception, which is the sign for Keep and Forget
    // to undo their change.
    try
    {
        _folder->WriteAtomically(OrdersFile, Engine::ToJsonText(file));
        return true;
    }
    catch (const std::exception& error)
    {
        DevLog::LogWarning(std::string("[StandInStore] 주문 파일을 쓰지 못함: ") + error.what());
        return false;
    }
}

} // namespace Quellmark::Shop
