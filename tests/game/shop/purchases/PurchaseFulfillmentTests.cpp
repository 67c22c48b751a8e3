// The fulfilment of store orders over the real catalogue, dispatcher, handlers and history, with a
// server save that the test scripts.

#include "game/shop/purchases/IapCatalog.h"
#include "game/shop/purchases/IapRewardHandlers.h"
#include "game/shop/purchases/PurchaseFulfillmentPipeline.h"
#include "game/shop/purchases/PurchaseHistory.h"

#include "engine/async/AsyncTestSupport.h"
#include "engine/async/CompletionSource.h"
#include "engine/device/Preferences.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/RecordStore.h"
#include "game/server/BatchingDataService.h"
#include "game/server/EncryptedLocalDataService.h"
#include "game/server/GameSaveTables.h"
#include "game/server/ScriptedServer.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerSyncDataService.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/support/PurchaseFakes.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

using Contracts::IapPurchaseStatus;
using Contracts::PendingOrderContext;
using Answer = Testing::ScriptedSync::Answer;

// The reward type and amount may be left out for kinds that do not pay a currency, such as the
// pass row below.
IapProductConfig Product(std::int32_t id, std::string productId, IapProductKind kind, StageRewardType type = {},
                         std::int32_t amount = 0)
{
    IapProductConfig row;
    row.Id = id;
    row.ProductId = std::move(productId);
    row.Kind = kind;
    row.RewardType = type;
    row.Amount = amount;
    return row;
}

PendingOrderContext Order(std::string productId, std::string transactionId)
{
    return {std::move(productId), std::move(transactionId), 1.99, "USD", "A pile of gems", ""};
}

// Keeps the transaction ids in the order of the calls, so an order confirmed twice shows up as two
// entries.
class RecordingConfirmer final : public Contracts::IPurchaseConfirmer
{
public:
    std::vector<std::string> Confirmed;
    void Confirm(const PendingOrderContext& order) override { Confirmed.push_back(order.TransactionId); }
};

class PurchaseFulfillmentTest : public ::testing::Test
{
protected:
    PurchaseFulfillmentTest()
    {
        // Each row sets up one outcome. The two "gems_100" rows differ in reward to show which one
        // is taken, "gold_zero" has nothing to pay, and "pass_one" is of a kind for which Start
        // registers no handler.
        configs.AddConfigs<IapProductConfig>(
            [](const IapProductConfig& row) { return row.Id; },
            std::vector{
                Product(1, "gems_100", IapProductKind::Currency, StageRewardType::Gem, 100),
                Product(2, "gems_100", IapProductKind::Currency, StageRewardType::Gold, 9),
                Product(3, "gold_zero", IapProductKind::Currency, StageRewardType::Gold, 0),
                Product(4, "pass_one", IapProductKind::Pass),
            });
        broker.Subscribe<IapPurchaseSucceededMessage>(Engine::Callback<void(const IapPurchaseSucceededMessage&)>(
            _life, [this](const IapPurchaseSucceededMessage& message) { succeeded.push_back(message); }));
        broker.Subscribe<IapPurchaseFailedMessage>(Engine::Callback<void(const IapPurchaseFailedMessage&)>(
            _life, [this](const IapPurchaseFailedMessage& message) { failed.push_back(message.Reason); }));
        Start();
    }
    // `succeeded` and `failed` are declared last and so are destroyed before the broker.
    // Unsubscribing first keeps a late message from reaching them.
    ~PurchaseFulfillmentTest() override { broker.UnsubscribeAll(); }

    // A fresh run over the same saved records.
    void Start()
    {
        // The pipeline was built on the dispatcher and the history, and those on the catalogue and
        // the store, so the users go before what they use is replaced below.
        pipeline.reset();
        dispatcher.reset();
        history.reset();
        // The new store reads the same preferences, which is how the purchase history outlives the
        // restart. The granter, gate, sync and confirmer are not rebuilt, so their totals run on
        // across starts.
        store = std::make_unique<Testing::RecordStore>(preferences);
        catalog = std::make_unique<IapCatalog>(configs);
        history = std::make_unique<PurchaseHistory>(*store);
        handlers[IapProductKind::Currency] = std::make_shared<CurrencyRewardHandler>(&granter);
        dispatcher = std::make_unique<RewardDispatcher>(*catalog, handlers);
        pipeline = std::make_unique<PurchaseFulfillmentPipeline>(*dispatcher, *history, &gate, broker, clock, sync);
        pipeline->SetConfirmer(confirmer);
    }

    // For orders whose grant and save finish without waiting, so the result can be read at once.
    // The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    Contracts::IapPurchaseResult Deliver(PendingOrderContext order)
    {
        auto task = pipeline->ProcessPendingAsync(std::move(order));
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    Engine::LifetimeToken _life;
    Tavrik::DataExtensions::ConfigsProvider configs;
    Engine::MemoryPreferences preferences;
    std::unique_ptr<Testing::RecordStore> store;
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 30, 3, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Testing::RecordingGranter granter;
    Testing::CountingGate gate;
    Testing::ScriptedSync sync;
    Tavrik::Services::MessageBrokerService broker;
    std::shared_ptr<RecordingConfirmer> confirmer = std::make_shared<RecordingConfirmer>();
    Contracts::IapRewardHandlerMap handlers;
    // Members are destroyed in reverse order, so the pipeline goes first, then the dispatcher, the
    // history and the catalogue that it stands on.
    std::unique_ptr<IapCatalog> catalog;
    std::unique_ptr<PurchaseHistory> history;
    std::unique_ptr<RewardDispatcher> dispatcher;
    std::unique_ptr<PurchaseFulfillmentPipeline> pipeline;
    std::vector<IapPurchaseSucceededMessage> succeeded;
    std::vector<std::string> failed;
};

TEST_F(PurchaseFulfillmentTest, AnOrderIsGrantedOnceInOneBatchThenStoredConfirmedAndAnnounced)
{
    // Runs inside the server save, the one moment at which the order of the steps can be seen: the
    // batch is already closed and the order is still unconfirmed.
    sync.OnSave = [this] {
        EXPECT_EQ(gate.Open, 0) << "the batch has ended before the server save";
        EXPECT_TRUE(confirmer->Confirmed.empty()) << "nothing is confirmed before the save";
    };
    auto result = Deliver(Order("gems_100", "T1"));
    EXPECT_EQ(result.Status, IapPurchaseStatus::Success);
    EXPECT_TRUE(result.Message.empty());
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 100) << "the first row of the id decides";
    EXPECT_EQ(granter.Total(StageRewardType::Gold), 0);
    // One batch for the whole order, so that the reward and the history record that guards against
    // a second grant are written together.
    EXPECT_EQ(gate.Opened, 1);
    EXPECT_EQ(confirmer->Confirmed, std::vector<std::string>{"T1"});
    ASSERT_EQ(succeeded.size(), 1u);
    EXPECT_EQ(succeeded[0].Currency, "USD");
    EXPECT_DOUBLE_EQ(succeeded[0].Price, 1.99);
    EXPECT_EQ(succeeded[0].ProductName, "A pile of gems");
    // By now T1 is confirmed, so a save during the redeliveries below would fail the check for an
    // empty list.
    sync.OnSave = nullptr;

    // The store delivers it again, also after a restart: only confirmed.
    for (bool restart : {false, true})
    {
        if (restart)
            Start();
        auto again = Deliver(Order("gems_100", "T1"));
        EXPECT_EQ(again.Status, IapPurchaseStatus::AlreadyOwned);
        // AlreadyOwned counts as success for the caller, though it is told apart from a first
        // grant by its status.
        EXPECT_TRUE(again.IsSuccess());
    }
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 100);
    // One confirmation for the first delivery and one for each of the two repeats. The store has
    // to be answered again each time, while the success message stays at one.
    EXPECT_EQ(confirmer->Confirmed.size(), 3u);
    EXPECT_EQ(succeeded.size(), 1u);
    EXPECT_TRUE(failed.empty());
    auto saved = store->GetData<PurchaseHistoryData>();
    ASSERT_EQ(saved->Records.size(), 1u);
    EXPECT_EQ(saved->Records[0].ProductId, "gems_100");
    EXPECT_EQ(saved->Records[0].GrantedAtUnix, clock.UnixTimeNow());
}

// A start that could not read some table of the save grants, marks and confirms nothing: the order waits,
// and the next start that reads the whole save grants it once.
TEST_F(PurchaseFulfillmentTest, AStartThatCouldNotReadATableLeavesTheOrderWaitingUngranted)
{
    sync.Unreadable = true;
    // The same transaction twice: the first attempt must leave no trace that would turn the second
    // into AlreadyOwned.
    for (const char* transaction : {"T1", "T1"})
    {
        auto result = Deliver(Order("gems_100", transaction));
        EXPECT_EQ(result.Status, IapPurchaseStatus::Pending);
    }
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 0);
    EXPECT_TRUE(confirmer->Confirmed.empty());
    EXPECT_TRUE(store->GetData<PurchaseHistoryData>()->Records.empty());
    EXPECT_EQ(sync.Saves, 0);

    sync.Unreadable = false;
    Start();
    // Success rather than AlreadyOwned shows that the two waiting deliveries were not entered in
    // the history.
    EXPECT_EQ(Deliver(Order("gems_100", "T1")).Status, IapPurchaseStatus::Success);
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 100);
    EXPECT_EQ(confirmer->Confirmed, std::vector<std::string>{"T1"});
}

TEST_F(PurchaseFulfillmentTest, AnOrderWithoutTransactionIdIsGrantedAtEachDelivery)
{
    // Without an id there is nothing by which a repeat could be recognised, so both deliveries pay
    // 100 and no history record is written.
    Deliver(Order("gems_100", ""));
    Deliver(Order("gems_100", ""));
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 200);
    EXPECT_TRUE(store->GetData<PurchaseHistoryData>()->Records.empty());
}

TEST_F(PurchaseFulfillmentTest, AGrantThatDoesNotHappenLeavesTheOrderOpenForTheNextDelivery)
{
    struct Case
    {
        std::string ProductId;
        std::string LogFragment;
        bool GranterThrows;
        std::string Reason;
    };
    // The four ways in which a grant can fail: no catalogue row, a handler that refuses an amount
    // of 0, no handler for the kind, and a granter that throws. The first three share one reason;
    // the exception has its own.
    const std::vector<Case> cases{
        {"unknown", "카탈로그에 없는 상품", false, "grant_failed"},
        {"gold_zero", "보상 지급 실패", false, "grant_failed"},
        {"pass_one", "보상 핸들러 미등록 kind=Pass", false, "grant_failed"},
        {"gems_100", "보상 지급 예외", true, "grant_exception"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ProductId);
        // Two errors are logged for a failed order: this one for holding back the confirmation,
        // and the one below for the cause.
        Testing::ExpectLogError held("확정 보류");
        Testing::ExpectLogError expected(c.LogFragment);
        granter.Throws = c.GranterThrows;
        // Gives the ids F1 to F4. The last belongs to the valid product whose granter threw, and
        // is delivered again after the loop.
        const std::string transaction = "F" + std::to_string(++n);
        auto result = Deliver(Order(c.ProductId, transaction));
        EXPECT_EQ(result.Status, IapPurchaseStatus::Failed);
        EXPECT_EQ(result.Message, c.Reason);
        EXPECT_EQ(failed.back(), c.Reason);
        // Also holds when the granter throws: the batch is closed on the way out, so later writes
        // are not held back by it.
        EXPECT_EQ(gate.Open, 0);
        EXPECT_FALSE(history->IsAlreadyGranted(transaction));
        EXPECT_EQ(expected.Count(), 1);
    }
    EXPECT_TRUE(confirmer->Confirmed.empty());
    // A failed grant ends before the server save, since there is nothing new to store.
    EXPECT_EQ(sync.Saves, 0);

    granter.Throws = false;
    // F4 was not marked as granted when it failed, so it is paid now as a first delivery.
    EXPECT_EQ(Deliver(Order("gems_100", "F4")).Status, IapPurchaseStatus::Success) << "granted at the next delivery";
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 100);
}

// A handler that waits, against its promise to finish before it returns, holds no write batch open: the
// game's other saves meanwhile land on their own, and the order is recorded once its grant has ended.
TEST_F(PurchaseFulfillmentTest, AGrantThatWaitsHoldsNoBatchOpenAcrossItsWait)
{
    class WaitingHandler final : public Contracts::IIapRewardHandler
    {
    public:
        explicit WaitingHandler(IRewardGranter& granter)
            : _granter(granter)
        {}
        Engine::CompletionSource<bool> Finish;
        Engine::Task<bool> HandleAsync(IapProductConfig config) override
        {
            // The reward is given before the wait, so the grant has already happened while the
            // order is not yet in the history.
            _granter.Grant(config.RewardType, config.Amount);
            co_return co_await Finish.Task();
        }

    private:
        IRewardGranter& _granter;
    };
    Testing::BatchLog batches(*store);
    // Lets the granter note its grants in this log. The log is local to the test while the granter
    // belongs to the fixture, so the pointer is cleared at the end.
    granter.Batches = &batches;
    auto waiting = std::make_shared<WaitingHandler>(granter);
    // The dispatcher made by Start is used again below, so the test relies on it finding the
    // replaced entry of this map.
    handlers[IapProductKind::Currency] = waiting;
    // A second pipeline over the same dispatcher and history, with the batch log in place of the
    // counting gate, so that the test can ask in which batch a write fell.
    PurchaseFulfillmentPipeline logged(*dispatcher, *history, &batches, broker, clock, sync);
    logged.SetConfirmer(confirmer);
    Testing::ExpectLogError held("보상 핸들러 대기");

    auto delivery = logged.ProcessPendingAsync(Order("gems_100", "W1"));
    ASSERT_FALSE(delivery.IsCompleted());
    // Plays the part of another save made during the wait. Had the batch stayed open, this write
    // would carry its number and be held until the grant ended.
    batches.Note("another caller's save");
    EXPECT_EQ(batches.BatchOf("another caller's save"), 0) << "no batch is open while the grant waits";
    EXPECT_FALSE(history->IsAlreadyGranted("W1"));

    // Setting the result resumes the handler and the pipeline within this call, so the delivery is
    // complete on the next line without a loop to run.
    waiting->Finish.TrySetResult(true);
    ASSERT_TRUE(delivery.IsCompleted());
    EXPECT_EQ(delivery.Result().Status, IapPurchaseStatus::Success);
    EXPECT_TRUE(history->IsAlreadyGranted("W1"));
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 100);
    EXPECT_EQ(confirmer->Confirmed, std::vector<std::string>{"W1"});
    // The wait is logged once as an error, although the order itself succeeds.
    EXPECT_EQ(held.Count(), 1);
    granter.Batches = nullptr;
}

// A grant that the server did not store is kept locally; its next delivery stores it before it is
// confirmed, so that the server's copy, which wins at the next start, holds it.
TEST_F(PurchaseFulfillmentTest, AnOrderIsConfirmedOnlyOnceTheServerHoldsItsGrant)
{
    for (Answer failure : {Answer::NotStored, Answer::Throws})
    {
        SCOPED_TRACE(failure == Answer::NotStored ? "not stored" : "throws");
        Testing::ExpectLogError logged(failure == Answer::NotStored ? "보상 서버 저장 실패" : "보상 서버 저장 예외");
        const std::string transaction = failure == Answer::NotStored ? "S1" : "S2";
        const std::string reason = failure == Answer::NotStored ? "save_not_durable" : "save_exception";
        // One answer for the first delivery and one for its repeat. Once both are used up, the
        // third save succeeds.
        sync.Answers = {failure, failure};
        EXPECT_EQ(Deliver(Order("gems_100", transaction)).Message, reason);
        // The failed save does not undo the local grant. The record stays, so the repeats below
        // save again but pay nothing more.
        EXPECT_TRUE(history->IsAlreadyGranted(transaction));
        EXPECT_EQ(Deliver(Order("gems_100", transaction)).Message, reason) << "the redelivery saves again";
        EXPECT_TRUE(confirmer->Confirmed.empty());
        EXPECT_EQ(logged.Count(), 2);

        auto stored = Deliver(Order("gems_100", transaction));
        EXPECT_EQ(stored.Status, IapPurchaseStatus::AlreadyOwned);
        EXPECT_EQ(confirmer->Confirmed, std::vector<std::string>{transaction});
        // Emptied so that the next round can again check that nothing is confirmed before the
        // server has stored the grant.
        confirmer->Confirmed.clear();
    }
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 200) << "one grant per transaction";
    // The delivery that at last reaches the server is a repeat, so it is confirmed as AlreadyOwned
    // without a success message.
    EXPECT_TRUE(succeeded.empty());
    // Two failed deliveries for each of the two transactions, and a message for each.
    EXPECT_EQ(failed.size(), 4u);
}

// Over the real server save: a save call that fails with a raised transport error leaves the grant's
// history waiting for the server, and the redelivery stores it before it confirms the order.
class PurchaseOverServerSaveTest : public Testing::LoopTest
{
protected:
    PurchaseOverServerSaveTest()
    {
        configs.AddConfigs<IapProductConfig>(
            [](const IapProductConfig& row) { return row.Id; },
            std::vector{Product(1, "gems_100", IapProductKind::Currency, StageRewardType::Gem, 100)});
        // The standing answer of the save endpoint. The test lays a thrown error over it and later
        // removes that, which brings this answer back.
        server.Answers[SaveBatch] = Testing::ScriptedServer::Success();
        handlers[IapProductKind::Currency] = std::make_shared<CurrencyRewardHandler>(&granter);
        catalog = std::make_unique<IapCatalog>(configs);
        dispatcher = std::make_unique<RewardDispatcher>(*catalog, handlers);
        pipeline = std::make_unique<PurchaseFulfillmentPipeline>(*dispatcher, history, &gate, broker, clock, sync);
        pipeline->SetConfirmer(confirmer);
    }

    // The save calls that carried the order's history record.
    int StoredHistories(const std::string& transactionId) const
    {
        int stored = 0;
        for (const auto& [endpoint, body] : server.Requests)
            if (body.ToText().find(transactionId) != std::string::npos)
                ++stored;
        return stored;
    }

    const std::string SaveBatch{Server::ServerEndpoints::SaveBatch};
    Tavrik::DataExtensions::ConfigsProvider configs;
    Engine::MemoryPreferences preferences;
    Engine::MemoryPreferences holderPreferences;
    // From here each layer is built on those above it: the local data over the holder, batching
    // over the local data, the server save over batching, and the synced data over all of these.
    // Members are built in the order of their declaration, so moving one up would hand it a layer
    // that does not exist yet.
    Tavrik::Services::DataService holder{holderPreferences};
    Server::EncryptedLocalDataService local{holder, Server::ServerAesCipher::DeriveKey("testPassphrase16"), preferences,
                                            Server::DeviceLocalTypes()};
    Server::BatchingDataService batching{local};
    Testing::ScriptedServer server;
    Server::ServerSaveSyncService sync{server, batching, Server::GameSaveTables(), nullptr};
    Server::ServerSyncDataService data{batching, sync, Server::GameSaveTables(), local};
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 30, 3, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Testing::RecordingGranter granter;
    Testing::CountingGate gate;
    Tavrik::Services::MessageBrokerService broker;
    std::shared_ptr<RecordingConfirmer> confirmer = std::make_shared<RecordingConfirmer>();
    Contracts::IapRewardHandlerMap handlers;
    // Writes through the synced data and not straight to the local one, which is how a new record
    // is marked as waiting for the server.
    PurchaseHistory history{data};
    std::unique_ptr<IapCatalog> catalog;
    std::unique_ptr<RewardDispatcher> dispatcher;
    std::unique_ptr<PurchaseFulfillmentPipeline> pipeline;
};

TEST_F(PurchaseOverServerSaveTest, ARedeliveryAfterARaisedSaveFailureIsConfirmedOnlyOnceTheServerHoldsTheGrant)
{
    // The save call raises an error instead of returning a failed answer, so the pipeline has to
    // cope with an exception from the transport.
    server.ThrownOnCall[SaveBatch] = std::make_exception_ptr(std::runtime_error("connection reset"));
    {
        Testing::ExpectLogError logged("[IAP]");
        auto first = pipeline->ProcessPendingAsync(Order("gems_100", "T1"));
        ASSERT_TRUE(first.IsCompleted());
        EXPECT_FALSE(first.Result().IsSuccess());
        EXPECT_EQ(logged.Count(), 1);
    }
    EXPECT_TRUE(confirmer->Confirmed.empty());
    EXPECT_EQ(StoredHistories("T1"), 0);
    // The history is still marked as unsent. If the failed call had cleared that mark, the repeat
    // would have nothing to send and could confirm an order the server does not hold.
    EXPECT_TRUE(sync.IsDirty(Tavrik::Services::TypeKey::Of<PurchaseHistoryData>()));

    // The server is back before the next window: the order comes again at the next start or restore.
    server.ThrownOnCall.clear();
    auto redelivered = pipeline->ProcessPendingAsync(Order("gems_100", "T1"));
    ASSERT_TRUE(redelivered.IsCompleted());
    // The local record already has T1, so the repeat pays nothing. It sends the record, seen as
    // one stored request, and then confirms; the gems stay at 100.
    EXPECT_EQ(redelivered.Result().Status, IapPurchaseStatus::AlreadyOwned);
    EXPECT_EQ(StoredHistories("T1"), 1);
    EXPECT_EQ(confirmer->Confirmed, std::vector<std::string>{"T1"});
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 100);
}

TEST_F(PurchaseFulfillmentTest, WithoutAConfirmerAnOrderStillSucceeds)
{
    // Without a confirmer the order is still granted, stored and announced. What remains is one
    // logged error, and the store gets no confirmation.
    pipeline->SetConfirmer(nullptr);
    Testing::ExpectLogError logged("Confirmer 미설정");
    EXPECT_EQ(Deliver(Order("gems_100", "C1")).Status, IapPurchaseStatus::Success);
    EXPECT_EQ(succeeded.size(), 1u);
    EXPECT_EQ(logged.Count(), 1);
}

TEST(IapRewardHandlerTest, AStaminaPackageGrantsOnlyItsPositiveAmountsAndAlwaysRecordsThePurchase)
{
    struct Case
    {
        std::int32_t Stamina;
        std::int32_t Tickets;
        std::size_t Grants;
    };
    // Both amounts travel in a single grant call: 30 and 5 make one call with two rewards, 30 and
    // 0 one call with one reward, and 0 and 0 no call at all.
    for (const Case& c : {Case{30, 5, 1}, Case{30, 0, 1}, Case{0, 0, 0}})
    {
        StaminaConfig config;
        config.IapProductId = "stamina_pack";
        config.IapStaminaAmount = c.Stamina;
        config.IapSkillTicketAmount = c.Tickets;
        Engine::MemoryPreferences preferences;
        Testing::RecordStore store(preferences);
        Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 30, 3, 0, 0, 0, Engine::DateTimeKind::Utc)};
        StaminaModel stamina(store, config, clock);
        Testing::RecordingGranter granter;
        StaminaPackageIapRewardHandler handler(&stamina, &granter);
        // An empty product row is enough, because the amounts come from the StaminaConfig behind
        // the model and not from the row.
        auto granted = handler.HandleAsync({});
        ASSERT_TRUE(granted.IsCompleted());
        EXPECT_TRUE(granted.Result());
        ASSERT_EQ(granter.Granted.size(), c.Grants);
        // With both amounts at 0 there is no first grant to look at, so reading Granted[0] would
        // run past the end.
        if (c.Grants)
        {
            EXPECT_EQ(granter.Total(StageRewardType::Stamina), c.Stamina);
            EXPECT_EQ(granter.Granted[0].size(), c.Tickets > 0 ? 2u : 1u);
        }
        // Checked for the empty package too: the purchase is used up even when it paid nothing.
        EXPECT_FALSE(stamina.StaminaPackageAvailable().Value()) << "the purchase is recorded";
    }
    EXPECT_THROW(StaminaPackageIapRewardHandler(nullptr, nullptr), Engine::ArgumentNullError);
}

} // namespace
} // namespace Quellmark::Shop
