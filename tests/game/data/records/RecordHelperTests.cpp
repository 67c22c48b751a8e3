/*
 * Exercises the small methods that saved shop and package records and ark results carry. The
 * record tests call the add, mark and reset methods, then look at both the answers and the public
 * lists behind them, so that duplicates and empty ids cannot slip into a save. The result tests
 * check that failed or empty answers hold neutral values and that patrol claims depend on progress
 * as well as on hours and charges.
 */
#include "game/data/records/ArkResults.h"
#include "game/data/records/PackageRecords.h"
#include "game/data/records/SpecialShopProgressData.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

TEST(SpecialShopProgressDataTest, ListsTakeEachIdOnceAndNoEmptyProduct)
{
    SpecialShopProgressData shop;
    EXPECT_FALSE(shop.IsPurchased(""));
    // An empty product id is dropped without an error, and a repeated one is stored once, so three
    // calls leave one entry.
    shop.MarkPurchased("");
    shop.MarkPurchased("pkg.a");
    shop.MarkPurchased("pkg.a");
    EXPECT_EQ(shop.PurchasedProductIds, (std::vector<std::string>{"pkg.a"}));
    EXPECT_TRUE(shop.IsPurchased("pkg.a"));

    EXPECT_TRUE(shop.AddPendingUnitGrowth(7));
    // Add and remove return whether the list changed, so a repeated call answers false.
    EXPECT_FALSE(shop.AddPendingUnitGrowth(7));
    EXPECT_TRUE(shop.RemovePendingUnitGrowth(7));
    EXPECT_FALSE(shop.RemovePendingUnitGrowth(7));
    EXPECT_TRUE(shop.AddPendingReachForcedPackage(3));
    EXPECT_FALSE(shop.AddPendingReachForcedPackage(3));
    // An empty id is refused with the same false as a duplicate; the caller cannot tell the two
    // apart.
    EXPECT_FALSE(shop.AddChainPendingLobbyRoll(""));
    EXPECT_TRUE(shop.AddChainPendingLobbyRoll("chain.1"));
    EXPECT_FALSE(shop.AddChainPendingLobbyRoll("chain.1"));
    EXPECT_FALSE(shop.AddPendingLobbyTimedForced(""));
    EXPECT_TRUE(shop.AddPendingLobbyTimedForced("timed.1"));

    EXPECT_TRUE(shop.IsReachPackageUnseen(4));
    shop.MarkReachPackageSeen(4);
    shop.MarkReachPackageSeen(4);
    EXPECT_FALSE(shop.IsReachPackageUnseen(4));
    // The second mark adds nothing, which keeps the saved list from growing each time a package is
    // looked at.
    EXPECT_EQ(shop.SeenUnlockedReachPackageIds.size(), 1u);
}

TEST(SpecialShopProgressDataTest, PeriodicCyclesCountPurchasesUntilTheirReset)
{
    SpecialShopProgressData shop;
    // A cycle with no entry gives null rather than a new entry, so callers must check before using
    // the result.
    EXPECT_EQ(shop.FindPeriodicCycle(EShopCycle::Monthly), nullptr);
    shop.PeriodicCycles.push_back({0, "2025-03-03T00:00:00.0000000Z", true, {}});
    shop.PeriodicCycles.push_back({1, "2025-03-01T00:00:00.0000000Z", false, {}});
    PeriodicCycleState* monthly = shop.FindPeriodicCycle(EShopCycle::Monthly);
    ASSERT_NE(monthly, nullptr);
    // The result points at the element in the list, not at a copy, so changes through it reach the
    // record. Like the reference taken below, it is valid only until the vector grows.
    EXPECT_EQ(monthly, &shop.PeriodicCycles[1]);

    PeriodicCycleState& weekly = shop.PeriodicCycles[0];
    weekly.AddPurchase(11);
    weekly.AddPurchase(11);
    weekly.AddPurchase(12);
    // Purchases are counted per id: 11 was added twice, 12 once, and an id never bought gives 0.
    EXPECT_EQ(weekly.GetPurchaseCount(11), 2);
    EXPECT_EQ(weekly.GetPurchaseCount(12), 1);
    EXPECT_EQ(weekly.GetPurchaseCount(13), 0);

    weekly.ResetTo("2025-03-10T00:00:00.0000000Z");
    // A reset replaces the period key and clears the free claim and the purchases, but the entry
    // still belongs to the same cycle.
    EXPECT_EQ(weekly.Cycle, 0);
    EXPECT_EQ(weekly.PeriodKey, "2025-03-10T00:00:00.0000000Z");
    EXPECT_FALSE(weekly.FreeClaimed);
    EXPECT_TRUE(weekly.Purchases.empty());
    EXPECT_EQ(weekly.GetPurchaseCount(11), 0);
}

TEST(PackageRecordsTest, BeginnerPurchasesReplaceTheirPackageInPlace)
{
    BeginnerPackageProgressData packages;
    EXPECT_EQ(packages.GetRecord(1), nullptr);
    packages.AddOrUpdate({1, "beginner.1", "2025-03-01T09:15:00.0000000Z", {}});
    packages.AddOrUpdate({2, "beginner.2", "", {}});
    packages.Purchases[0].ClaimDay(1);
    packages.Purchases[0].ClaimDay(1);
    // Claiming the same day twice records it once.
    EXPECT_EQ(packages.Purchases[0].ClaimedDays, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(packages.Purchases[0].IsDayClaimed(1));
    EXPECT_FALSE(packages.Purchases[0].IsDayClaimed(2));

    // Package 1 is already listed, so its record is overwritten at index 0 and the size stays 2.
    // The claimed days are replaced, not merged: {1} becomes {1, 2, 3}.
    packages.AddOrUpdate({1, "beginner.1b", "", {1, 2, 3}});
    ASSERT_EQ(packages.Purchases.size(), 2u);
    EXPECT_EQ(packages.Purchases[0].ProductId, "beginner.1b");
    EXPECT_EQ(packages.Purchases[0].ClaimedDays, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(packages.IsPurchased(2));
    EXPECT_FALSE(packages.IsPurchased(3));
}

TEST(PackageRecordsTest, GemFirstPurchaseBonusIsUsedOnce)
{
    GemPackageProgressData gems;
    // An empty id is never offered the bonus, even though nothing has been bought yet.
    EXPECT_FALSE(gems.IsFirstPurchaseAvailable(""));
    EXPECT_TRUE(gems.IsFirstPurchaseAvailable("gem.100"));
    gems.MarkPurchased("gem.100");
    gems.MarkPurchased("gem.100");
    gems.MarkPurchased("");
    EXPECT_FALSE(gems.IsFirstPurchaseAvailable("gem.100"));
    // Three marks leave one entry: the repeat and the empty id are both dropped.
    EXPECT_EQ(gems.PurchasedProductIds.size(), 1u);
}

TEST(ArkResultsTest, DrawsAndPatrolsAnswerForWhatTheyHold)
{
    // A missing candidate list reads as an empty one, so callers can loop over it without a check.
    EXPECT_TRUE(ArkGachaDrawResult(true, std::nullopt).Candidates().empty());
    EXPECT_FALSE(ArkGachaDrawResult::Fail().Success());
    ArkGachaDrawResult drawn(true, std::vector<Data::Ark::ArkPendingGachaEntry>{{false, 3}});
    EXPECT_EQ(drawn.Candidates().size(), 1u);

    ArkPatrolStatus status;
    status.IsSeasonActive = true;
    status.IsInitialized = true;
    status.AccumulatedHours = 12;
    status.RewardIntervalHours = 1;
    status.FastCharges = 3;
    status.MaxFastCharges = 3;
    // Twelve hours and three charges are not enough while no stage has been cleared; setting the
    // cleared stage to 1 below opens both claims.
    EXPECT_FALSE(status.CanClaimAccumulated());
    EXPECT_FALSE(status.CanExecuteFast());
    EXPECT_TRUE(status.IsFastChargeFull());
    status.MaxClearedStage = 1;
    EXPECT_TRUE(status.CanClaimAccumulated());
    EXPECT_TRUE(status.CanExecuteFast());
    status.AccumulatedHours = 0;
    // Zero hours are less than the reward interval of one hour, so the claim closes again despite
    // the cleared stage.
    EXPECT_FALSE(status.CanClaimAccumulated());

    // A failure still tells which kind of claim was tried.
    EXPECT_TRUE(ArkPatrolClaimResult::Failure(true).IsFast);
    EXPECT_FALSE(ArkPatrolClaimResult::Failure(true).Success);
    EXPECT_TRUE(ArkStageClearRewardResult::Empty().GrantedRewards.empty());
}

TEST(ArkResultsTest, SeasonAnswersFailEmptyAndCardEffectsKeepTheirTriple)
{
    auto claim = ArkSeasonClaimResult::Failure();
    EXPECT_FALSE(claim.Success);
    EXPECT_TRUE(claim.GrantedRewards.empty());
    EXPECT_TRUE(claim.GrantedBoxes.empty());
    EXPECT_TRUE(claim.BoxResults.empty());
    EXPECT_EQ(claim.GrantedFrameId, 0);
    // With no frame granted, the expiry is a default-constructed date, so the frame id of 0 and
    // this value go together.
    EXPECT_EQ(claim.FrameEffectExpiryUtc, Engine::DateTime());

    auto enter = ArkSeasonEnterResult::Failure();
    EXPECT_FALSE(enter.IsSuccess);
    EXPECT_FALSE(enter.IsNewSeason || enter.IsScheduleActive || enter.HasPendingReward);
    EXPECT_EQ(enter.PreviousSeasonRank, 0);
    EXPECT_EQ(enter.PreviousSeasonMaxStage, 0);
    EXPECT_EQ(enter.Response, nullptr);

    ArkActiveCardEffect effect(1001, ArkCardEffectType::TorchAddSteampackProbability, 2.5f);
    EXPECT_EQ(effect.TargetUnitId, 1001);
    EXPECT_EQ(effect.EffectType, ArkCardEffectType::TorchAddSteampackProbability);
    EXPECT_FLOAT_EQ(effect.Value, 2.5f);
}

} // namespace
