// The stand-in store over the real fulfilment: what a purchase answers, and what becomes of orders that
// a test scripts to fail, wait, arrive late or twice, or be cut off by a quit.

#include "game/shop/support/PurchaseChain.h"

#include "engine/async/Waits.h"
#include "framework/data/ObservableField.h"
#include "framework/services/DataService.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

using Contracts::IapPurchaseStatus;
using Outcome = StandInStoreOutcome;

// PurchaseChain files each row in the configs under this id, so rows of one chain take different
// ids. The Currency kind sends the reward to the chain's CurrencyRewardHandler, which works on the
// granter that Gems() reads.
IapProductConfig GemRow(std::int32_t id, std::string productId, std::int32_t amount)
{
    IapProductConfig row;
    row.Id = id;
    row.ProductId = std::move(productId);
    row.Kind = IapProductKind::Currency;
    row.RewardType = StageRewardType::Gem;
    row.Amount = amount;
    return row;
}

// The last member, the market, is left at its default, which the market test takes as the English
// listing: with the player's market at Ja and no Ja listing, gems_100 falls back to this one's
// $0.99.
StoreListingConfig Listing(std::string productId, std::string priceText, double price)
{
    return {std::move(productId), std::move(priceText), price, "USD", "Gems"};
}

// The product is fixed to gems_100, so listings made here differ by market and not by product, and
// the store has to choose among them.
StoreListingConfig MarketListing(Language market, std::string priceText, double price, std::string currency,
                                 std::string title)
{
    return {"gems_100", std::move(priceText), price, std::move(currency), std::move(title), market};
}

class StandInStoreTest : public ::testing::Test
{
protected:
    // Drives the purchase to its end on the chain's loop. A test that needs the purchase still
    // open calls PurchaseAsync itself and holds the task.
    Contracts::IapPurchaseResult Buy(const std::string& productId)
    {
        return chain.Run(chain.store->PurchaseAsync(productId));
    }
    // The granter belongs to the chain and is not rebuilt by Start, so the total runs on over
    // restarts: 200 before a restart and one more gems_100 after it make 300.
    std::int32_t Gems() const { return chain.granter.Total(StageRewardType::Gem); }

    // Two products have both a catalogue row and a listing. "unlisted" has a row but no listing,
    // and "not_sold" a listing but no row, so buying "not_sold" answers unknown_product.
    Testing::PurchaseChain chain{
        {GemRow(1, "gems_100", 100), GemRow(2, "gems_500", 500), GemRow(3, "unlisted", 5)},
        {Listing("gems_100", "$0.99", 0.99), Listing("gems_500", "$4.99", 4.99), Listing("not_sold", "$1.00", 1.0)}};
};

TEST_F(StandInStoreTest, TheStoreStartsWithoutPricesAndAnnouncesThemOnceItIsReady)
{
    // The chain's constructor has already started a store and run its frames. To see one before
    // its start-up, that run is dropped and the pieces are built again by hand in the order Start
    // uses, since each takes references to earlier ones.
    chain.Stop();
    chain.folderLock = std::make_unique<Engine::DataFolder>(chain.folder.Path());
    chain.data = std::make_unique<Testing::RecordStore>(chain.preferences);
    chain.catalog = std::make_unique<IapCatalog>(chain.configs);
    chain.history = std::make_unique<PurchaseHistory>(*chain.data);
    chain.dispatcher = std::make_unique<RewardDispatcher>(*chain.catalog, chain.handlers);
    chain.pipeline = std::make_unique<PurchaseFulfillmentPipeline>(*chain.dispatcher, *chain.history, &chain.gate,
                                                                   chain.broker, chain.clock, chain.sync);
    // Lists gems_100 alone while the catalogue also holds gems_500, which sets up the empty price
    // checked at the end. As a local it is destroyed before the chain's pieces it refers to.
    StandInStoreIapService store(*chain.catalog, {Listing("gems_100", "$0.99", 0.99)}, *chain.pipeline,
                                 chain.folderLock.get());
    int updates = 0;
    Engine::LifetimeToken life;
    store.SubscribeProductsUpdated(Engine::Callback<void()>(life, [&] { ++updates; }));
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_EQ(store.GetLocalizedPrice("gems_100"), "");
    // InitializeAsync has not been called yet, so no number of frames run here could make the
    // store ready: the purchase has to answer by itself.
    EXPECT_EQ(chain.Run(store.PurchaseAsync("gems_100")).Message, "store_not_ready");
    // The task is held in a local while the loop runs the frames that the start-up needs.
    auto started = store.InitializeAsync();
    chain.loop.RunFrames(2);
    EXPECT_TRUE(store.IsInitialized());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(store.GetLocalizedPrice("gems_100"), "$0.99");
    EXPECT_EQ(store.GetLocalizedPrice("gems_500"), "") << "a product without a listing has no price";
}

// Two purchases in one run and a third after a restart must leave three records with different
// transaction ids. Were an id used again, the history would take the new order for one already
// granted, and the gems would stay at 200.
TEST_F(StandInStoreTest, APurchaseIsGrantedBeforeItAnswersAndEachOrderHasItsOwnTransaction)
{
    EXPECT_EQ(Buy("gems_100").Status, IapPurchaseStatus::Success);
    EXPECT_EQ(Gems(), 100) << "granted by the time the purchase answers";
    EXPECT_EQ(Buy("gems_100").Status, IapPurchaseStatus::Success);
    EXPECT_EQ(Gems(), 200);
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());

    chain.Start();
    EXPECT_EQ(Buy("gems_100").Status, IapPurchaseStatus::Success) << "a new run's ids differ from the last run's";
    EXPECT_EQ(Gems(), 300);
    auto records = chain.data->GetData<PurchaseHistoryData>()->Records;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NE(records[0].TransactionId, records[1].TransactionId);
    EXPECT_NE(records[1].TransactionId, records[2].TransactionId);
    EXPECT_FALSE(records[0].TransactionId.empty());
    // The sheet outlives the restart too, so it has counted one ask for each of the three
    // purchases.
    EXPECT_EQ(chain.sheet->Asked.size(), 3u);
}

TEST_F(StandInStoreTest, WhatGrantsNothingAnswersWhy)
{
    // An empty Scripted leaves the outcome to the sheet. Where one is set, SheetAnswer is true, so
    // a refusal can only come from the script.
    struct Case
    {
        std::optional<Outcome> Scripted;
        bool SheetAnswer;
        std::string ProductId;
        IapPurchaseStatus Status;
        std::string Message;
    };
    const std::vector<Case> cases{
        {std::nullopt, false, "gems_100", IapPurchaseStatus::Failed, "cancelled"},
        {Outcome::Cancel, true, "gems_100", IapPurchaseStatus::Failed, "cancelled"},
        {Outcome::Fail, true, "gems_100", IapPurchaseStatus::Failed, "store_failed"},
        {Outcome::Pending, true, "gems_100", IapPurchaseStatus::Pending, ""},
        {std::nullopt, true, "not_sold", IapPurchaseStatus::Failed, "unknown_product"},
        {std::nullopt, true, "", IapPurchaseStatus::Failed, "unknown_product"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Message + " " + c.ProductId);
        if (c.Scripted)
            chain.store->ScriptNext(*c.Scripted);
        // Replaces the whole queue, so a case does not inherit an answer from the one before.
        chain.sheet->Answers = {c.SheetAnswer};
        auto result = Buy(c.ProductId);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Message, c.Message);
        // An answer the sheet was not asked for would stay queued.
        chain.sheet->Answers.clear();
    }
    EXPECT_EQ(Gems(), 0);
    // The scripted Pending leaves no order behind. Interrupted, used further down, answers Pending
    // as well but keeps its order for the next start.
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());
}

TEST_F(StandInStoreTest, ASecondPurchaseWhileTheFirstRunsAnswersInProgress)
{
    // The first purchase waits a frame on its sheet.
    struct HeldSheet final : IStandInStoreSheet
    {
        Engine::Task<bool> AskAsync(StoreListingConfig) override
        {
            // The chain's usual sheet answers without waiting, which could finish the first
            // purchase before the second begins. The wait keeps it open.
            co_await Engine::NextFrame();
            co_return true;
        }
    };
    chain.store->SetSheet(std::make_shared<HeldSheet>());
    auto first = chain.store->PurchaseAsync("gems_100");
    // Guards the test's premise: had the first purchase already ended, the second would be an
    // ordinary one and could not meet InProgress.
    EXPECT_FALSE(first.IsCompleted());
    auto second = chain.Run(chain.store->PurchaseAsync("gems_500"));
    EXPECT_EQ(second.Status, IapPurchaseStatus::InProgress);
    // Run takes the task by value, so it is moved in and the local is spent afterwards.
    EXPECT_EQ(chain.Run(std::move(first)).Status, IapPurchaseStatus::Success);
    EXPECT_EQ(Gems(), 100);
    // The product refused a moment ago can now be bought, so the end of the first purchase also
    // clears the in-progress state.
    EXPECT_EQ(chain.Run(chain.store->PurchaseAsync("gems_500")).Status, IapPurchaseStatus::Success);
}

TEST_F(StandInStoreTest, EachPurchaseThatReachesTheSheetIsReportedAsAnAttempt)
{
    // Keeps the product id of each attempt event in order and skips other events.
    struct Attempts final : IAnalyticsProvider
    {
        std::string_view ProviderName() const override { return "Attempts"; }
        void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) override
        {
            if (eventName != "iap_purchase_attempt" || parameters == nullptr)
                return;
            const auto* product = parameters->Find("product_id");
            const auto* label = parameters->Find("label");
            // A missing parameter is kept as "?" instead of being dereferenced. If both were
            // missing, the label check below would pass with "?" on both sides, but the final
            // comparison of the list would still fail.
            ProductIds.push_back(product ? std::get<std::string>(*product) : "?");
            EXPECT_EQ(label ? std::get<std::string>(*label) : "?", ProductIds.back());
        }
        void SetUserId(std::string_view) override {}
        void SetUserProperty(std::string_view, std::optional<std::string_view>) override {}
        void Dispose() override {}
        std::vector<std::string> ProductIds;
    };
    AnalyticsService analytics;
    auto attempts = std::make_shared<Attempts>();
    analytics.RegisterProvider(attempts);
    chain.store->SetAnalytics(&analytics);

    EXPECT_EQ(Buy("gems_100").Status, IapPurchaseStatus::Success);
    // One refusal is queued. The purchase still counts as an attempt, since the sheet was reached
    // before the player said no.
    chain.sheet->Answers = {false};
    EXPECT_EQ(Buy("gems_500").Message, "cancelled");
    EXPECT_EQ(Buy("not_sold").Message, "unknown_product") << "no store sells it, so no purchase starts";
    EXPECT_EQ(attempts->ProductIds, (std::vector<std::string>{"gems_100", "gems_500"}));
    // The analytics service is a local and ends with this test body, before the fixture's chain
    // does, so the store must let go of the pointer first.
    chain.store->SetAnalytics(nullptr);
}

// One transaction is delivered twice. The history has it after the first delivery, so the total
// stays at 500 instead of 1000 and one record is kept.
TEST_F(StandInStoreTest, ADoubleDeliveryGrantsOnce)
{
    chain.store->ScriptNext(Outcome::DoubleDelivery);
    EXPECT_EQ(Buy("gems_500").Status, IapPurchaseStatus::Success);
    EXPECT_EQ(Gems(), 500);
    EXPECT_EQ(chain.history->IsAlreadyGranted(chain.data->GetData<PurchaseHistoryData>()->Records[0].TransactionId),
              true);
    EXPECT_EQ(chain.data->GetData<PurchaseHistoryData>()->Records.size(), 1u);
}

TEST_F(StandInStoreTest, ADeferredOrderIsGrantedWhenItArrivesLate)
{
    chain.store->ScriptNext(Outcome::Deferred);
    EXPECT_EQ(Buy("gems_500").Status, IapPurchaseStatus::Deferred);
    EXPECT_EQ(Gems(), 0);
    // The order must be kept after the Deferred answer, because the late delivery works from it.
    ASSERT_EQ(chain.store->UnconfirmedOrders().size(), 1u);
    chain.Run(chain.store->DeliverDeferredAsync());
    EXPECT_EQ(Gems(), 500);
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());
    // The order was confirmed on delivery, so a restore has nothing left to grant and the total
    // does not move.
    chain.Run(chain.store->RestoreAsync());
    EXPECT_EQ(Gems(), 500);
}

// An order cut off by a quit, or one whose server save failed, is delivered again at the next start
// and granted exactly once over all the starts.
TEST_F(StandInStoreTest, AnOrderLeftUnconfirmedIsGrantedOnceAfterARestart)
{
    // Three orders are left unconfirmed in different states: this one is cut off before its grant,
    // the next is deferred, and the last is granted but its server save fails.
    chain.store->ScriptNext(Outcome::Interrupted);
    EXPECT_EQ(Buy("gems_100").Status, IapPurchaseStatus::Pending);
    chain.store->ScriptNext(Outcome::Deferred);
    Buy("gems_500");
    {
        // The expected error is confined to this block, around the one purchase whose save is
        // refused.
        Testing::ExpectLogError notStored("보상 서버 저장 실패");
        chain.sync.Answers = {Testing::ScriptedSync::Answer::NotStored};
        EXPECT_EQ(Buy("gems_100").Message, "save_not_durable");
    }
    EXPECT_EQ(Gems(), 100) << "only the one whose save failed was granted";
    EXPECT_EQ(chain.store->UnconfirmedOrders().size(), 3u);

    chain.Start();
    // 100 were granted before the restart. The interrupted order adds 100 and the deferred one
    // 500, which makes 700. The third order is already in the history, so its delivery adds
    // nothing.
    EXPECT_EQ(Gems(), 700) << "both waiting orders granted, the saved one only confirmed";
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());
    chain.Start();
    EXPECT_EQ(Gems(), 700);
    EXPECT_EQ(chain.data->GetData<PurchaseHistoryData>()->Records.size(), 3u);
}

// An order is the account's that made it, as a store keeps an account id with each. Delivered while
// another account plays (the player switched before it was confirmed) or none, it is neither granted
// nor confirmed; its own account, playing again, is granted it once. An order kept by an older build
// names no account and goes to whoever plays.
TEST_F(StandInStoreTest, AnOrderIsGrantedOnlyToTheAccountThatMadeIt)
{
    // The session gets a device store of its own, apart from the preferences that hold the chain's
    // save.
    Engine::MemoryPreferences devicePreferences;
    Tavrik::Services::DataService device{devicePreferences};
    Server::ServerSession session{device};
    session.SetSession("token-1", "G1");
    // Start hands this pointer to the pipeline and the store as it builds them, so it has to be
    // set before the call; the run built by the constructor has no session.
    chain.session = &session;
    chain.Start();
    chain.store->ScriptNext(Outcome::Interrupted);
    EXPECT_EQ(Buy("gems_100").Status, IapPurchaseStatus::Pending);
    ASSERT_EQ(chain.store->UnconfirmedOrders().size(), 1u);
    EXPECT_EQ(chain.store->UnconfirmedOrders()[0].AccountId, "G1");

    // First another account logged in, then nobody, given as an empty token and account.
    for (const auto& [token, account] : {std::pair<std::string, std::string>{"token-2", "G2"}, {"", ""}})
    {
        SCOPED_TRACE(account);
        session.SetSession(token, account);
        chain.Start();
        EXPECT_EQ(Gems(), 0) << "granted to an account that did not make the order";
        ASSERT_EQ(chain.store->UnconfirmedOrders().size(), 1u) << "confirmed without a grant";
        // Here the order goes straight to the pipeline, past the store's own delivery, and is
        // still held back: the account is checked there as well.
        EXPECT_EQ(chain.Run(chain.pipeline->ProcessPendingAsync(chain.store->UnconfirmedOrders()[0])).Status,
                  IapPurchaseStatus::Pending);
    }

    // The token is new but the account is the same, which shows that an order is matched by
    // account and not by login.
    session.SetSession("token-3", "G1");
    chain.Start();
    EXPECT_EQ(Gems(), 100);
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());
    chain.Start();
    EXPECT_EQ(Gems(), 100);

    chain.Stop();
    // Written between two runs, through a temporary DataFolder that is gone at the end of the
    // statement, before Start opens the folder again. The order has no account field and its
    // transaction is not in the history, so G2 is granted its 500 on top of the 100.
    Engine::DataFolder(chain.folder.Path())
        .WriteAtomically(StandInStoreIapService::OrdersFile,
                         R"({"nextSequence": 2, "orders": [{"productId": "gems_500", "transactionId": "older-1", )"
                         R"("price": 4.99, "currencyCode": "USD", "productName": "Gems", "deferred": false}]})");
    session.SetSession("token-4", "G2");
    chain.Start();
    EXPECT_EQ(Gems(), 600);
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());
}

// The device refuses to write the orders file, as a full disk refuses a new file (here its temporary is
// taken by a folder). An order that cannot be kept is not bought; one whose confirmation cannot be written
// stays, in memory as in the file, and is confirmed again at a later delivery, granted once.
TEST_F(StandInStoreTest, AnOrderTheDeviceCannotKeepIsNotBoughtAndOneItCannotForgetIsConfirmedAgain)
{
    const auto temporary = chain.folder / (std::string(StandInStoreIapService::OrdersFile) + ".tmp");
    // The inner "taken" folder keeps the blocking one from being empty, so a plain remove cannot
    // clear it out of the way. Allowing writes again therefore takes remove_all.
    const auto refuseWrites = [&](bool refuse) {
        if (refuse)
            std::filesystem::create_directories(temporary / "taken");
        else
            std::filesystem::remove_all(temporary);
    };
    refuseWrites(true);
    const auto refused = Buy("gems_100");
    EXPECT_EQ(refused.Status, IapPurchaseStatus::Failed);
    EXPECT_EQ(refused.Message, StandInStoreIapService::StoreFailedReason);
    // The order has to be on disk before anything is granted, so a refused write gives neither
    // gems nor an order in memory.
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());

    // Kept while the disk had room, delivered at the next start while it has none.
    refuseWrites(false);
    chain.store->ScriptNext(Outcome::Interrupted);
    EXPECT_EQ(Buy("gems_100").Status, IapPurchaseStatus::Pending);
    refuseWrites(true);
    chain.Start();
    // The save lies in the preferences and not in this folder, so the grant and its record go
    // through while the confirmation cannot be written.
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(chain.store->UnconfirmedOrders().size(), 1u);
    // Delivers the same order again within this run. Its transaction is in the history, so the
    // total stays at 100, and the order stays too because writes are still refused.
    chain.Run(chain.store->RestoreAsync());
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(chain.store->UnconfirmedOrders().size(), 1u);

    refuseWrites(false);
    // With room again, this start's delivery can write the confirmation: the list empties and
    // nothing more is granted.
    chain.Start();
    EXPECT_EQ(Gems(), 100);
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());
}

TEST(StandInStoreMarketTest, PricesTitlesAndOrdersFollowThePlayersMarket)
{
    // Declared before the chain, so it outlives the store that follows it.
    Tavrik::DataExtensions::ObservableField<Language> language(Language::Ko);
    Testing::PurchaseChain chain{
        {GemRow(1, "gems_100", 100), GemRow(2, "gems_500", 500)},
        {MarketListing(Language::Ko, "₩1,200", 1200, "KRW", "다이아 100개"), Listing("gems_100", "$0.99", 0.99),
         MarketListing(Language::De, "1,09\u00a0€", 1.09, "EUR", "100 Juwelen"), Listing("gems_500", "$4.99", 4.99)}};
    chain.store->FollowMarket(language);
    int updates = 0;
    Engine::LifetimeToken life;
    // Subscribed after FollowMarket, so an update raised by that call would not be counted, and
    // the first one counted is the change to De.
    chain.store->SubscribeProductsUpdated(Engine::Callback<void()>(life, [&] { ++updates; }));

    EXPECT_EQ(chain.store->GetLocalizedPrice("gems_100"), "₩1,200");
    EXPECT_EQ(chain.store->GetLocalizedPrice("gems_500"), "$4.99") << "no Korean listing: the English one";
    // A deferred order stays in the list, where the price, currency and title it was made with can
    // be read.
    chain.store->ScriptNext(Outcome::Deferred);
    EXPECT_EQ(chain.Run(chain.store->PurchaseAsync("gems_100")).Status, IapPurchaseStatus::Deferred);
    auto order = chain.store->UnconfirmedOrders().back();
    EXPECT_EQ(order.CurrencyCode, "KRW");
    EXPECT_EQ(order.Price, 1200.0);
    EXPECT_EQ(order.ProductName, "다이아 100개");

    language.SetValue(Language::De);
    EXPECT_EQ(updates, 1) << "the shops hear of the new prices";
    EXPECT_EQ(chain.store->GetLocalizedPrice("gems_100"), "1,09\u00a0€");
    // No listing is for Ja, so the price falls back to the English one, and the change is still
    // announced.
    language.SetValue(Language::Ja);
    EXPECT_EQ(chain.store->GetLocalizedPrice("gems_100"), "$0.99");
    EXPECT_EQ(updates, 2);

    // At a restart the game's language goes before the store.
    {
        Tavrik::DataExtensions::ObservableField<Language> goneFirst(Language::De);
        // The store now follows this field instead of the first, which stands at Ja. After the
        // block the German price must remain, so the store keeps the last market without reading
        // the field that is gone.
        chain.store->FollowMarket(goneFirst);
        EXPECT_EQ(chain.store->GetLocalizedPrice("gems_100"), "1,09\u00a0€");
    }
    EXPECT_EQ(chain.store->GetLocalizedPrice("gems_100"), "1,09\u00a0€");
    chain.Stop();
}

TEST_F(StandInStoreTest, AnUnreadableOrdersFileIsSetAside)
{
    chain.Stop();
    {
        // Scoped so that this folder is closed before Start opens the same path.
        Engine::DataFolder folder(chain.folder.Path());
        folder.WriteAtomically(StandInStoreIapService::OrdersFile, "{not json");
    }
    chain.Start();
    EXPECT_TRUE(chain.store->UnconfirmedOrders().empty());
    // The broken file must not block later writes either: a purchase succeeds only if its order
    // can be kept.
    EXPECT_EQ(Buy("gems_100").Status, IapPurchaseStatus::Success);
}

} // namespace
} // namespace Quellmark::Shop
