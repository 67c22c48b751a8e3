/*
 * Runs a real `ArkShopService` against in-memory fakes and checks what it leaves behind. Each test
 * calls `Start` with its config rows, arranges purchase entries in the shared record where it
 * needs them, then lists items or buys. An ad purchase waits on the held ad until the test answers
 * it; a store purchase goes through the fake store, whose fulfilment calls back into the shop to
 * grant. Outcomes are read from the item state, the record entry, the granted bundles and the
 * toasts, with time taken from a clock the tests set by hand.
 */
#include "game/modes/ark/shop/ArkShopService.h"

#include "game/modes/ark/ArkShopSideFakes.h"
#include "game/modes/ark/ArkUtcTime.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
namespace Keys = Quellmark::LocalizationKeys;

// `AdRechargeHours` stays 0, so such an item is limited by counting, not by stock: what remains is
// `MaxCount` less the purchases of the current cycle, e.g. 5 - 3 = 2.
ArkShopConfig StoreItem(std::int32_t id, std::string product, EventShopCycleType cycle, std::int32_t maxCount,
                        StageRewardType type = StageRewardType::ArkGold, std::int32_t amount = 500)
{
    return {.Id = id,
            .ProductId = std::move(product),
            .RewardType = type,
            .RewardAmount = amount,
            .ShopCycleType = cycle,
            .MaxCount = maxCount,
            .IsAd = false,
            .AdRechargeHours = 0};
}

// Here `maxCount` is the ceiling of a stock that refills: with 3 and 4 hours, one unit comes back
// per 4 hours until 3 are held.
ArkShopConfig AdItem(std::int32_t id, std::int32_t maxCount, std::int32_t hours)
{
    return {.Id = id,
            .ProductId = "",
            .RewardType = StageRewardType::ArkRareKey,
            .RewardAmount = 1,
            .ShopCycleType = EventShopCycleType::Seasonal,
            .MaxCount = maxCount,
            .IsAd = true,
            .AdRechargeHours = hours};
}

// `day` is a day of January 2027 and the fixture's season starts on the 1st at 00:00, so hours
// into the season can be read off the arguments: `Utc(2, 12)` is 36 hours in, which lies on a
// 4-hour grid.
DateTime Utc(int day, int hour, int minute = 0)
{
    return DateTime::FromParts(2027, 1, day, hour, minute, 0, 0, DateTimeKind::Utc);
}

class ArkShopServiceTest : public ::testing::Test, protected ::Testing::ArkShopSideFixture
{
protected:
    ArkShopServiceTest()
    {
        localization.Texts[std::string(Keys::UiArkShopRemainingFormat)] = "left {0}";
        localization.Texts[std::string(Keys::UiArkShopFree)] = "FREE";
        iap.Prices = {{"ark_gold_daily", "$0.99"}, {"ark_keys", "$4.99"}};
        // The lambda looks `shop` up when it runs, because no service exists until `Start`. The
        // fulfilment hook returns nothing, so the grant's answer is kept in `granted` for the test
        // to check.
        iap.Fulfil = [this](const std::string& productId) { granted = shop->GrantPurchasedProduct(productId); };
    }

    // A second call replaces the rows and the service but leaves the record as it is. When
    // `adRemoved` is omitted the service receives an empty function, which would throw if it were
    // called without a check.
    void Start(std::vector<ArkShopConfig> rows, std::function<bool()> adRemoved = {})
    {
        ::Testing::PutArkRows(configs, std::move(rows));
        shop = std::make_shared<Modes::ArkShopService>(Modes::ArkShopServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .TimeService = &clock,
            .AdService = &ads,
            .IapService = &iap,
            .RewardGranter = &granter,
            .RewardSubstitutor = &substitutor,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .IsAdRemoved = std::move(adRemoved),
        });
    }

    // Returns a copy of the state at this moment, so call it again after each change. An unknown
    // id makes `value()` throw; a test that expects no item has to use `TryGetItem` itself.
    Modes::ArkShopItemState Item(std::int32_t id) { return shop->TryGetItem(id).value(); }

    // Finds the stored entry or appends a blank one, so a test can prepare history before the shop
    // has touched the item. The reference points into the record's list: ask again after the list
    // has grown or been cleared.
    Data::Ark::ArkShopPurchaseEntry& Entry(std::int32_t id)
    {
        for (auto& entry : Record().ShopPurchases)
            if (entry.ItemId == id)
                return entry;
        return Record().ShopPurchases.emplace_back(Data::Ark::ArkShopPurchaseEntry{.ItemId = id});
    }

    Modes::ArkShopPurchaseResult Buy(std::int32_t id, bool adAnswer = true)
    {
        auto task = shop->PurchaseAsync(id);
        // Still incomplete here means the purchase is waiting for the ad. A refusal before the ad
        // ends within the call, and then `adAnswer` plays no part.
        if (!task.IsCompleted())
        {
            // The answer has to go to the source the purchase is waiting on before that source is
            // replaced. The fresh one lets the next purchase wait again instead of finding an ad
            // already answered.
            ads.Pending.TrySetResult(adAnswer);
            ads.Pending = {};
        }
        return task.Result();
    }

    ::Testing::HeldArkAds ads;
    ::Testing::FulfillingStore iap;
    ::Testing::ArkRecordingGranter granter;
    ::Testing::CappingSubstitutor substitutor;
    // Declared after the fakes so that it is destroyed before them; the service holds raw pointers
    // to them.
    std::shared_ptr<Modes::ArkShopService> shop;
    bool granted = false;
};

TEST_F(ArkShopServiceTest, ListsTheItemsInIdOrderWithTheirPricesAndLimits)
{
    // The rows are deliberately out of order, and the table keys them by position: item 3 sits
    // under key 1. The list must therefore be ordered by `Id`, not by key.
    Start({StoreItem(3, "ark_keys", EventShopCycleType::Seasonal, 0), AdItem(2, 3, 4),
           StoreItem(1, "ark_gold_daily", EventShopCycleType::Daily, 5),
           StoreItem(4, "", EventShopCycleType::Daily, 1)});
    const auto& items = shop->RefreshItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].ItemId, 1);
    EXPECT_EQ(items[0].PriceText, "$0.99");
    EXPECT_EQ(items[0].RemainingText, "left 5/5");
    EXPECT_TRUE(items[0].IsPurchasable);
    EXPECT_EQ(items[1].PriceText, "FREE");
    EXPECT_EQ(items[1].MaxStock, 3);
    EXPECT_EQ(items[2].RemainingText, "");
    EXPECT_EQ(items[3].PriceText, "-");
    EXPECT_FALSE(items[3].IsPurchasable);
    // The same list is handed out again, refilled.
    EXPECT_EQ(&shop->GetItems(), &items);
    EXPECT_FALSE(shop->TryGetItem(9).has_value());

    // Neither the rows nor the record change here, so the new price and state show that
    // `TryGetItem` asks the store afresh.
    iap.Initialized = false;
    EXPECT_FALSE(Item(1).IsPurchasable);
    EXPECT_EQ(Item(1).PriceText, "-");
}

TEST_F(ArkShopServiceTest, ADailyCountRestartsWithTheUtcDayAndASeasonalOneLastsTheSeason)
{
    Start({StoreItem(1, "ark_gold_daily", EventShopCycleType::Daily, 5),
           StoreItem(2, "ark_keys", EventShopCycleType::Seasonal, 5)});
    for (auto id : {1, 2})
    {
        Entry(id).PurchaseCount = 3;
        // One minute before midnight of the previous day: the clock stands at 2 January 13:25, so
        // less than 14 hours have passed and it is the change of date that counts, not a full 24
        // hours.
        Entry(id).LastPurchaseUtcBinary = Modes::ArkUtcTime::ToBinary(Utc(1, 23, 59));
    }
    EXPECT_EQ(Item(1).RemainingText, "left 5/5");
    EXPECT_EQ(Item(2).RemainingText, "left 2/5");

    // A purchase today counts from 0 again.
    ASSERT_TRUE(Buy(1).Success);
    // 1 rather than 4: the stale count of 3 is dropped before the new purchase is added.
    EXPECT_EQ(Entry(1).PurchaseCount, 1);
    EXPECT_EQ(Item(1).RemainingText, "left 4/5");
}

TEST_F(ArkShopServiceTest, AnAdItemFirstListedMidSeasonGetsTheRefillsDueSinceTheSeasonStart)
{
    // Ten hours into the season with a 4-hour recharge, refills fell due at 04:00 and 08:00. That
    // gives a stock of 2, an anchor at 08:00 and two hours to wait until 12:00.
    clock.Now = Utc(1, 10);
    Start({AdItem(1, 3, 4)});
    shop->RefreshItems();
    EXPECT_EQ(Item(1).CurrentStock, 2);
    EXPECT_EQ(Modes::ArkUtcTime::FromBinary(Entry(1).LastChargeUtcBinary), Utc(1, 8));
    EXPECT_EQ(shop->GetTimeUntilNextCharge(1), TimeSpan(2, 0, 0));
    EXPECT_TRUE(Item(1).IsPurchasable);
    // The wait is still running, but the timer is not shown while there is stock to take.
    EXPECT_FALSE(Item(1).ShowChargeTimer);

    // Full, the anchor moves to the current boundary of the grid and the timer reads zero.
    clock.Now = Utc(1, 13, 25);
    shop->RefreshItems();
    EXPECT_EQ(Item(1).CurrentStock, 3);
    EXPECT_EQ(Modes::ArkUtcTime::FromBinary(Entry(1).LastChargeUtcBinary), Utc(1, 12));
    EXPECT_EQ(shop->GetTimeUntilNextCharge(1), TimeSpan::Zero());
}

TEST_F(ArkShopServiceTest, SpendingAFullStockStartsTheClockNowAndAPartialOneKeepsItOnTheGrid)
{
    Start({AdItem(1, 3, 4)});
    Entry(1).CurrentStock = 3;
    Entry(1).LastChargeUtcBinary = Modes::ArkUtcTime::ToBinary(Utc(2, 12));
    auto result = Buy(1);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(ads.Placements, std::vector<std::string>{"ark_shop_purchase"});
    EXPECT_EQ(Entry(1).CurrentStock, 2);
    // A full stock was not charging, so the 85 minutes since 12:00 earn nothing and the anchor
    // moves to the time of purchase.
    EXPECT_EQ(Modes::ArkUtcTime::FromBinary(Entry(1).LastChargeUtcBinary), Utc(2, 13, 25));
    ASSERT_EQ(granter.Bundles.size(), 1u);
    EXPECT_EQ(granter.Bundles[0].at(StageRewardType::ArkRareKey), 1);

    // An anchor off the grid, with 2 of 3 in stock. The purchase rounds it down to the last 4-hour
    // step since the season start, 12:00, instead of moving it to 13:25.
    Entry(1).LastChargeUtcBinary = Modes::ArkUtcTime::ToBinary(Utc(2, 12, 30));
    ASSERT_TRUE(Buy(1).Success);
    EXPECT_EQ(Entry(1).CurrentStock, 1);
    EXPECT_EQ(Modes::ArkUtcTime::FromBinary(Entry(1).LastChargeUtcBinary), Utc(2, 12));
}

TEST_F(ArkShopServiceTest, AnAdPurchaseRefusesWithoutStockOrReward)
{
    Start({AdItem(1, 3, 4), AdItem(2, 3, 0)});
    Entry(1).CurrentStock = 1;
    // Only 85 minutes old at 13:25, so no 4-hour refill can arrive during the test and hide a
    // change in stock.
    Entry(1).LastChargeUtcBinary = Modes::ArkUtcTime::ToBinary(Utc(2, 12));

    EXPECT_FALSE(Buy(1, false).Success);
    EXPECT_EQ(Entry(1).CurrentStock, 1);
    // An item without a recharge has no stock, no timer and is never sold.
    EXPECT_EQ(Item(2).CurrentStock, 0);
    EXPECT_FALSE(Item(2).ShowChargeTimer);
    EXPECT_FALSE(Item(2).IsPurchasable);
    EXPECT_EQ(shop->GetTimeUntilNextCharge(2), TimeSpan::Zero());
    EXPECT_FALSE(Buy(2).Success);
    // The stock spent while the ad played.
    auto task = shop->PurchaseAsync(1);
    // The purchase passed its first stock check before the ad. It must check again afterwards, or
    // the stock would fall below zero and a reward would be granted for nothing.
    Entry(1).CurrentStock = 0;
    ads.Pending.TrySetResult(true);
    EXPECT_FALSE(task.Result().Success);
    EXPECT_EQ(toasts.Shown,
              (std::vector<std::string>{Missing(Keys::ToastGameOverAdFail), Missing(Keys::ToastArkShopStockEmpty),
                                        Missing(Keys::ToastArkShopStockEmpty)}));
    EXPECT_TRUE(granter.Bundles.empty());
    EXPECT_FALSE(Buy(7).Success);
    EXPECT_EQ(toasts.Shown.back(), Missing(Keys::ToastShopStoreNotReady));
}

TEST_F(ArkShopServiceTest, AStorePurchaseHandsBackWhatItsFulfilmentGranted)
{
    Start({StoreItem(1, "ark_keys", EventShopCycleType::Seasonal, 2, StageRewardType::ArkEpicKey, 5)});
    // With room for 2 of the 5 keys, the other 3 become 3 * 10 = 30 gems. The result has to report
    // these two lines, not the 5 keys of the row.
    substitutor.EpicKeyRoom = 2;
    int changes = 0;
    shop->AddStateChanged(Engine::Callback<void()>(Engine::OwnerRef(), [&changes] { ++changes; }));
    const auto result = Buy(1);
    ASSERT_TRUE(result.Success);
    EXPECT_TRUE(granted);
    EXPECT_TRUE(result.WasExchanged);
    ASSERT_EQ(result.Rewards.size(), 2u);
    EXPECT_EQ(result.Rewards[0], (ArkGrantedReward{StageRewardType::ArkEpicKey, 2}));
    EXPECT_EQ(result.Rewards[1], (ArkGrantedReward{StageRewardType::ArkGem, 30}));
    // One purchase notifies once, although both the buying call and the fulfilment inside it take
    // part.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Entry(1).PurchaseCount, 1);
}

TEST_F(ArkShopServiceTest, AStorePurchaseRefusesBeforeTheStoreAndFailsSilentlyInIt)
{
    Start({StoreItem(1, "ark_keys", EventShopCycleType::Seasonal, 1), StoreItem(2, "", EventShopCycleType::Daily, 1),
           StoreItem(3, "unpriced", EventShopCycleType::Daily, 1)});
    {
        ::Testing::ExpectLogError log("[Ark]");
        EXPECT_FALSE(Buy(2).Success);
        EXPECT_EQ(log.Count(), 1);
    }
    EXPECT_FALSE(Buy(3).Success);
    // A failure reported by the store adds no toast: the two expected below belong to the refusals
    // of items 2 and 3.
    iap.Status = Contracts::IapPurchaseStatus::Failed;
    EXPECT_FALSE(Buy(1).Success);
    EXPECT_EQ(toasts.Shown,
              (std::vector<std::string>{Missing(Keys::ToastShopStoreNotReady), Missing(Keys::ToastShopStoreNotReady)}));
    iap.Status = Contracts::IapPurchaseStatus::Success;
    ASSERT_TRUE(Buy(1).Success);
    EXPECT_TRUE(Item(1).IsSoldOut);
    EXPECT_FALSE(Buy(1).Success);
    EXPECT_EQ(toasts.Shown.back(), Missing(Keys::ToastArkShopSoldOut));
    // The failed and the successful attempt reached the store. The refusals of items 2 and 3 and
    // the sold-out one did not.
    EXPECT_EQ(iap.Bought, (std::vector<std::string>{"ark_keys", "ark_keys"}));
}

TEST_F(ArkShopServiceTest, ADeliveredPurchaseIsGrantedPastItsLimit)
{
    Start({StoreItem(1, "ark_keys", EventShopCycleType::Seasonal, 1), AdItem(2, 3, 4)});
    // Already at its limit of 1. A delivered product is granted all the same and the count goes to
    // 2, while the text stops at 0 instead of showing -1.
    Entry(1).PurchaseCount = 1;
    EXPECT_TRUE(shop->GrantPurchasedProduct("ark_keys"));
    EXPECT_EQ(Entry(1).PurchaseCount, 2);
    EXPECT_EQ(granter.Bundles.size(), 1u);
    EXPECT_TRUE(Item(1).IsSoldOut);
    EXPECT_EQ(Item(1).RemainingText, "left 0/1");
    EXPECT_FALSE(shop->GrantPurchasedProduct(""));
    ::Testing::ExpectLogError log("[Ark]");
    EXPECT_FALSE(shop->GrantPurchasedProduct("ark_unknown"));
    EXPECT_EQ(log.Count(), 1);
}

TEST_F(ArkShopServiceTest, AnAdItemShowsAsAdFreeOnlyForAPlayerWithAdRemoval)
{
    Start({AdItem(1, 3, 4), StoreItem(2, "ark_keys", EventShopCycleType::Seasonal, 1)}, [] { return true; });
    EXPECT_TRUE(Item(1).IsAdRemoved);
    EXPECT_FALSE(Item(2).IsAdRemoved);
    // The new service has no ad-removal callback, which must read as "not removed".
    Start({AdItem(1, 3, 4)});
    EXPECT_FALSE(Item(1).IsAdRemoved);
}

TEST_F(ArkShopServiceTest, ANewSeasonRestartsEveryLimitAndStockFromItsStart)
{
    // 71 hours into the season, 17 refills have fallen due, but the stock is capped at 3. Both
    // items can be bought without a call to `RefreshItems` first.
    clock.Now = Utc(3, 23);
    Start({AdItem(1, 3, 4), StoreItem(2, "ark_keys", EventShopCycleType::Seasonal, 1)});
    ASSERT_TRUE(Buy(2).Success);
    ASSERT_TRUE(Buy(1).Success);
    EXPECT_TRUE(Item(2).IsSoldOut);

    // The season's reset empties the entries; the next season started an hour ago.
    clock.Now = Utc(8, 1);
    Record().ShopPurchases.clear();
    Record().LastSeasonStartDate = "2027-01-08T00:00:00Z";
    shop->RefreshItems();
    EXPECT_FALSE(Item(2).IsSoldOut);
    EXPECT_EQ(Item(1).CurrentStock, 0);
    // One hour into the new season no 4-hour refill is due, and the first comes at 04:00. Counted
    // from the old start, 169 hours would have filled the stock.
    EXPECT_EQ(shop->GetTimeUntilNextCharge(1), TimeSpan(3, 0, 0));
}

} // namespace
