/*
 * Tests the special shop service: which packages it lists, which game events put timed offers on
 * sale, when an offer is pushed at the player, and how weekly and monthly products are claimed and
 * bought. A test publishes messages, scripts the stages, units, wallet and dice roll, or moves the
 * clock, then calls the service and reads its progress record. Offers mostly take two steps: an
 * event creates or arms one, and a TryTake call hands it out and clears its pending mark. The
 * calls therefore change state, and their order within a test matters.
 */
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/shop/special/SpecialShopFixture.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quellmark::Shop {
namespace {

using Testing::Package;
using Testing::Reach;
using Testing::SpecialShopFixture;

// The red dot that reports new packages. Reaching a package sets it and MarkVisited clears it.
constexpr const char* PackageDot = "Root/Lobby/MainTab/SpecialShop/Package";

// Reduces rows to their product ids in the order given, so one comparison checks both the content
// and the order of a listing.
std::vector<std::string> Ids(const std::vector<SpecialShopPackageConfig>& rows)
{
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row.ProductId);
    return ids;
}

// A row with a unit id claims that unit on purchase instead of granting its type and amount. The
// default of 0 makes a plain reward row.
SpecialShopPackageRewardConfig Reward(std::int32_t rowId, std::int32_t packageId, StageRewardType type,
                                      std::int32_t amount, std::int32_t unit = 0)
{
    return {.RowId = rowId, .PackageId = packageId, .RewardType = type, .Amount = amount, .UnitConfigId = unit};
}

// Stage 1 starts at best wave 7, which meets the package for wave 5 but not the one for wave 10.
// Raising the best wave to exactly 10 lists the second too, so the bound is inclusive. The final
// order has ids 4, 2 and 5, so the listing does not follow the ids.
TEST(SpecialShopCatalogueTest, ListsUnlockedUnboughtPermanentPackagesInCatalogueOrder)
{
    auto afterStarter = Package(4, "kzv.specialshop.after", 1);
    // Keeps this package out of the listing until the starter is bought, which the Buy(1) below
    // brings about.
    afterStarter.UnlockAfterProductId = "kzv.specialshop.starter";
    SpecialShopFixture f({Package(1, "kzv.specialshop.starter", 5), Reach(2, "kzv.specialshop.reach.2", 1, 10),
                          Package(3, "kzv.specialshop.gold.1", 0, 12), afterStarter,
                          Reach(5, "kzv.specialshop.reach.1", 1, 5)});
    f.stages.Best[1] = 7;
    EXPECT_EQ(Ids(f.shop->GetVisiblePackages()),
              (std::vector<std::string>{"kzv.specialshop.starter", "kzv.specialshop.reach.1"}))
        << "a timed offer, a package behind an unbought one and an unreached one are not listed";

    ASSERT_TRUE(f.Buy(1));
    f.stages.Best[1] = 10;
    EXPECT_EQ(
        Ids(f.shop->GetVisiblePackages()),
        (std::vector<std::string>{"kzv.specialshop.after", "kzv.specialshop.reach.2", "kzv.specialshop.reach.1"}));
    EXPECT_TRUE(f.shop->IsPurchased(1));

    f.chain.toasts.Shown.clear();
    // Noted before the attempt, because the purchase that succeeded above has already asked the
    // store.
    const auto asked = f.chain.sheet->Asked.size();
    EXPECT_FALSE(f.Buy(1));
    EXPECT_EQ(f.chain.toasts.Shown, (std::vector<std::string>{"already bought"}));
    EXPECT_EQ(f.chain.sheet->Asked.size(), asked) << "a bought package never reaches the store";
}

// Until the store has started, a package or a weekly product bought is refused with the toast and
// never reaches the store; its start tells the shop, whose prices then show.
TEST(SpecialShopCatalogueTest, NothingIsSoldBeforeTheStoreHasStarted)
{
    SpecialShopPeriodicConfig weekly;
    weekly.Id = 2;
    weekly.Cycle = EShopCycle::Weekly;
    weekly.ProductId = "weekly.two";
    weekly.PurchaseLimit = 2;
    // The two lists after the packages are the package rewards, empty here, and the periodic
    // products.
    SpecialShopFixture f({Package(1, "kzv.specialshop.starter", 1)}, {}, {weekly});
    // Starts the shop again with the store not ready yet. It becomes ready once the loop runs
    // frames, so the checks up to RunFrames all see the waiting state.
    f.Relaunch(false);
    int updates = 0;
    Engine::LifetimeToken lifetime;
    f.shop->SubscribeProductsUpdated({lifetime, [&updates] { ++updates; }});

    EXPECT_FALSE(f.shop->IsIapReady());
    EXPECT_TRUE(f.shop->GetLocalizedPrice("kzv.specialshop.starter").empty());
    f.chain.toasts.Shown.clear();
    const auto asked = f.chain.sheet->Asked.size();
    EXPECT_FALSE(f.Buy(1));
    EXPECT_FALSE(f.chain.Run(f.shop->PurchasePeriodicAsync(2)));
    // One toast for the package and one for the weekly product: both purchase paths make the
    // check.
    EXPECT_EQ(f.chain.toasts.Shown, (std::vector<std::string>{"store not ready", "store not ready"}));
    EXPECT_EQ(f.chain.sheet->Asked.size(), asked);

    f.chain.loop.RunFrames(2);
    // Exactly one notice for the store's start, even though two products are on sale.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(f.shop->IsIapReady());
    EXPECT_FALSE(f.shop->GetLocalizedPrice("kzv.specialshop.starter").empty());
    EXPECT_TRUE(f.Buy(1));
    EXPECT_TRUE(f.shop->IsPurchased(1));
    // The callback refers to the local counter. Locals are destroyed in reverse order, so the shop
    // in f outlives the counter, and the subscription ends here while both still exist.
    lifetime.End();
}

// Builds the service once for each dependency with that one set to null, and expects the
// constructor to throw an error whose text contains the dependency's name.
TEST(SpecialShopCatalogueTest, AMissingCollaboratorIsNamed)
{
    Testing::PurchaseChain chain({}, {});
    // Paired by position with the list of clearing functions below: names[i] must be the name
    // reported when clear[i] has run. A new dependency needs an entry at the same place in both.
    const std::vector<std::string> names{
        "iapService",    "dataService",       "toastService",          "localization",         "stageService",
        "redDotService", "messageBroker",     "timeService",           "rngService",           "skillCollectionService",
        "walletModel",   "skillGachaService", "unitCollectionService", "ancientWeaponService", "rewardGranter"};
    Testing::ScriptedStages stages;
    Testing::ScriptedUnits units;
    Testing::ScriptedSkills skills;
    Testing::OnePullGacha gacha;
    Testing::ScriptedWeapons weapons;
    Testing::FixedRng rng;
    WalletModel wallet(*chain.data);
    using D = SpecialShopService::Dependencies;
    const std::vector<std::function<void(D&)>> clear{[](D& d) { d.IapService = nullptr; },
                                                     [](D& d) { d.DataService = nullptr; },
                                                     [](D& d) { d.ToastService = nullptr; },
                                                     [](D& d) { d.Localization = nullptr; },
                                                     [](D& d) { d.StageService = nullptr; },
                                                     [](D& d) { d.RedDotService = nullptr; },
                                                     [](D& d) { d.MessageBroker = nullptr; },
                                                     [](D& d) { d.TimeService = nullptr; },
                                                     [](D& d) { d.RngService = nullptr; },
                                                     [](D& d) { d.SkillCollectionService = nullptr; },
                                                     [](D& d) { d.WalletModel = nullptr; },
                                                     [](D& d) { d.SkillGachaService = nullptr; },
                                                     [](D& d) { d.UnitCollectionService = nullptr; },
                                                     [](D& d) { d.AncientWeaponService = nullptr; },
                                                     [](D& d) { d.RewardGranter = nullptr; }};
    // Checks just the lengths. Two entries in a different order would show up later, as a wrong
    // name in the error.
    ASSERT_EQ(clear.size(), names.size());
    for (std::size_t missing = 0; missing < names.size(); ++missing)
    {
        // Filled completely on each pass, so the null of the pass before does not carry over and
        // exactly one dependency is missing.
        D d{.IapService = chain.store.get(),
            .DataService = chain.data.get(),
            .ToastService = &chain.toasts,
            .Localization = &chain.localization,
            .StageService = &stages,
            .RedDotService = &chain.redDots,
            .MessageBroker = &chain.broker,
            .TimeService = &chain.clock,
            .RngService = &rng,
            .SkillCollectionService = &skills,
            .WalletModel = &wallet,
            .SkillGachaService = &gacha,
            .UnitCollectionService = &units,
            .AncientWeaponService = &weapons,
            .RewardGranter = &chain.granter};
        clear[missing](d);
        try
        {
            SpecialShopService shop(d);
            // Reached only if the constructor accepted the null, which has to count as a failure,
            // since no exception would otherwise be noticed.
            ADD_FAILURE() << names[missing] << " was not refused";
        }
        catch (const std::exception& error)
        {
            EXPECT_NE(std::string(error.what()).find(names[missing]), std::string::npos) << error.what();
        }
    }
}

// The best wave of stage 2 jumps from 4 to 12. The package at 4 was reached before, 5 and 12 lie
// in the jump and 13 is still ahead, so ids 2 and 3 are queued: the old wave is excluded and the
// new one included.
TEST(SpecialShopReachTest, ABestWaveJumpQueuesTheReachedPackagesAndTheHighestIsPushedOnce)
{
    SpecialShopFixture f({Reach(1, "r.4", 2, 4), Reach(2, "r.5", 2, 5), Reach(3, "r.12", 2, 12),
                          Reach(4, "r.13", 2, 13), Reach(5, "r.s3", 3, 5)});
    // Set together with the message, because taking a push checks the stage's best wave again and
    // drops packages that are not reached.
    f.stages.Best[2] = 12;
    f.Publish(StageHighestWaveChangedMessage{.StageId = 2, .Wave = 12, .PreviousWave = 4});
    EXPECT_EQ(f.Progress().PendingReachForcedPackageIds, (std::vector<std::int32_t>{2, 3}));
    // The dot reads 1 although two packages were queued.
    EXPECT_EQ(f.chain.redDots.GetValue(PackageDot), 1);

    f.stages.Best[3] = 5;
    f.Publish(StageHighestWaveChangedMessage{.StageId = 3, .Wave = 5, .PreviousWave = 0});
    // The stage counts before the wave: stage 3 at wave 5 beats stage 2 at wave 12. Taking the
    // highest also empties the rest of the queue, so ids 2 and 3 are not pushed later.
    EXPECT_EQ(f.shop->TryTakeReachForcedPopup(), std::optional<std::int32_t>(5)) << "stage 3 is the higher reach";
    EXPECT_TRUE(f.Progress().PendingReachForcedPackageIds.empty());
    EXPECT_EQ(f.shop->TryTakeReachForcedPopup(), std::nullopt);

    f.shop->MarkVisited();
    EXPECT_EQ(f.chain.redDots.GetValue(PackageDot), 0);
}

// Puts ids in the queue directly, with no best wave recorded for their stages. The take returns
// nothing and still clears the queue, so stale entries are not tried again.
TEST(SpecialShopReachTest, PendingPackagesThatNoLongerQualifyAreDroppedAll)
{
    SpecialShopFixture f({Reach(1, "r.a", 2, 10), Reach(2, "r.b", 3, 5)});
    f.Progress().PendingReachForcedPackageIds = {1, 2};
    EXPECT_EQ(f.shop->TryTakeReachForcedPopup(), std::nullopt) << "neither stage is reached";
    EXPECT_TRUE(f.Progress().PendingReachForcedPackageIds.empty());
}

// A run fails when it ends less than three waves above the previous best. Against a best of 10,
// wave 12 counts as a failure and wave 13 resets the count. Waves 10 and 9 then make two failures
// in a row, and the second lets the push through.
TEST(SpecialShopFailureStreakTest, TwoRunsWithoutAThreeWaveGainPushAPackageOnce)
{
    SpecialShopFixture f({Package(1, "p.plain", 1), Reach(2, "p.reach", 1, 5)});
    // Keeps the reach package visible, so that there are two candidates and the choice between
    // them can be checked.
    f.stages.Best[1] = 5;
    const auto run = [&](std::int32_t wave, std::int32_t best) {
        f.Publish(RunEndedMessage{.StageId = 1, .WaveReached = wave, .PreviousBestWave = best});
    };
    run(12, 10);
    EXPECT_EQ(f.Progress().ConsecutiveFailedRunCount, 1) << "two waves more is still a failure";
    run(13, 10);
    EXPECT_EQ(f.Progress().ConsecutiveFailedRunCount, 0) << "three waves more resets it";
    run(10, 10);
    // One failure is not enough, and asking too early does not reset the count: the next failure
    // completes the pair.
    EXPECT_EQ(f.shop->TryTakeFailureStreakForcedPopup(), std::nullopt);
    run(9, 10);
    EXPECT_EQ(f.shop->TryTakeFailureStreakForcedPopup(), std::optional<std::int32_t>(2)) << "the reach package first";
    EXPECT_EQ(f.Progress().ConsecutiveFailedRunCount, 0);

    // This run falls nine waves short of its best and would be a failure in a known stage.
    f.Publish(RunEndedMessage{.StageId = 77, .WaveReached = 1, .PreviousBestWave = 10});
    EXPECT_EQ(f.Progress().ConsecutiveFailedRunCount, 0) << "a stage outside the catalogue counts nothing";
}

// The one package is a timed offer without an active instance, so there is nothing to push. The
// count of 3 is already past the two needed and is kept, so the push can come once a package is
// visible.
TEST(SpecialShopFailureStreakTest, WithNothingVisibleTheStreakWaits)
{
    SpecialShopFixture f({Package(1, "p.timed", 1, 12)});
    f.Progress().ConsecutiveFailedRunCount = 3;
    EXPECT_EQ(f.shop->TryTakeFailureStreakForcedPopup(), std::nullopt);
    EXPECT_EQ(f.Progress().ConsecutiveFailedRunCount, 3);
}

// Five timed offers, each set off by a different event. Package 7 carries one row with a unit and
// two gold rows, which lets a purchase show the unit claim and the summed grant together.
class SpecialShopOffersTest : public ::testing::Test
{
protected:
    SpecialShopFixture f{
        {Package(7, "kzv.specialshop.unit.berserker", 1, 24), Package(8, "kzv.specialshop.unit.guardian", 2, 24),
         Package(11, "kzv.specialshop.unit.keycat", 3, 24), Package(20, "kzv.specialshop.growth.5", 4, 24),
         Package(21, "kzv.specialshop.unlocktrigger.1", 5, 48)},
        {Reward(1, 7, StageRewardType::Gem, 300, 7), Reward(2, 7, StageRewardType::Gold, 1000),
         Reward(3, 7, StageRewardType::Gold, 500), Reward(4, 20, StageRewardType::ReinforcementStone, 50)}};
};

TEST_F(SpecialShopOffersTest, ABossWaveDeathPushesTheBerserkerOfferWhichOnceBoughtNeverReturns)
{
    f.Publish(PlayerDiedMessage{.KilledOnBossWave = true});
    f.Publish(PlayerDiedMessage{.KilledOnBossWave = true});
    // The second death finds the offer already on sale and adds no other.
    EXPECT_EQ(f.ActiveProducts(), (std::vector<std::string>{"kzv.specialshop.unit.berserker"}))
        << "one offer at a time";

    const auto entry = f.shop->TryTakeLobbyTimedForcedPopup();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->PackageId, 7);
    EXPECT_EQ(entry->ExpiresUtc, f.chain.clock.Now.AddHours(24));
    // Taking the push clears its pending mark but leaves the offer on sale, so it can still be
    // bought below.
    EXPECT_EQ(f.shop->TryTakeLobbyTimedForcedPopup(), std::nullopt) << "pushed once";

    ASSERT_TRUE(f.Buy(7));
    EXPECT_EQ(f.units.Claimed, (std::vector<std::int32_t>{7})) << "the unit row claims the unit, whatever its type";
    ASSERT_EQ(f.chain.granter.Granted.size(), 1u) << "both gold rows in one grant";
    EXPECT_EQ(f.chain.granter.Total(StageRewardType::Gold), 1500);
    // The 300 gems of the unit row are not paid out, because that row claims unit 7 instead.
    EXPECT_EQ(f.chain.granter.Total(StageRewardType::Gem), 0);
    EXPECT_TRUE(f.shop->IsPurchased(7));
    EXPECT_TRUE(f.ActiveProducts().empty());

    // The purchase record outlives the relaunch, so the same trigger no longer creates the offer
    // in a later session.
    f.Relaunch();
    f.Publish(PlayerDiedMessage{.KilledOnBossWave = true});
    EXPECT_TRUE(f.ActiveProducts().empty());
    EXPECT_EQ(f.shop->TryTakeLobbyTimedForcedPopup(), std::nullopt);
}

TEST_F(SpecialShopOffersTest, AnExpiredQueuedOfferIsSkippedForTheNextOne)
{
    // One death with both flags sets off two offers, and the berserker is queued ahead of the
    // guardian.
    f.Publish(PlayerDiedMessage{.KilledBySelfDestruct = true, .KilledOnBossWave = true});
    EXPECT_EQ(f.Progress().PendingLobbyTimedForcedProductIds,
              (std::vector<std::string>{"kzv.specialshop.unit.berserker", "kzv.specialshop.unit.guardian"}));
    // The expiry is stored as text, so the test writes it through the service's own formatter. One
    // minute in the past is enough to end the first offer.
    f.Progress().ActiveTimedPackages.front().ExpiresUtc =
        SpecialShopService::FormatTimestamp(f.chain.clock.Now.AddMinutes(-1));
    const auto entry = f.shop->TryTakeLobbyTimedForcedPopup();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->PackageId, 8);
}

TEST_F(SpecialShopOffersTest, KeycatNeedsTheMaximumGradeAndAnUnownedUnit)
{
    // A roll of 0 passes any percentage chance, so owning the unit is the one thing that can hold
    // back the first attempt.
    f.rng.IntValue = 0;
    f.units.Owned = {11};
    f.Publish(RunEndedMessage{.StageId = 1, .WaveReached = 5, .HasMaxGradeSkill = true});
    EXPECT_TRUE(f.ActiveProducts().empty());
    f.units.Owned.clear();
    f.Publish(RunEndedMessage{.StageId = 1, .WaveReached = 5, .HasMaxGradeSkill = true});
    EXPECT_EQ(f.ActiveProducts(), (std::vector<std::string>{"kzv.specialshop.unit.keycat"}));
}

// Unit 1 reaches level 5, and two hours later unit 2 does. The one offer is handed over to unit 2
// and its 24 hours start again, so it ends 26 hours after the first level-up. Unit 3 at level 4 is
// under the trigger level of 5 and changes nothing.
TEST(SpecialShopGrowthTest, LevelUpsShareOneOfferThatCountsItsPurchases)
{
    auto growth = Package(20, "kzv.specialshop.growth.5", 1, 24);
    growth.TriggerUnitLevel = 5;
    SpecialShopFixture f({growth}, {Reward(1, 20, StageRewardType::ReinforcementStone, 50)});
    f.Publish(UnitLevelUpMessage{.UnitConfigId = 1, .NewLevel = 5});
    f.chain.clock.Advance(Engine::TimeSpan::FromHours(2));
    f.Publish(UnitLevelUpMessage{.UnitConfigId = 2, .NewLevel = 5});
    f.Publish(UnitLevelUpMessage{.UnitConfigId = 3, .NewLevel = 4});
    ASSERT_EQ(f.Progress().ActiveTimedPackages.size(), 1u);
    const auto& instance = f.Progress().ActiveTimedPackages.front();
    EXPECT_EQ(instance.TriggerUnitConfigId, 2);
    EXPECT_EQ(instance.RemainingPurchaseCount, 2);
    EXPECT_EQ(SpecialShopService::TryParseTimestamp(instance.ExpiresUtc), f.chain.clock.Now.AddHours(24));

    // Asking for the wrong unit leaves the trigger in place for unit 2.
    EXPECT_EQ(f.shop->TryTakeUnitGrowthTrigger(1), std::nullopt) << "the offer moved on to the second unit";
    const auto entry = f.shop->TryTakeUnitGrowthTrigger(2);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->RemainingPurchaseCount, 2);
    // Taking the growth trigger also removes the offer from the lobby queue, so the same offer is
    // not pushed in two places.
    EXPECT_TRUE(f.Progress().PendingLobbyTimedForcedProductIds.empty()) << "the lobby does not push it again";
    EXPECT_EQ(f.shop->TryTakeUnitGrowthTrigger(2), std::nullopt);

    ASSERT_TRUE(f.Buy(20));
    EXPECT_FALSE(f.shop->IsPurchased(20)) << "a growth package is never bought for good";
    // Buying does not lower the count by itself. It is still 2 after Buy, and each
    // ConsumeTimedInstance takes one off; at 0 the offer is removed. The caller of a purchase has
    // to make this call.
    f.shop->ConsumeTimedInstance(entry->InstanceId);
    ASSERT_EQ(f.Progress().ActiveTimedPackages.size(), 1u);
    EXPECT_EQ(f.Progress().ActiveTimedPackages.front().RemainingPurchaseCount, 1);
    f.shop->ConsumeTimedInstance(entry->InstanceId);
    EXPECT_TRUE(f.Progress().ActiveTimedPackages.empty());
}

// Follows a 48-hour offer: pushed once in the session that made it, then again when 12 hours or
// less are left. After a relaunch, 18 hours gone leaves 30 and no push, and 36 hours gone leaves
// exactly 12, which is within the limit.
TEST(SpecialShopUnlockTriggerTest, ThePushComesInItsSessionAndOnceMoreInItsLastTwelveHours)
{
    SpecialShopFixture f({Package(21, "kzv.specialshop.unlocktrigger.1", 1, 48)});
    f.Publish(UnitUnlockedMessage{.UnitConfigId = 3, .ByGemPurchase = false});
    EXPECT_TRUE(f.ActiveProducts().empty()) << "a unit unlocked without gems";
    f.Publish(UnitUnlockedMessage{.UnitConfigId = 3, .ByGemPurchase = true});
    EXPECT_EQ(f.Pending, (std::vector<std::string>{"SproutUnitGrowth"}));
    EXPECT_TRUE(f.shop->TryTakeLobbyTimedForcedPopup());
    EXPECT_FALSE(f.shop->TryTakeLobbyTimedForcedPopup());

    // Ends the session in which the offer was made, so what follows tests the reminder and not the
    // first push.
    f.Relaunch();
    f.chain.clock.Advance(Engine::TimeSpan::FromHours(18));
    EXPECT_FALSE(f.shop->TryTakeLobbyTimedForcedPopup()) << "30 hours left";
    f.chain.clock.Advance(Engine::TimeSpan::FromHours(18));
    EXPECT_TRUE(f.shop->TryTakeLobbyTimedForcedPopup()) << "12 hours left";
    EXPECT_FALSE(f.shop->TryTakeLobbyTimedForcedPopup());
    // A second unit bought with gems neither adds an offer nor replaces the running one.
    f.Publish(UnitUnlockedMessage{.UnitConfigId = 4, .ByGemPurchase = true});
    EXPECT_EQ(f.Progress().ActiveTimedPackages.size(), 1u) << "made once";
}

// The five steps of the gold family, each a 12-hour offer. The tests use the order of the steps as
// well as the offers themselves.
class SpecialShopGoldTest : public ::testing::Test
{
protected:
    SpecialShopFixture f{{Package(1, "kzv.specialshop.gold.1", 1, 12), Package(2, "kzv.specialshop.gold.2", 2, 12),
                          Package(3, "kzv.specialshop.gold.3", 3, 12), Package(4, "kzv.specialshop.gold.4", 4, 12),
                          Package(5, "kzv.specialshop.gold.5", 5, 12)}};
};

// Both limits are needed. A spend of 60000 that leaves 50000 fails on what is left, and a spend of
// 49999 that leaves 10 fails on the spend. A spend of exactly 50000 that leaves 49999 passes both
// and arms the roll.
TEST_F(SpecialShopGoldTest, OnlyALargeSpendThatLeavesLittleArmsTheLobbyRoll)
{
    f.Publish(GoldChangedMessage{.NewAmount = 50000, .Delta = -60000});
    f.Publish(GoldChangedMessage{.NewAmount = 10, .Delta = -49999});
    EXPECT_FALSE(f.Progress().GoldPackageSpendPendingLobbyRoll);
    f.Publish(GoldChangedMessage{.NewAmount = 49999, .Delta = -50000});
    EXPECT_TRUE(f.Progress().GoldPackageSpendPendingLobbyRoll);

    // The message has only armed the roll. It is made when the lobby asks, so the value has to be
    // set before this call and not before the message.
    f.rng.IntValue = 0;
    const auto entry = f.shop->TryTakeLobbyTimedForcedPopup();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->PackageId, 1);
    EXPECT_FALSE(f.Progress().GoldPackageSpendPendingLobbyRoll);
    // 12 hours of offer and 24 of cooldown put the next trigger 36 hours from now.
    EXPECT_EQ(SpecialShopService::TryParseTimestamp(f.Progress().GoldPackageNextTriggerUtc),
              f.chain.clock.Now.AddHours(12 + 24))
        << "the cooldown runs from the offer's end";

    // Two more triggers of the gold offer arrive while it is on sale. The lobby call uses them up
    // without a second offer, so they do not wait and fire once this one ends.
    f.Publish(CurrencyChargeGuideConfirmedMessage{.Section = ShopSectionKind::Gold});
    f.Publish(DailyShopRefreshedMessage{.ByUserRefresh = true});
    EXPECT_FALSE(f.shop->TryTakeLobbyTimedForcedPopup()) << "the offer is on sale already";
    EXPECT_FALSE(f.Progress().GoldPackageRefreshPendingLobbyRoll) << "the flag is cleared all the same";
    EXPECT_EQ(f.Progress().ActiveTimedPackages.size(), 1u);
}

// Buying a step takes its offer away, starts a cooldown and rolls for the next step. A failed roll
// keeps the next step pending, and the lobby rolls for it again.
TEST_F(SpecialShopGoldTest, BuyingAStepArmsTheNextOneAndThe24HourCooldown)
{
    // High enough to miss the 50 percent chance of the next step.
    f.rng.IntValue = 99;
    // The offer has 5 hours left, which tells the two cooldown rules apart: counting from the
    // purchase gives 24 hours, counting from the offer's end would give 29.
    f.Progress().ActiveTimedPackages.push_back(
        {"id1", "kzv.specialshop.gold.1", SpecialShopService::FormatTimestamp(f.chain.clock.Now.AddHours(5)), 0, 1});
    ASSERT_TRUE(f.Buy(1));
    EXPECT_EQ(SpecialShopService::TryParseTimestamp(f.Progress().GoldPackageNextTriggerUtc),
              f.chain.clock.Now.AddHours(24))
        << "24 hours after the purchase";
    EXPECT_TRUE(f.ActiveProducts().empty()) << "the bought offer is gone and the 50 percent roll failed";
    EXPECT_EQ(f.Progress().ChainPendingLobbyRollProductIds, (std::vector<std::string>{"kzv.specialshop.gold.2"}));
    EXPECT_FALSE(f.shop->IsPurchased(1)) << "a family step can come again";

    // The roll now passes, and step 2 is taken from the pending list. Nothing was published in
    // between, so the pending entry alone brings it out.
    f.rng.IntValue = 0;
    EXPECT_EQ(f.shop->TryTakeLobbyTimedForcedPopup()->PackageId, 2) << "re-rolled at the lobby";
    EXPECT_TRUE(f.Progress().ChainPendingLobbyRollProductIds.empty());

    // The same value of 99 that held step 2 back. Buying step 3 under it still puts step 4 on
    // sale, so that move does not depend on the roll.
    f.rng.IntValue = 99;
    ASSERT_TRUE(f.Buy(2));
    ASSERT_TRUE(f.Buy(3));
    EXPECT_EQ(f.ActiveProducts(), (std::vector<std::string>{"kzv.specialshop.gold.4"})) << "a step up is certain";
    EXPECT_EQ(f.Pending, (std::vector<std::string>{"ChainPurchase"}));
    EXPECT_EQ(f.PendingWhilePublishing, std::vector<bool>{true});
}

// 80 would miss a 75 percent chance, so the first offer can come only from the rule that the first
// spend is certain. That rule is then marked as used, and the second spend depends on the roll.
TEST(SpecialShopResonanceTest, TheFirstSpendUnlocksForCertainLaterOnesAtSeventyFive)
{
    SpecialShopFixture f({Package(1, "kzv.specialshop.resonancestone", 1, 12)});
    f.rng.IntValue = 80;
    f.Publish(ResonanceStoneChangedMessage{.NewAmount = 0, .Delta = -1});
    EXPECT_TRUE(f.shop->TryTakeLobbyTimedForcedPopup());
    EXPECT_TRUE(f.Progress().ResonanceStonePackageFirstSpendConsumed);

    // The 12 hours of the offer and 72 hours after it have passed, so the refusal below is due to
    // the roll and not to an offer or cooldown still running.
    f.chain.clock.Advance(Engine::TimeSpan::FromHours(12 + 72));
    f.Publish(ResonanceStoneChangedMessage{.NewAmount = 0, .Delta = -1});
    EXPECT_FALSE(f.shop->TryTakeLobbyTimedForcedPopup()) << "80 misses 75";
}

// The weapon slots are all open, whether empty or equipped, and the roll of 0 passes. Step 3 is
// then handed out although step 1 is on offer in the same catalogue.
TEST(SpecialShopResonanceTest, WithEverySlotOpenTheThirdStepMayStandIn)
{
    SpecialShopFixture f(
        {Package(1, "kzv.specialshop.resonancestone", 1, 12), Package(3, "kzv.specialshop.resonancestone.3", 3, 12)});
    f.rng.IntValue = 0;
    f.weapons.Slots = {Testing::ScriptedWeapons::SlotState::OpenEmpty, Testing::ScriptedWeapons::SlotState::Equipped,
                       Testing::ScriptedWeapons::SlotState::OpenEmpty};
    f.Publish(ResonanceStoneChangedMessage{.NewAmount = 0, .Delta = -5});
    EXPECT_EQ(f.shop->TryTakeLobbyTimedForcedPopup()->PackageId, 3);
}

// With the roll at 99, the first run ends without an offer. The second run also stays under the
// best wave of 40 and brings the offer under the same roll, so no roll can have decided it.
TEST(SpecialShopReinforceTest, AStagnantSecondRunUnlocksWithoutARoll)
{
    SpecialShopFixture f({Package(1, "kzv.specialshop.reinforcestone", 1, 12)});
    f.units.Owned = {1, 2};
    f.rng.IntValue = 99;
    f.Publish(RunEndedMessage{.StageId = 1, .WaveReached = 26, .PreviousBestWave = 40});
    EXPECT_TRUE(f.ActiveProducts().empty()) << "the first run of a session needs the roll";
    f.Publish(RunEndedMessage{.StageId = 1, .WaveReached = 30, .PreviousBestWave = 40});
    EXPECT_EQ(f.ActiveProducts(), (std::vector<std::string>{"kzv.specialshop.reinforcestone"}));
    // Counted from the moment of the unlock. The gold offer instead adds its cooldown to the
    // offer's end, which would give 84 hours here.
    EXPECT_EQ(SpecialShopService::TryParseTimestamp(f.Progress().ReinforceStonePackageNextTriggerUtc),
              f.chain.clock.Now.AddHours(72));
}

// The roll of 0 always passes, so the two refusals come from the conditions: first no pull has
// been made, then the wallet still holds one. The offer appears when a pull was made and the
// wallet is at 0.
TEST(SpecialShopSkillKeyTest, ClosingTheGachaOffersTheKeyOnlyWhenThePullsRunOut)
{
    SpecialShopFixture f({Package(1, "kzv.specialshop.skillkey.1", 1, 6)});
    f.rng.IntValue = 0;
    EXPECT_FALSE(f.shop->TryTakeSkillGachaCloseTrigger()) << "no pull this session";
    f.wallet->UnidentifiedSkill().SetValue(1);
    // The drop by one is what tells the service of a pull in this session.
    f.Publish(UnidentifiedSkillChangedMessage{.NewAmount = 1, .Delta = -1});
    EXPECT_FALSE(f.shop->TryTakeSkillGachaCloseTrigger()) << "one more pull is paid for";
    // No message goes with this change, so the service has to read the wallet itself when the
    // gacha closes.
    f.wallet->UnidentifiedSkill().SetValue(0);
    const auto entry = f.shop->TryTakeSkillGachaCloseTrigger();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(f.Progress().PendingLobbyTimedForcedProductIds.empty()) << "shown by the gacha, not the lobby";
    EXPECT_EQ(SpecialShopService::TryParseTimestamp(f.Progress().SkillKeyPackageNextTriggerUtc),
              f.chain.clock.Now.AddHours(24));
    // Closing the gacha again brings nothing, because the offer is on sale and its cooldown is
    // running.
    EXPECT_FALSE(f.shop->TryTakeSkillGachaCloseTrigger());
}

// The handler gets a product whose id is not in the empty catalogue. It returns false without
// throwing and logs an error.
TEST(SpecialShopHandlerTest, AnUnknownProductIsRefusedAndLogged)
{
    SpecialShopFixture f({});
    // Stands before the call, so that the error logged there counts as expected.
    Testing::ExpectLogError expected("[SpecialShopIap]");
    SpecialShopIapRewardHandler handler(&f.chain.configs, &f.chain.granter, &f.units, f.shop.get());
    EXPECT_FALSE(f.chain.Run(
        handler.HandleAsync(Testing::Product(3, "kzv.specialshop.none", IapProductKind::SpecialShopPackage))));
}

class SpecialShopPeriodicTest : public ::testing::Test
{
protected:
    static SpecialShopPeriodicConfig Row(std::int32_t id, EShopCycle cycle, bool free, std::string product,
                                         std::int32_t limit)
    {
        SpecialShopPeriodicConfig row;
        row.Id = id;
        row.Cycle = cycle;
        row.IsFree = free;
        row.ProductId = std::move(product);
        row.PurchaseLimit = limit;
        return row;
    }

    // The first two lists, packages and package rewards, are empty because periodic products are
    // separate from them. The free weekly product has two gem rows of 20 and 30, one paid product
    // has a limit of 2, one has no limit, and the monthly cycle has no free product.
    SpecialShopFixture f{
        {},
        {},
        {Row(1, EShopCycle::Weekly, true, "", 0), Row(2, EShopCycle::Weekly, false, "weekly.two", 2),
         Row(3, EShopCycle::Weekly, false, "weekly.any", 0), Row(4, EShopCycle::Monthly, false, "monthly.one", 1)},
        {{1, 1, StageRewardType::Gem, 20}, {2, 1, StageRewardType::Gem, 30}, {3, 2, StageRewardType::Gold, 1000}}};
};

// The Sunday at 23:59 belongs to the week that began on Monday 28 December, so a week may start in
// the year before. One minute later the time left goes from 1 minute to 7 full days and the claim
// no longer counts.
TEST_F(SpecialShopPeriodicTest, WeeksStartOnMondayAndMonthsOnTheFirst)
{
    using Engine::DateTime;
    const auto sunday = DateTime::FromParts(2027, 1, 3, 23, 59, 0, 0, Engine::DateTimeKind::Utc);
    EXPECT_EQ(SpecialShopService::GetCurrentPeriodStart(EShopCycle::Weekly, sunday),
              DateTime::FromParts(2026, 12, 28, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
    EXPECT_EQ(SpecialShopService::GetNextPeriodStart(
                  EShopCycle::Monthly, DateTime::FromParts(2027, 1, 31, 12, 0, 0, 0, Engine::DateTimeKind::Utc)),
              DateTime::FromParts(2027, 2, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
    // The largest date has no following Monday, so the result stays at the maximum instead of
    // overflowing.
    EXPECT_EQ(SpecialShopService::GetNextPeriodStart(EShopCycle::Weekly, DateTime::MaxValue()), DateTime::MaxValue());

    f.chain.clock.Now = sunday;
    EXPECT_TRUE(f.shop->ClaimPeriodicFree(EShopCycle::Weekly));
    EXPECT_EQ(f.shop->GetPeriodicTimeLeft(EShopCycle::Weekly), Engine::TimeSpan::FromMinutes(1));
    f.chain.clock.Advance(Engine::TimeSpan::FromMinutes(1));
    EXPECT_EQ(f.shop->GetPeriodicTimeLeft(EShopCycle::Weekly), Engine::TimeSpan::FromDays(7));
    EXPECT_FALSE(f.shop->IsPeriodicFreeClaimed(EShopCycle::Weekly)) << "a new week";
}

TEST_F(SpecialShopPeriodicTest, TheFreeProductIsClaimedOnceAPeriodAsOneSummedGrant)
{
    // The dots are brought up to date by this call. After a claim the service clears the weekly
    // one without another refresh.
    f.shop->RefreshPeriodicFreeRedDots();
    EXPECT_EQ(f.chain.redDots.GetValue("Root/Lobby/MainTab/SpecialShop/Weekly"), 1);
    EXPECT_EQ(f.chain.redDots.GetValue("Root/Lobby/MainTab/SpecialShop/Monthly"), 0) << "no free monthly product";
    EXPECT_TRUE(f.shop->ClaimPeriodicFree(EShopCycle::Weekly));
    ASSERT_EQ(f.chain.granter.Granted.size(), 1u);
    // The rows of 20 and 30 gems arrive as one grant of 50.
    EXPECT_EQ(f.chain.granter.Total(StageRewardType::Gem), 50);
    EXPECT_EQ(f.chain.gate.Opened, 1) << "inside one write batch";
    EXPECT_EQ(f.chain.redDots.GetValue("Root/Lobby/MainTab/SpecialShop/Weekly"), 0);

    // The refused second claim shows a toast and leaves the total at 50.
    EXPECT_FALSE(f.shop->ClaimPeriodicFree(EShopCycle::Weekly));
    EXPECT_EQ(f.chain.toasts.Shown, (std::vector<std::string>{"claimed already"}));
    EXPECT_EQ(f.chain.granter.Total(StageRewardType::Gem), 50);
}

// Product 2 sells twice for 1000 gold each, and the third try is refused. The count belongs to the
// period, so a week later the full limit of 2 is back.
TEST_F(SpecialShopPeriodicTest, ALimitedProductSellsItsLimitEachPeriod)
{
    EXPECT_EQ(f.shop->GetPeriodicRemainingPurchases(2), 2);
    EXPECT_TRUE(f.chain.Run(f.shop->PurchasePeriodicAsync(2)));
    EXPECT_TRUE(f.chain.Run(f.shop->PurchasePeriodicAsync(2)));
    EXPECT_EQ(f.chain.granter.Total(StageRewardType::Gold), 2000);
    EXPECT_EQ(f.shop->GetPeriodicRemainingPurchases(2), 0);
    EXPECT_FALSE(f.chain.Run(f.shop->PurchasePeriodicAsync(2)));
    EXPECT_EQ(f.chain.toasts.Shown, (std::vector<std::string>{"already bought"}));
    EXPECT_EQ(f.shop->GetPeriodicRemainingPurchases(3), 0) << "no limit counts as none left";
    // Product 3 can be bought although 0 purchases are left. A caller that wants to know whether
    // something is sold out must look at the limit as well as at this number.
    EXPECT_TRUE(f.chain.Run(f.shop->PurchasePeriodicAsync(3)));

    f.chain.clock.Advance(Engine::TimeSpan::FromDays(7));
    EXPECT_EQ(f.shop->GetPeriodicRemainingPurchases(2), 2);
}

} // namespace
} // namespace Quellmark::Shop
