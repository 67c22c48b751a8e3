/*
 * Checks the Ark patrol against fakes: rewards that build up by the hour until claimed, and fast
 * patrols that pay at once for a charge and an ad. The fixture owns the clock, the player's
 * record, the wallet, the toasts and the red dots, and services made by Start work on that shared
 * state. Elapsed time comes from timestamps in the record, so a test puts the season start in the
 * past or advances the clock, then reads the status or claims. InitializeForSeason has to run
 * before a claim can succeed.
 */
#include "game/modes/ark/patrol/ArkPatrolService.h"

#include "game/contracts/IRedDotService.h"
#include "game/modes/ark/ArkShopSideFakes.h"
#include "game/modes/ark/ArkUtcTime.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Quellmark;
using Engine::DateTime;
using Engine::TimeSpan;
namespace Keys = Quellmark::LocalizationKeys;

ArkPatrolConfig Row(std::int32_t id, ArkCurrencyType currency, ArkPatrolType type, std::int32_t base,
                    std::int32_t increase, std::int32_t interval)
{
    return {.Id = id,
            .CurrencyType = currency,
            .PatrolType = type,
            .BaseAmount = base,
            .IncreaseAmount = increase,
            .StageIncreaseInterval = interval};
}

// An ad service that fails as it is asked.
class ThrowingAds final : public Contracts::IAdService
{
public:
    Engine::Task<bool> ShowRewardedAdAsync(std::string) override
    {
        // The co_return below is never reached, but it makes this function a coroutine, so the
        // exception goes to the task's promise instead of leaving the call as a plain throw.
        throw std::runtime_error("ad service down");
        co_return false;
    }
};

class ArkPatrolServiceTest : public ::testing::Test, protected ::Testing::ArkShopSideFixture
{
protected:
    // Rows 1 and 2 give gold to the normal and the fast patrol, and row 3 adds a rare key to the
    // fast one. Row 4 pays 0, so the single gold entry expected for an hour also shows that a zero
    // row adds nothing.
    ArkPatrolServiceTest()
    {
        ::Testing::PutArkRows(configs, std::vector{Row(1, ArkCurrencyType::ArkGold, ArkPatrolType::Normal, 100, 10, 5),
                                                   Row(2, ArkCurrencyType::ArkGold, ArkPatrolType::Fast, 400, 40, 5),
                                                   Row(3, ArkCurrencyType::ArkRareKey, ArkPatrolType::Fast, 1, 0, 0),
                                                   Row(4, ArkCurrencyType::ArkGold, ArkPatrolType::Normal, 0, 0, 0)});
        Record().MaxClearedStage = 1;
    }

    // The service holds pointers into this fixture, so it must not be used once the test has
    // ended. Two services started in one test share the record, charges included. Without an
    // adRemoved callback the ad counts as required.
    std::shared_ptr<Modes::ArkPatrolService> Start(Contracts::IAdService* adService = nullptr,
                                                   std::function<bool()> adRemoved = {})
    {
        return std::make_shared<Modes::ArkPatrolService>(Modes::ArkPatrolServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .TimeService = &clock,
            .ScheduleService = &schedule,
            .ModuleService = &modules,
            .WalletCommands = &walletCommands,
            .ArkWalletCommands = &arkWalletCommands,
            .AdService = adService ? adService : &ads,
            .RewardSubstitutor = &substitutor,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .RedDotService = &redDots,
            .IsAdRemoved = std::move(adRemoved),
        });
    }

    // A patrol whose clock started that long ago, with no charges yet.
    std::shared_ptr<Modes::ArkPatrolService> StartedAgo(TimeSpan ago)
    {
        auto patrol = Start();
        patrol->InitializeForSeason(clock.Now - ago);
        return patrol;
    }

    std::int32_t PatrolDot() { return redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_Ark_Patrol)); }

    // Runs a fast patrol to its end. A refused call is already complete on return and leaves the
    // held ad alone; otherwise the call is waiting for the ad, and adAnswer lets it go on.
    ArkPatrolClaimResult Fast(Modes::ArkPatrolService& patrol, bool adAnswer = true)
    {
        auto task = patrol.ExecuteFastAsync();
        if (!task.IsCompleted())
        {
            ads.Pending.TrySetResult(adAnswer);
            // A source that has answered cannot answer again, so the next fast patrol needs a new
            // one.
            ads.Pending = {};
        }
        return task.Result();
    }

    ::Testing::HeldArkAds ads;
    ::Testing::CappingSubstitutor substitutor;
};

TEST_F(ArkPatrolServiceTest, AnHourPaysMoreEveryFewStages)
{
    auto patrol = Start();
    // The amount is 100 + 10 * ((stage - 1) / 5) in whole numbers: stage 5 still gives 100, stage
    // 6 gives 110, and stage 76 gives 100 + 15 * 10 = 250.
    for (const auto& [stage, gold] : {std::pair{1, 100}, {5, 100}, {6, 110}, {10, 110}, {76, 250}})
    {
        Record().MaxClearedStage = stage;
        EXPECT_EQ(patrol->CalculateHourlyRewards(), (std::vector<ArkGrantedReward>{{StageRewardType::ArkGold, gold}}))
            << "stage " << stage;
    }
    Record().MaxClearedStage = 0;
    EXPECT_TRUE(patrol->CalculateHourlyRewards().empty());
}

TEST_F(ArkPatrolServiceTest, AfterTwentyHoursAwayThePatrolPaysEightHours)
{
    auto patrol = StartedAgo(TimeSpan(20, 0, 0));
    EXPECT_EQ(patrol->GetStatus().AccumulatedTime, TimeSpan(8, 0, 0));
    EXPECT_EQ(PatrolDot(), 1);
    const auto result = patrol->ClaimAccumulated();
    ASSERT_TRUE(result.Success);
    EXPECT_FALSE(result.IsFast);
    EXPECT_EQ(result.GrantedRewards, (std::vector<ArkGrantedReward>{{StageRewardType::ArkGold, 800}}));
    EXPECT_EQ(arkWallet.ArkGold().Value(), 800);
    // The hours past the cap are gone with the claim.
    EXPECT_EQ(Modes::ArkUtcTime::FromBinary(Record().LastPatrolCheckUtcBinary), clock.Now);
    EXPECT_FALSE(patrol->HasClaimableRewards());
    EXPECT_EQ(PatrolDot(), 0);
}

TEST_F(ArkPatrolServiceTest, ThePatrolCannotBeClaimedAtFortyMinutesAndStopsGrowingAtEightHours)
{
    auto patrol = StartedAgo(TimeSpan(0, 40, 0));
    EXPECT_FALSE(patrol->GetStatus().CanClaimAccumulated());
    EXPECT_FALSE(patrol->HasClaimableRewards());
    // A refused claim must leave the start time alone: the loop below reaches 8 hours on its first
    // step only if these 40 minutes still count.
    EXPECT_FALSE(patrol->ClaimAccumulated().Success);
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Missing(Keys::ToastRewardLocked)});
    EXPECT_TRUE(patrol->CalculateAccumulatedRewards().empty());

    // The advances add up: 0:40 + 7:20 is exactly the cap, and 10 hours more makes 18:00, still
    // shown as 8:00.
    for (const auto& [later, shown] :
         {std::pair{TimeSpan(7, 20, 0), TimeSpan(8, 0, 0)}, {TimeSpan(10, 0, 0), TimeSpan(8, 0, 0)}})
    {
        clock.Advance(later);
        const auto status = patrol->GetStatus();
        EXPECT_EQ(status.AccumulatedTime, shown);
        EXPECT_EQ(status.AccumulatedHours, 8);
        EXPECT_TRUE(status.CanClaimAccumulated());
    }
    EXPECT_EQ(patrol->CalculateAccumulatedRewards(), (std::vector<ArkGrantedReward>{{StageRewardType::ArkGold, 800}}));
}

TEST_F(ArkPatrolServiceTest, AClaimPaysWholeHoursAndDropsTheRestOfTheHour)
{
    auto patrol = StartedAgo(TimeSpan(3, 59, 0));
    const auto result = patrol->ClaimAccumulated();
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.GrantedRewards, (std::vector<ArkGrantedReward>{{StageRewardType::ArkGold, 300}}));
    // Had the claim carried over its unpaid 59 minutes, these 59 would make 1:58 and show one
    // hour.
    clock.Advance(TimeSpan(0, 59, 0));
    EXPECT_EQ(patrol->GetStatus().AccumulatedHours, 0);
}

TEST_F(ArkPatrolServiceTest, BothClocksCountFromTheSeasonStartNotFromTheFirstVisit)
{
    // A charge takes 6 hours, so 14 hours hold two charges and 2 hours of the third, which leaves
    // 4 to wait. The accumulation runs from the same start but stops at 8.
    auto patrol = StartedAgo(TimeSpan(14, 0, 0));
    const auto status = patrol->GetStatus();
    EXPECT_EQ(status.AccumulatedHours, 8);
    EXPECT_EQ(status.FastCharges, 2);
    EXPECT_EQ(status.MaxFastCharges, 4);
    EXPECT_EQ(status.TimeUntilNextCharge, TimeSpan(4, 0, 0));
    EXPECT_FALSE(status.IsFastChargeFull());
    // A second start in the same season changes nothing.
    patrol->InitializeForSeason(clock.Now);
    EXPECT_EQ(patrol->GetStatus().FastCharges, 2);
    // Full charges stop the timer.
    clock.Advance(TimeSpan(20, 0, 0));
    // 34 hours would make five charges, but the maximum of 4 holds.
    EXPECT_EQ(patrol->GetStatus().FastCharges, 4);
    EXPECT_EQ(patrol->GetStatus().TimeUntilNextCharge, TimeSpan::Zero());
}

TEST_F(ArkPatrolServiceTest, ThePatrolModuleShortensTheRechargeAndAddsCharges)
{
    auto patrol = Start();
    // Value 0 cuts the 6-hour interval by a percentage and value 1 adds charges: 50 percent leaves
    // 3 hours, and 4 + 2 gives 6. Twenty hours then fill all six.
    modules.SetValue(ArkModuleEffectType::PatrolBonus, 0, 50.0f);
    modules.SetValue(ArkModuleEffectType::PatrolBonus, 1, 2.0f);
    EXPECT_FLOAT_EQ(patrol->FastChargeIntervalHours(), 3.0f);
    EXPECT_EQ(patrol->MaxFastCharges(), 6);
    patrol->InitializeForSeason(clock.Now - TimeSpan(20, 0, 0));
    EXPECT_EQ(patrol->GetStatus().FastCharges, 6);
    // A cut above 100 percent would turn the interval negative, so it stops at 0.1 hours; a bonus
    // of 0.4 adds no whole charge.
    modules.SetValue(ArkModuleEffectType::PatrolBonus, 0, 120.0f);
    modules.SetValue(ArkModuleEffectType::PatrolBonus, 1, 0.4f);
    EXPECT_FLOAT_EQ(patrol->FastChargeIntervalHours(), 0.1f);
    EXPECT_EQ(patrol->MaxFastCharges(), 4);
}

TEST_F(ArkPatrolServiceTest, AFastPatrolPaysAtOnceAfterItsAdAndSpendsACharge)
{
    auto patrol = StartedAgo(TimeSpan(30, 0, 0));
    ASSERT_EQ(patrol->GetStatus().FastCharges, 4);
    const auto result = Fast(*patrol);
    ASSERT_TRUE(result.Success);
    EXPECT_TRUE(result.IsFast);
    EXPECT_EQ(ads.Placements, std::vector<std::string>{"ark_patrol_fast"});
    EXPECT_EQ(result.GrantedRewards,
              (std::vector<ArkGrantedReward>{{StageRewardType::ArkGold, 400}, {StageRewardType::ArkRareKey, 1}}));
    EXPECT_EQ(arkWallet.ArkRareKey().Value(), 1);
    // Spent at the cap, the recharge starts now; the normal accumulation is left alone.
    EXPECT_EQ(Modes::ArkUtcTime::FromBinary(Record().LastFastPatrolChargeUtcBinary), clock.Now);
    EXPECT_EQ(patrol->GetStatus().AccumulatedHours, 8);

    // Spent below the cap, the running recharge keeps its start.
    clock.Advance(TimeSpan(1, 0, 0));
    // Three charges are left here and the recharge has run for an hour, which a restart of the
    // timer would lose.
    ASSERT_TRUE(Fast(*patrol).Success);
    EXPECT_EQ(Modes::ArkUtcTime::FromBinary(Record().LastFastPatrolChargeUtcBinary), clock.Now - TimeSpan(1, 0, 0));
    EXPECT_EQ(patrol->GetStatus().FastCharges, 2);
}

TEST_F(ArkPatrolServiceTest, AFastPatrolRefusesWithoutAChargeARewardOrASecondAd)
{
    auto patrol = StartedAgo(TimeSpan(1, 0, 0));
    EXPECT_FALSE(Fast(*patrol).Success);
    EXPECT_TRUE(ads.Placements.empty());
    clock.Advance(TimeSpan(6, 0, 0));

    // Seven hours hold one charge. The first call waits for its ad, and the second is refused at
    // once without a toast of its own: the list below has only the earlier refusal and the failed
    // ad.
    auto first = patrol->ExecuteFastAsync();
    auto second = patrol->ExecuteFastAsync();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result().Success);
    ads.Pending.TrySetResult(false);
    EXPECT_FALSE(first.Result().Success);
    // A charge is spent only when the ad succeeds, so the failed one leaves it.
    EXPECT_EQ(patrol->GetStatus().FastCharges, 1);
    EXPECT_EQ(toasts.Shown,
              (std::vector<std::string>{Missing(Keys::ToastRewardLocked), Missing(Keys::ToastGameOverAdFail)}));

    // An ad service that throws leaves the patrol free for the next try.
    ThrowingAds broken;
    auto throwing = Start(&broken);
    EXPECT_THROW(throwing->ExecuteFastAsync().Result(), std::runtime_error);
    // The second throw is the point: had the first left the patrol marked as busy, this call would
    // return a refusal without reaching the ad service.
    EXPECT_THROW(throwing->ExecuteFastAsync().Result(), std::runtime_error);
}

TEST_F(ArkPatrolServiceTest, EveryRefusalShowsItsOneToast)
{
    // Five hours are claimable, so the claims below fail only for the condition just changed.
    auto patrol = StartedAgo(TimeSpan(5, 0, 0));
    schedule.Active = false;
    EXPECT_FALSE(patrol->ClaimAccumulated().Success);
    EXPECT_FALSE(patrol->HasClaimableRewards());
    schedule.Active = true;
    Record().MaxClearedStage = 0;
    EXPECT_FALSE(patrol->ClaimAccumulated().Success);
    // There is no charge at 5 hours either, yet the toast is the one about the stage, so the stage
    // is checked before the charges.
    EXPECT_FALSE(Fast(*patrol).Success);
    EXPECT_FALSE(patrol->HasClaimableRewards());
    Record().MaxClearedStage = 3;
    Record().IsPatrolInitialized = false;
    EXPECT_FALSE(patrol->ClaimAccumulated().Success);
    EXPECT_EQ(toasts.Shown,
              (std::vector<std::string>{Missing(Keys::ToastArkSeasonEnded), Missing(Keys::UiArkPatrolNeedClear),
                                        Missing(Keys::UiArkPatrolNeedClear), Missing(Keys::ToastRewardLocked)}));
}

TEST_F(ArkPatrolServiceTest, TheFastAdIsShownAsNeededUnlessAdsAreRemoved)
{
    EXPECT_TRUE(Start()->IsFastAdRequired());
    EXPECT_TRUE(Start(nullptr, [] { return false; })->IsFastAdRequired());
    auto adFree = Start(nullptr, [] { return true; });
    EXPECT_FALSE(adFree->IsFastAdRequired());
    // Seven hours give one charge. With ads removed the call still goes through the ad service
    // under the same placement.
    adFree->InitializeForSeason(clock.Now - TimeSpan(7, 0, 0));
    EXPECT_TRUE(Fast(*adFree).Success);
    EXPECT_EQ(ads.Placements, std::vector<std::string>{"ark_patrol_fast"});
}

} // namespace
