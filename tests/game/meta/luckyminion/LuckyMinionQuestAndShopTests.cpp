/*
 * Tests the event's quests and its ticket shop against the fakes of a shared fixture. The test
 * classes put their config rows in their constructors; a test then calls StartQuests or StartShop,
 * which start the event service first because both services pay their tickets into it. Quests are
 * driven by messages published on the fixture's log, the shop by direct calls, and both by moving
 * the fixture's clock. Results are read back from snapshots, ticket counts, toasts and red dots.
 * Two fake stores split the purchase path: one merely answers with a status, the other runs the
 * real fulfilment, which is where tickets are paid and purchases counted.
 */
#include "engine/async/CompletionSource.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IIapService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/meta/luckyminion/LuckyMinionIapRewardHandler.h"
#include "game/meta/luckyminion/LuckyMinionQuestService.h"
#include "game/meta/luckyminion/LuckyMinionShopService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/purchases/IapCatalog.h"
#include "game/shop/purchases/IapRewardHandlers.h"
#include "game/shop/purchases/PurchaseFulfillmentPipeline.h"
#include "game/shop/purchases/PurchaseHistory.h"
#include "game/shop/support/PurchaseFakes.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
namespace Keys = LocalizationKeys;

// The text expected for a key, such as "[MISSING:abc]" for "abc". Comparing the marked key pins
// which message was shown without depending on a translation.
std::string Toast(std::string_view key)
{
    return "[MISSING:" + std::string(key) + "]";
}

// Mind the two flags at the end when adding a row: daily comes first, cumulative second, and
// swapping them still compiles.
LuckyMinionQuestConfig Quest(std::int32_t id, LuckyMinionQuestType type, std::int32_t step, std::int32_t required,
                             std::int32_t tickets, bool daily, bool cumulative)
{
    return {.Id = id,
            .DescriptionKey = "",
            .QuestType = type,
            .Step = step,
            .RequiredValue = required,
            .TicketReward = tickets,
            .DailyReset = daily,
            .Cumulative = cumulative};
}

class LuckyMinionQuestTest : public ::testing::Test, protected ::Testing::LuckyMinionFixture
{
protected:
    // The spin rows go in as steps 2, 1, 3, so a chain that followed row order would show quest 12
    // first. Its goals 10, 50 and 100 are cumulative. Gold spending is the one daily row; the
    // other types have a single step each, which makes their last step also their first.
    LuckyMinionQuestTest()
    {
        ::Testing::PutLuckyMinionRows<LuckyMinionQuestConfig>(
            configs, {Quest(12, LuckyMinionQuestType::Spin, 2, 50, 5, false, true),
                      Quest(11, LuckyMinionQuestType::Spin, 1, 10, 2, false, true),
                      Quest(13, LuckyMinionQuestType::Spin, 3, 100, 10, false, true),
                      Quest(1, LuckyMinionQuestType::Login, 1, 2, 1, false, true),
                      Quest(21, LuckyMinionQuestType::SpendGold, 1, 5, 1, true, false),
                      Quest(31, LuckyMinionQuestType::GamePlay, 1, 1, 1, false, false),
                      Quest(41, LuckyMinionQuestType::MonsterKill, 1, 3, 1, false, false)});
    }

    // The event service has to exist before the quest service, which receives it as a raw pointer.
    // It is therefore kept in the member and not in a local that would end with this call.
    std::shared_ptr<LuckyMinionQuestService> StartQuests()
    {
        event = StartEvent();
        auto quests = std::make_shared<LuckyMinionQuestService>(LuckyMinionQuestServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .LuckyMinionService = event.get(),
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .RedDotService = &redDots,
            .MessageBroker = &log,
            .TimeService = &clock,
        });
        quests->Initialize();
        return quests;
    }

    // Takes the first snapshot of the type, which is the step the player currently sees in that
    // chain. A type without a snapshot yields a default-made one instead of a failure.
    Contracts::LuckyMinionQuestSnapshot Shown(const LuckyMinionQuestService& quests, LuckyMinionQuestType kind)
    {
        for (const auto& snapshot : quests.GetQuests())
            if (snapshot.Config.QuestType == kind)
                return snapshot;
        return {};
    }

    // Owns the event service for the length of the test; the quest service under test does not
    // keep it alive.
    std::shared_ptr<LuckyMinionService> event;
};

// The 60 spins are one running total measured against each goal in turn: 60 reaches 10 and pays 2,
// still counts as 60 and reaches 50 for 5 more, then stays at 60 of 100 on the third step.
TEST_F(LuckyMinionQuestTest, ClaimAllCarriesACumulativeTotalThroughTheChainAndPaysOnce)
{
    auto quests = StartQuests();
    log.Publish(LuckyMinionSpinMessage{.Count = 60, .ContainsJackpot = false});
    EXPECT_TRUE(Shown(*quests, LuckyMinionQuestType::Spin).CanClaim);
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::Spin).Config.Id, 11);
    // A later step while an earlier one waits is refused.
    EXPECT_FALSE(quests->TryClaim(12));
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Toast(Keys::LuckyMinionToastNotClaimable)});

    // Recording starts with this call and fills the returned reference afterwards, so it has to
    // stand before the claim. One message for two paid steps shows that the tickets are added as
    // one sum.
    const auto& ticketMessages = log.Record<LuckyMinionTicketChangedMessage>();
    const auto paid = quests->TryClaimAll();
    ASSERT_TRUE(paid);
    // The login of the day was counted at the start but needs two days; 2 + 5 from the spin chain.
    EXPECT_EQ(*paid, 7);
    EXPECT_EQ(ticketMessages.size(), 1u);
    EXPECT_EQ(event->Tickets(), 7);
    const auto third = Shown(*quests, LuckyMinionQuestType::Spin);
    EXPECT_EQ(third.Config.Id, 13);
    EXPECT_EQ(third.Progress, 60);
    EXPECT_FALSE(third.CanClaim);
    // Nothing is left to pay: the login stands at 1 of 2 and the spin chain at 60 of 100.
    EXPECT_FALSE(quests->TryClaimAll());
}

TEST_F(LuckyMinionQuestTest, AStepWithAGoalStopsAtItAndOnlySpendsCount)
{
    auto quests = StartQuests();
    // Gold gained has a positive delta and is ignored. NewAmount is the same in the three
    // messages, so the sign and size of Delta alone decide the progress.
    log.Publish(GoldChangedMessage{.NewAmount = 100, .Delta = 300});
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::SpendGold).Progress, 0);
    log.Publish(GoldChangedMessage{.NewAmount = 100, .Delta = -3});
    // 3 + 4 would be 7, but this step is not cumulative and its progress is cut at the goal of 5.
    log.Publish(GoldChangedMessage{.NewAmount = 100, .Delta = -4});
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::SpendGold).Progress, 5);
    EXPECT_EQ(redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_LuckyMinion_Quest)), 1);
    ASSERT_TRUE(quests->TryClaim(21));
    // The chain has no second step to move on to, so the claimed one stays on show instead of
    // vanishing from the list.
    const auto done = Shown(*quests, LuckyMinionQuestType::SpendGold);
    EXPECT_TRUE(done.Claimed);
    EXPECT_EQ(done.Config.Id, 21);
}

// Kills are held back during a run and reach the quest when the stage rewards are granted. The two
// actual kills then give 2 of 3, and the third message, not an actual kill, adds nothing.
TEST_F(LuckyMinionQuestTest, ARunsKillsCountWhenItsStageRewardsAreGranted)
{
    auto quests = StartQuests();
    auto kill = EnemyDiedMessage{};
    kill.IsActualKill = true;
    log.Publish(kill);
    log.Publish(kill);
    kill.IsActualKill = false;
    log.Publish(kill);
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::MonsterKill).Progress, 0);
    log.Publish(StageRewardsGrantedMessage{});
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::MonsterKill).Progress, 2);
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::GamePlay).Progress, 1);
    // The held kills were used up by the first grant. A second grant without new kills must leave
    // the progress at 2 and not add the same two again.
    log.Publish(StageRewardsGrantedMessage{});
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::MonsterKill).Progress, 2);
}

TEST_F(LuckyMinionQuestTest, TheFirstVisitOfADayRestartsDailyStepsAndCountsALoginWhileTheEventRuns)
{
    auto quests = StartQuests();
    // The start has already counted the login of the first day, and a further check on the same
    // day adds nothing.
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::Login).Progress, 1);
    quests->CheckDailyReset();
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::Login).Progress, 1);
    // A full day moves the clock to the next UTC date, which the next check sees as a first visit:
    // the login goes from 1 to its goal of 2.
    clock.Advance(Engine::TimeSpan::FromDays(1));
    quests->CheckDailyReset();
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::Login).Progress, 2);
    ASSERT_TRUE(quests->TryClaim(1));
    // 9 gold is more than the goal of 5, so the daily step can be claimed on this second day and
    // has a claim to lose on the third.
    log.Publish(GoldChangedMessage{.NewAmount = 0, .Delta = -9});
    ASSERT_TRUE(quests->TryClaim(21));
    clock.Advance(Engine::TimeSpan::FromDays(1));
    quests->CheckDailyReset();
    // The new day clears both the claim and the progress of the daily gold step. The login step is
    // not daily and keeps its claim.
    const auto gold = Shown(*quests, LuckyMinionQuestType::SpendGold);
    EXPECT_FALSE(gold.Claimed);
    EXPECT_EQ(gold.Progress, 0);
    EXPECT_TRUE(Shown(*quests, LuckyMinionQuestType::Login).Claimed);
    // After the event nothing counts, and claims are refused.
    clock.Now = DateTime::FromDate(2027, 1, 2, DateTimeKind::Utc);
    // The same 9 gold filled the step while the event ran. Here the progress stays at 0, so the
    // closed window must be what stops it.
    log.Publish(GoldChangedMessage{.NewAmount = 0, .Delta = -9});
    EXPECT_EQ(Shown(*quests, LuckyMinionQuestType::SpendGold).Progress, 0);
    EXPECT_FALSE(quests->TryClaimAll());
    EXPECT_EQ(toasts.Shown.back(), Toast(Keys::LuckyMinionToastEventClosed));
}

// An ad whose end the test decides.
class HeldAds final : public Contracts::IAdService
{
public:
    int Shown = 0;
    // Each ad needs a source of its own, since one that has been settled cannot end a second ad. A
    // test that shows another ad assigns a new source first.
    Engine::CompletionSource<bool> Pending;

    Engine::Task<bool> ShowRewardedAdAsync(std::string) override
    {
        // Counted when the ad starts, not when it ends, so a test can see a second start while the
        // first ad is still open.
        ++Shown;
        return Pending.Task();
    }
};

// A store that answers every purchase with the status the test set.
class AnsweringStore final : public Contracts::IIapService
{
public:
    Contracts::IapPurchaseStatus Status = Contracts::IapPurchaseStatus::Success;
    // Product ids in the order they were asked for, whatever status was answered. An empty list
    // proves that the shop refused before it reached the store.
    std::vector<std::string> Bought;
    bool Initialized = true;

    bool IsInitialized() const override { return Initialized; }
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
    Engine::Task<> InitializeAsync() override { co_return; }
    // Answers and nothing more: no reward handler runs, so tickets or counts that change after
    // this call would have to come from the shop itself.
    Engine::Task<Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        Bought.push_back(productId);
        co_return Contracts::IapPurchaseResult{Status, productId, {}};
    }
    Engine::Task<> RestoreAsync() override { co_return; }
    // The price carries the product id, which lets a test see that the shop asked for the right
    // product: "tickets_10" becomes "$tickets_10".
    std::string GetLocalizedPrice(const std::string& productId) const override { return "$" + productId; }
};

// A store whose every purchase is a new order that the real fulfilment grants, with the server save
// that the test scripts; `Deliver` hands an earlier order over again, as the store does after a restart.
class FulfillingStore final : public Contracts::IIapService
{
public:
    FulfillingStore(const Tavrik::DataExtensions::IConfigsProvider& configs, Tavrik::Services::IDataService& data,
                    Tavrik::Services::IMessageBrokerService& broker, Tavrik::Services::ITimeService& clock)
        : _catalog(configs)
        , _history(data)
        , _dispatcher(_catalog, Handlers)
        , _pipeline(_dispatcher, _history, &_gate, broker, clock, Sync)
    {
        _pipeline.SetConfirmer(std::make_shared<Confirmer>());
    }

    // Filled by the test after the store is made, because the handler needs the shop and the shop
    // needs this store.
    Contracts::IapRewardHandlerMap Handlers;
    ::Testing::ScriptedSync Sync;
    int Orders = 0;

    // Used for new orders and for repeated ones alike. The transaction id tells them apart: the
    // same id handed over twice is the same order to the purchase history.
    Engine::Task<Contracts::IapPurchaseResult> Deliver(std::string productId, std::string transactionId)
    {
        return _pipeline.ProcessPendingAsync({std::move(productId), std::move(transactionId), 1.0, "USD", "", ""});
    }

    bool IsInitialized() const override { return true; }
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
    Engine::Task<> InitializeAsync() override { co_return; }
    Engine::Task<Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        // The counter is raised before it is used, so the first purchase is "T1" and the second
        // "T2". A direct call of Deliver leaves it alone, which keeps Orders equal to the
        // purchases the shop sent.
        return Deliver(std::move(productId), "T" + std::to_string(++Orders));
    }
    Engine::Task<> RestoreAsync() override { co_return; }
    std::string GetLocalizedPrice(const std::string&) const override { return ""; }

private:
    struct Confirmer final : Contracts::IPurchaseConfirmer
    {
        void Confirm(const Contracts::PendingOrderContext&) override {}
    };

    ::Testing::CountingGate _gate;
    // Members are built in the order they are declared. The catalog and the history have to stay
    // above the dispatcher and the pipeline, whose constructors take them.
    Shop::IapCatalog _catalog;
    Shop::PurchaseHistory _history;
    Shop::RewardDispatcher _dispatcher;
    Shop::PurchaseFulfillmentPipeline _pipeline;
};

class LuckyMinionShopTest : public ::testing::Test, protected ::Testing::LuckyMinionFixture
{
protected:
    // The rows go in as 3, 2, 1, 4 with their kinds mixed, so that the order of the shop's list
    // cannot come from the order of the rows.
    LuckyMinionShopTest()
    {
        ::Testing::PutLuckyMinionRows<LuckyMinionPackageConfig>(
            configs, {Package(3, LuckyMinionPurchaseType::Iap, 10, "tickets_10", 2, LuckyMinionCycleType::Seasonal),
                      Package(2, LuckyMinionPurchaseType::Ad, 3, "", 2, LuckyMinionCycleType::Daily),
                      Package(1, LuckyMinionPurchaseType::Free, 5, "", 1, LuckyMinionCycleType::Daily),
                      Package(4, LuckyMinionPurchaseType::Free, 1, "", -1, LuckyMinionCycleType::Daily)});
        redDots.RegisterNode(Contracts::RedDotPaths::LuckyMinionShopFree(1));
    }

    // A limit of -1 means no limit; package 4 uses it and its remaining count reads -1 as well.
    static LuckyMinionPackageConfig Package(std::int32_t id, LuckyMinionPurchaseType type, std::int32_t tickets,
                                            std::string product, std::int32_t limit, LuckyMinionCycleType cycle)
    {
        return {.Id = id,
                .PurchaseType = type,
                .TicketAmount = tickets,
                .IapProductId = std::move(product),
                .PurchaseLimit = limit,
                .CycleType = cycle,
                .DisplayNameKey = ""};
    }

    // The parameter hides the fixture's member of the same name, which is the data service, hence
    // the `this->store` below. Without an argument the shop gets the store that only answers.
    std::shared_ptr<LuckyMinionShopService> StartShop(Contracts::IIapService* store = nullptr)
    {
        event = StartEvent();
        auto shop = std::make_shared<LuckyMinionShopService>(LuckyMinionShopServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &this->store,
            .LuckyMinionService = event.get(),
            .IapService = store ? store : &iap,
            .AdService = &ads,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .RedDotService = &redDots,
            .TimeService = &clock,
        });
        shop->Initialize();
        return shop;
    }

    static std::int32_t Remaining(LuckyMinionShopService& shop, std::int32_t id)
    {
        for (const auto& snapshot : shop.GetPackages())
            if (snapshot.Config.Id == id)
                return snapshot.RemainingCount;
        // Stands for a package that is not listed. It cannot be -1, which is a real answer for a
        // package without a limit.
        return -2;
    }

    std::shared_ptr<LuckyMinionService> event;
    HeldAds ads;
    AnsweringStore iap;
};

// Rows 3, 2, 1, 4 come out as 1, 4, 2, 3. Only the store package has a price, and that price is
// asked of the store by product id.
TEST_F(LuckyMinionShopTest, PackagesListFreeThenAdThenStoreWithTheirLimitsAndPrices)
{
    auto shop = StartShop();
    const auto packages = shop->GetPackages();
    ASSERT_EQ(packages.size(), 4u);
    EXPECT_EQ(packages[0].Config.Id, 1);
    EXPECT_EQ(packages[1].Config.Id, 4);
    EXPECT_EQ(packages[1].RemainingCount, -1);
    EXPECT_EQ(packages[2].Config.Id, 2);
    EXPECT_EQ(packages[3].LocalizedPrice, "$tickets_10");
    EXPECT_EQ(packages[0].LocalizedPrice, "");
}

TEST_F(LuckyMinionShopTest, ADailyFreePackageOfLimitOneIsSoldOutUntilTheNextUtcDay)
{
    auto shop = StartShop();
    const auto dot = Contracts::RedDotPaths::LuckyMinionShopFree(1);
    EXPECT_EQ(redDots.GetValue(dot), 1);
    ASSERT_TRUE(shop->TryClaimFree(1));
    EXPECT_EQ(event->Tickets(), 5);
    EXPECT_EQ(Remaining(*shop, 1), 0);
    EXPECT_EQ(redDots.GetValue(dot), 0);
    EXPECT_FALSE(shop->TryClaimFree(1));
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Toast(Keys::LuckyMinionToastSoldOut)});
    // The last second of the day of the claim; one second later the UTC date changes. No reset is
    // called in between: reading the packages after midnight is enough to restore the count and
    // light the dot.
    clock.Now = DateTime::FromParts(2026, 12, 28, 23, 59, 59, 0, DateTimeKind::Utc);
    EXPECT_EQ(Remaining(*shop, 1), 0);
    clock.Advance(Engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(Remaining(*shop, 1), 1);
    EXPECT_EQ(redDots.GetValue(dot), 1);
    // A free claim of another kind's package, or an unknown one, is not claimable.
    EXPECT_FALSE(shop->TryClaimFree(2));
    EXPECT_FALSE(shop->TryClaimFree(99));
    EXPECT_EQ(toasts.Shown.back(), Toast(Keys::LuckyMinionToastNotClaimable));
    // Outside the event the dot is off though the package could be taken.
    clock.Now = DateTime::FromDate(2027, 1, 3, DateTimeKind::Utc);
    shop->CheckDailyReset();
    EXPECT_EQ(redDots.GetValue(dot), 0);
}

TEST_F(LuckyMinionShopTest, ASecondTapWhileAnAdShowsStartsNoSecondAd)
{
    auto shop = StartShop();
    auto first = shop->TryClaimAdAsync(2);
    // The first claim is still waiting for its ad. The second ends at once with false and without
    // a toast, since a double tap is no error the player has to read about.
    auto second = shop->TryClaimAdAsync(2);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(ads.Shown, 1);
    EXPECT_TRUE(toasts.Shown.empty());
    // Settling the source runs the waiting claim to its end inside this call, so its tickets and
    // its count can be checked right after.
    ads.Pending.TrySetResult(true);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_EQ(event->Tickets(), 3);
    EXPECT_EQ(Remaining(*shop, 2), 1);

    // The new source must be in place before the next claim, which takes its task when the ad
    // starts. That the ad starts at all shows the block on second taps was lifted when the first
    // claim ended.
    ads.Pending = {};
    auto unfinished = shop->TryClaimAdAsync(2);
    ads.Pending.TrySetResult(false);
    EXPECT_FALSE(unfinished.Result());
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Toast(Keys::ToastGameOverAdFail)});
    EXPECT_EQ(Remaining(*shop, 2), 1);
}

// A store whose products are not known yet is not asked: the player reads that it is not ready, not
// that the purchase failed, and nothing is counted.
TEST_F(LuckyMinionShopTest, AStoreNotReadyIsNotAskedAndSaysSo)
{
    auto shop = StartShop();
    // The status stays at Success, so nothing but this flag can explain the refusal.
    iap.Initialized = false;
    const auto before = Remaining(*shop, 3);
    EXPECT_FALSE(shop->PurchaseIapAsync(3).Result());
    EXPECT_TRUE(iap.Bought.empty());
    EXPECT_EQ(Remaining(*shop, 3), before);
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Toast(Keys::ToastShopStoreNotReady)});
}

TEST_F(LuckyMinionShopTest, AStorePurchaseIsCountedByItsFulfilmentWhichPaysWhateverTheWindowSays)
{
    auto shop = StartShop();
    struct Case
    {
        Contracts::IapPurchaseStatus Status;
        bool Taken;
        // A running total, as the toasts are not cleared between cases: Pending adds the one toast
        // and Success adds none, so both rows read 1.
        std::size_t Toasts;
    };
    // The store's answer alone counts nothing: a taken purchase was counted where it was paid.
    for (const auto& c :
         {Case{Contracts::IapPurchaseStatus::AlreadyOwned, true, 0},
          Case{Contracts::IapPurchaseStatus::InProgress, false, 0},
          Case{Contracts::IapPurchaseStatus::Pending, false, 1}, Case{Contracts::IapPurchaseStatus::Success, true, 1}})
    {
        iap.Status = c.Status;
        EXPECT_EQ(shop->PurchaseIapAsync(3).Result(), c.Taken);
        EXPECT_EQ(Remaining(*shop, 3), 2);
        EXPECT_EQ(toasts.Shown.size(), c.Toasts);
    }
    EXPECT_EQ(event->Tickets(), 0);

    // Called directly, as fulfilment would call it once a purchase is paid for. This is the point
    // where tickets and count change together: 10 tickets, and 2 left becomes 1.
    LuckyMinionIapRewardHandler handler(configs, *event, *shop);
    IapProductConfig product;
    product.Id = 20;
    product.ProductId = "tickets_10";
    EXPECT_TRUE(handler.HandleAsync(product).Result());
    EXPECT_EQ(event->Tickets(), 10);
    EXPECT_EQ(Remaining(*shop, 3), 1);
    // The event's end does not stop a taken purchase from paying, nor a reached limit.
    clock.Now = DateTime::FromDate(2027, 2, 1, DateTimeKind::Utc);
    EXPECT_TRUE(handler.HandleAsync(product).Result());
    EXPECT_TRUE(handler.HandleAsync(product).Result());
    EXPECT_EQ(event->Tickets(), 30);
    // Three purchases against a limit of 2 read 0 and not -1, which would mean no limit.
    EXPECT_EQ(Remaining(*shop, 3), 0);
    for (const auto* id : {"", "unknown"})
    {
        ::Testing::ExpectLogError expected("[LuckyMinionIap]");
        // A product id that matches no store package pays nothing and returns false. The log guard
        // lives for one pass of the loop, so each id is checked for an error of its own.
        product.ProductId = id;
        EXPECT_FALSE(handler.HandleAsync(product).Result());
    }
    EXPECT_EQ(event->Tickets(), 30);
}

TEST_F(LuckyMinionShopTest, APackageBoughtWhileTheServerSaveFailsCountsWithItsTicketsAndSellsNoMoreThanItsLimit)
{
    IapProductConfig product;
    product.Id = 20;
    product.ProductId = "tickets_10";
    // The kind is the key under which the dispatcher looks up the handler entered in the map
    // below; the row itself lets the catalog resolve the product id.
    product.Kind = IapProductKind::LuckyMinion;
    configs.AddConfigs<IapProductConfig>([](const IapProductConfig& row) { return row.Id; }, std::vector{product});
    // Declared before the shop so that it is destroyed after it; the shop holds only a pointer to
    // its store.
    FulfillingStore shopStore(configs, store, log, clock);
    auto shop = StartShop(&shopStore);
    LuckyMinionIapRewardHandler handler(configs, *event, *shop);
    // The handler lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // default one would delete an object that was never allocated.
    shopStore.Handlers[IapProductKind::LuckyMinion] =
        std::shared_ptr<Contracts::IIapRewardHandler>(&handler, [](Contracts::IIapRewardHandler*) {});

    // The tickets are granted and the order stays unconfirmed for the store to deliver again.
    shopStore.Sync.Answers = {::Testing::ScriptedSync::Answer::NotStored};
    {
        ::Testing::ExpectLogError expected("[IAP]");
        // The caller is told that the purchase failed although its 10 tickets are already granted.
        // The count has to follow the tickets and not this answer, or the limit of 2 would let a
        // third purchase through.
        EXPECT_FALSE(shop->PurchaseIapAsync(3).Result());
    }
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Toast(Keys::LuckyMinionToastPurchaseFailed)});
    EXPECT_EQ(event->Tickets(), 10);
    EXPECT_EQ(Remaining(*shop, 3), 1) << "the granted purchase counts against the limit of 2";

    EXPECT_TRUE(shop->PurchaseIapAsync(3).Result());
    EXPECT_EQ(event->Tickets(), 20);
    EXPECT_EQ(Remaining(*shop, 3), 0);
    EXPECT_FALSE(shop->PurchaseIapAsync(3).Result());
    EXPECT_EQ(toasts.Shown.back(), Toast(Keys::LuckyMinionToastSoldOut));
    // The third attempt was refused by the limit before the store was asked, so no order "T3"
    // exists.
    EXPECT_EQ(shopStore.Orders, 2);

    // The first order delivered again is only confirmed: neither paid nor counted twice.
    EXPECT_EQ(shopStore.Deliver("tickets_10", "T1").Result().Status, Contracts::IapPurchaseStatus::AlreadyOwned);
    EXPECT_EQ(event->Tickets(), 20);
    // Read from the saved record because the remaining count stops at 0 and would hide a third
    // count. The two orders give 2; counting the repeated delivery would give 3.
    EXPECT_EQ(Record().Purchases.at(0).SeasonCount, 2);
}

} // namespace
} // namespace Quellmark
