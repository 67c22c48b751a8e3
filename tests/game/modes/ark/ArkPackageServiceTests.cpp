/*
 * Checks how the Ark shop's skip and module packages are shown, bought and granted. A purchase
 * passes the service's own checks, then goes to the store fake, whose Fulfil callback hands the
 * product id back to GrantPurchasedProduct, where rewards, modules and season records are written.
 * The fixture fills the config tables and the save first, and Start builds the service on them.
 * Since the save record and the fakes can be changed after Start, tests move the season, pass or
 * progress on and ask the service again. Refusals are recognised by the toast key they show.
 */
#include "game/modes/ark/packages/ArkPackageService.h"

#include "game/contracts/IPassService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/support/NeutralPasses.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/ArkShopSideFakes.h"
#include "game/modes/ark/ArkUtcTime.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Engine::TimeSpan;
namespace Keys = Quellmark::LocalizationKeys;

// The Ark pass's paid track, unlocked or not as the test says; nothing else of the passes.
class PaidTrack final : public ::Testing::NeutralPasses
{
public:
    bool Unlocked = false;

    // Answers for track index 2 of the Ark pass alone, so a service asking about another pass or
    // track would find it locked.
    bool IsTrackUnlocked(std::int32_t passId, std::int32_t trackIndex) const override
    {
        return Unlocked && passId == Contracts::ArkPassId && trackIndex == 2;
    }
};

// The stage ladder as far as the packages read and move it.
class ClearedStages final : public Contracts::IArkProgressService
{
public:
    std::int32_t Cleared = 0;
    std::vector<std::int32_t> Commits;

    std::int32_t MaxClearedStage() const override { return Cleared; }
    // The stage after the last cleared one: with 10 cleared it is 6011.
    std::int32_t CurrentStageId() const override { return 6001 + Cleared; }
    bool IsAutoProgressEnabled() const override { return false; }
    void SetIsAutoProgressEnabled(bool) override {}
    bool TryStartStage() override { return false; }
    void CommitClear(std::int32_t stageId) override
    {
        Commits.push_back(stageId);
        // Accepts a stage id or a plain stage number, so 6075 and 75 both mean stage 75. The
        // maximum keeps a commit for an earlier stage from lowering the progress.
        Cleared = std::max(Cleared, stageId > 6000 ? stageId - 6000 : stageId);
    }
};

// The target is last season's best divided by 2, on offer once that best is above 30. Rare keys
// are added for skipped stages up to stage 20, on top of the package's own 200 gems and 3 keys.
ArkPackageConfig Skip()
{
    ArkPackageConfig row;
    row.Id = 1;
    row.PackageType = ArkPackageType::Skip;
    row.IapProductId = "ark_skip";
    row.NameKey = "skip.name";
    row.DescriptionKey = "skip.desc";
    row.RewardTypes = "ArkGem|ArkRareKey";
    row.RewardAmounts = "200|3";
    row.RequiredPrevSeasonStage = 30;
    row.SkipStageDivisor = 2;
    row.SkipRareKeyMaxStage = 20;
    row.PurchaseLimitPerSeason = 1;
    return row;
}

// Two modules of the buyer's choice, offered for 48 hours from the unlock of the paid pass track
// and once a season.
ArkPackageConfig Modules()
{
    ArkPackageConfig row;
    row.Id = 2;
    row.PackageType = ArkPackageType::ModuleSelect;
    row.IapProductId = "ark_modules";
    row.ModuleSelectCount = 2;
    row.RequiresPaidPassUnlock = true;
    row.VisibleHoursAfterUnlock = 48;
    row.PurchaseLimitPerSeason = 1;
    return row;
}

// Holds the fakes the service works on; the save, clock, schedule and toasts used here come from
// the shared base.
class ArkPackageServiceTest : public ::testing::Test, protected ::Testing::ArkShopSideFixture
{
protected:
    ArkPackageServiceTest()
    {
        ::Testing::PutArkRows(configs, std::vector{Modules(), Skip()});
        std::vector<ArkStageConfig> stages;
        for (std::int32_t number = 1; number <= 300; ++number)
        {
            ArkStageConfig stage;
            stage.Id = 6000 + number;
            // Each stage pays 10 gold, so the gold of a skip is ten times the number of stages
            // skipped.
            stage.RewardType1 = StageRewardType::ArkGold;
            stage.RewardAmount1 = 10;
            stages.push_back(stage);
        }
        PutStages(std::move(stages));
        std::vector<ArkModuleConfig> moduleRows;
        // Four modules exist. The pass row below gives away module 4, which bars it from the
        // package's selection.
        for (std::int32_t id = 1; id <= 4; ++id)
        {
            ArkModuleConfig module;
            module.Id = id;
            module.Weight = 10;
            moduleRows.push_back(module);
        }
        ::Testing::PutArkRows(configs, std::move(moduleRows));
        ::Testing::PutArkRows(configs, std::vector<PassTierRewardConfig>{{.PassId = Contracts::ArkPassId,
                                                                          .TierIndex = 5,
                                                                          .TrackIndex = 2,
                                                                          .RewardType = StageRewardType::None,
                                                                          .RewardAmount = 1,
                                                                          .UnitConfigId = 0,
                                                                          .ArkModuleId = 4,
                                                                          .RandomBoxId = 0}});
        iap.Prices = {{"ark_skip", "$9.99"}, {"ark_modules", "$14.99"}};
        // Looks packages up when the store calls back, so it can be set here although the service
        // does not exist until Start.
        iap.Fulfil = [this](const std::string& productId) { packages->GrantPurchasedProduct(productId); };
        // Gives a default skip target of 75, half of 151 rounded down.
        Record().PrevSeasonHighestClearedStage = 151;
    }

    // Replaces the whole stage table, so an empty list leaves the service without stages.
    void PutStages(std::vector<ArkStageConfig> rows)
    {
        auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<ArkStageConfig>>(rows.size());
        for (const auto& row : rows)
            table->Add(row.Id, row);
        Tavrik::DataExtensions::ConfigsMap map;
        map[Tavrik::DataExtensions::Detail::RowKey<ArkStageConfig>()] = table;
        configs.AddAllConfigs(map);
    }

    // Called by each test after its own setup. The service receives plain pointers to the
    // fixture's members, which must outlive it.
    void Start()
    {
        packages = std::make_shared<Modes::ArkPackageService>(Modes::ArkPackageServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .TimeService = &clock,
            .IapService = &iap,
            .RewardGranter = &granter,
            .RewardSubstitutor = &substitutor,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .ModuleService = &modules,
            .BanService = &bans,
            .ProgressService = &progress,
            .SessionState = &session,
            .ScheduleService = &schedule,
            .PassService = &passes,
            .RedDotService = &redDots,
        });
    }

    Modes::ArkPackagePurchaseResult Buy(ArkPackageType type) { return packages->PurchaseAsync(type).Result(); }
    // Throws when the package has no row, which ends the test instead of letting it check an empty
    // state.
    Modes::ArkPackageState State(ArkPackageType type) { return packages->TryGetPackage(type).value(); }

    ::Testing::FulfillingStore iap;
    ::Testing::ArkRecordingGranter granter;
    ::Testing::CappingSubstitutor substitutor;
    ::Testing::ListedBans bans;
    ClearedStages progress;
    ArkSessionState session;
    PaidTrack passes;
    // Declared last and therefore destroyed first, before the fakes it points to.
    std::shared_ptr<Modes::ArkPackageService> packages;
};

TEST_F(ArkPackageServiceTest, TheSkipTargetIsHalfLastSeasonsBestUpToTheLastStage)
{
    Start();
    // Half of 151 is rounded down to 75; half of 700 would be 350 but the ladder ends at 300; with
    // no result last season there is nothing to skip.
    for (const auto& [best, target] : {std::pair{151, 75}, {700, 300}, {0, 0}})
    {
        Record().PrevSeasonHighestClearedStage = best;
        EXPECT_EQ(packages->GetSkipTargetStage(), target) << "best " << best;
    }
}

TEST_F(ArkPackageServiceTest, TheSkipStaysLockedUntilLastSeasonsBestPassesItsStage)
{
    localization.Texts[std::string(Keys::UiArkPackageSkipLockedFormat)] = "from {0}";
    localization.Texts["skip.desc"] = "to {0}";
    Start();
    // The best must be above the required stage, not equal to it: 30 is still locked, and the text
    // names 31 as the first stage that opens it.
    Record().PrevSeasonHighestClearedStage = 30;
    auto state = State(ArkPackageType::Skip);
    EXPECT_EQ(state.LockedText, "from 31");
    EXPECT_TRUE(state.ShowLockedOverlay);
    EXPECT_FALSE(state.IsPurchasable);
    // The target is worked out even while the package is locked.
    EXPECT_EQ(state.DescriptionText, "to 15");
    EXPECT_FALSE(Buy(ArkPackageType::Skip).Success);
    EXPECT_EQ(toasts.Shown.back(), Missing(Keys::ToastArkPackageNotVisible));

    // A state is a snapshot, so it has to be fetched again after the record changes.
    Record().PrevSeasonHighestClearedStage = 31;
    state = State(ArkPackageType::Skip);
    EXPECT_EQ(state.LockedText, "");
    EXPECT_TRUE(state.IsPurchasable);
    EXPECT_EQ(state.SkipTargetStage, 15);
    EXPECT_EQ(state.PriceText, "$9.99");
    // Only the kinds the package names are shown, with the skipped stages' share added.
    EXPECT_EQ(state.DisplayRewards,
              (std::vector<ArkGrantedReward>{{StageRewardType::ArkGem, 200}, {StageRewardType::ArkRareKey, 18}}));
    // The refused attempt above was stopped before it reached the store.
    EXPECT_TRUE(iap.Bought.empty());
}

TEST_F(ArkPackageServiceTest, ABoughtSkipClearsToItsTargetAndGrantsTheSkippedStagesOnce)
{
    Start();
    // The skip then covers stages 11 to 75. That is 65 stages at 10 gold, or 650, and one rare key
    // for each of stages 11 to 20, which with the package's 3 makes 13. Keys from both sources are
    // merged into one entry.
    progress.Cleared = 10;
    const auto result = Buy(ArkPackageType::Skip);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.Rewards,
              (std::vector<ArkGrantedReward>{
                  {StageRewardType::ArkGold, 650}, {StageRewardType::ArkRareKey, 13}, {StageRewardType::ArkGem, 200}}));
    // One commit for the target stage covers the whole range.
    EXPECT_EQ(progress.Commits, std::vector<std::int32_t>{75});
    EXPECT_TRUE(Record().HasPurchasedSkipPackage);
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Missing(Keys::ToastArkPackagePurchaseComplete)});
    ASSERT_EQ(granter.Bundles.size(), 1u);

    // Delivered again in the same season, it grants nothing more.
    EXPECT_TRUE(packages->GrantPurchasedProduct("ark_skip"));
    EXPECT_EQ(granter.Bundles.size(), 1u);
    EXPECT_FALSE(State(ArkPackageType::Skip).IsVisible);
    EXPECT_FALSE(Buy(ArkPackageType::Skip).Success);
    EXPECT_EQ(toasts.Shown.back(), Missing(Keys::ToastArkPackageAlreadyPurchased));
}

TEST_F(ArkPackageServiceTest, ASkipPastItsTargetGrantsOnlyThePackagesOwnRewards)
{
    Start();
    // Stage 80 is already past the target of 75, so no stage is skipped and nothing is committed,
    // yet the purchase itself goes through.
    progress.Cleared = 80;
    const auto result = Buy(ArkPackageType::Skip);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.Rewards,
              (std::vector<ArkGrantedReward>{{StageRewardType::ArkGem, 200}, {StageRewardType::ArkRareKey, 3}}));
    EXPECT_TRUE(progress.Commits.empty());
}

TEST_F(ArkPackageServiceTest, AMissingStageInTheSkipBlocksThePurchaseBeforeTheStore)
{
    PutStages({});
    Start();
    ::Testing::ExpectLogError log("[Ark]");
    EXPECT_FALSE(Buy(ArkPackageType::Skip).Success);
    // The purchase is refused with a toast of its own, and the empty store list shows that no
    // payment was begun.
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{Missing(Keys::ToastArkPackageStageDataMissing)});
    EXPECT_TRUE(iap.Bought.empty());
}

TEST_F(ArkPackageServiceTest, TheModulePackageIsOfferedForItsHoursAfterThePaidTrackUnlocks)
{
    Start();
    EXPECT_FALSE(packages->IsVisible(ArkPackageType::ModuleSelect));
    passes.Unlocked = true;
    schedule.Remaining = TimeSpan(10, 0, 0);
    // Asking is what records the unlock: the first check that finds the track open stamps the
    // current time into the save, and the 48 hours run from there.
    EXPECT_TRUE(packages->IsVisible(ArkPackageType::ModuleSelect));
    EXPECT_EQ(Modes::ArkUtcTime::FromBinary(Record().PaidPassUnlockUtcBinary), clock.Now);
    // Unlocked on the season's last day, it stays to the end.
    EXPECT_EQ(packages->GetRemainingVisibleTime(ArkPackageType::ModuleSelect), TimeSpan(10, 0, 0));

    // Backdating the stamp stands in for time passing. With 7 days of season left, the 48 hours
    // alone decide: gone after 7 days, and 1 hour left after 47.
    Record().PaidPassUnlockUtcBinary = Modes::ArkUtcTime::ToBinary(clock.Now - TimeSpan::FromDays(7));
    schedule.Remaining = TimeSpan::FromDays(7);
    EXPECT_FALSE(packages->IsVisible(ArkPackageType::ModuleSelect));
    Record().PaidPassUnlockUtcBinary = Modes::ArkUtcTime::ToBinary(clock.Now - TimeSpan(47, 0, 0));
    EXPECT_EQ(packages->GetRemainingVisibleTime(ArkPackageType::ModuleSelect), TimeSpan(1, 0, 0));
    // The skip package has no hours set and reports zero, which here means no countdown.
    EXPECT_EQ(packages->GetRemainingVisibleTime(ArkPackageType::Skip), TimeSpan::Zero());
}

TEST_F(ArkPackageServiceTest, TheModuleChoiceRefusesWhatCannotBeChosenAndDropsWhatBecameOwned)
{
    passes.Unlocked = true;
    bans.Modules = {3};
    Start();
    // Each call breaks a different rule, and the toasts below tell which one was applied. Three
    // entries for two places fail on the count before the repeated 1 is looked at.
    EXPECT_FALSE(packages->TrySetPendingModuleSelection({1, 2, 1}));
    EXPECT_FALSE(packages->TrySetPendingModuleSelection({1, 1}));
    EXPECT_FALSE(packages->TrySetPendingModuleSelection({1, 3}));
    EXPECT_FALSE(packages->TrySetPendingModuleSelection({1, 4}));
    EXPECT_FALSE(packages->TrySetPendingModuleSelection({9}));
    // Module 2 is free to choose, so this refusal comes from the two already selected.
    EXPECT_FALSE(packages->CanSelectModule(2, 2));
    EXPECT_EQ(toasts.Shown,
              (std::vector<std::string>{
                  Missing(Keys::ToastArkPackageMaxSelection), Missing(Keys::ToastArkPackageDuplicateSelection),
                  Missing(Keys::ToastArkPackageBannedModule), Missing(Keys::ToastArkPackagePassRewardModule),
                  Missing(Keys::ToastArkPackageInvalidSelection), Missing(Keys::ToastArkPackageMaxSelection)}));
    ASSERT_TRUE(packages->TrySetPendingModuleSelection({1, 2}));
    EXPECT_TRUE(State(ArkPackageType::ModuleSelect).IsPurchasable);
    const auto options = packages->GetModuleOptions();
    // Of the four modules, the banned 3 and the pass reward 4 are left out.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_TRUE(options[0].IsSelected);

    // Owning a module after choosing it removes it from the pending choice, in the save as well.
    // One of the two required modules is left, so the package cannot be bought until another is
    // picked.
    modules.Owned = {2};
    EXPECT_EQ(packages->GetPendingModuleSelection(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Record().PendingModulePackageSelection, std::vector<std::int32_t>{1});
    EXPECT_FALSE(State(ArkPackageType::ModuleSelect).IsPurchasable);
}

TEST_F(ArkPackageServiceTest, ABoughtModulePackageGrantsTheChosenModulesOnceASeason)
{
    passes.Unlocked = true;
    Start();
    EXPECT_FALSE(Buy(ArkPackageType::ModuleSelect).Success);
    EXPECT_EQ(toasts.Shown.back(), Missing(Keys::ToastArkPackageInvalidSelection));
    // Chosen as 2 then 1 to show that the order of choice is kept through the grant.
    ASSERT_TRUE(packages->TrySetPendingModuleSelection({2, 1}));
    const auto result = Buy(ArkPackageType::ModuleSelect);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.GrantedModuleIds, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(modules.Owned, (std::vector<std::int32_t>{2, 1}));
    // The purchase is remembered by the season's start date, and the used choice is cleared.
    EXPECT_EQ(Record().LastModulePackagePurchaseSeasonId, SeasonStart);
    EXPECT_TRUE(Record().PendingModulePackageSelection.empty());
    EXPECT_TRUE(State(ArkPackageType::ModuleSelect).IsPurchased);
    // Delivered again it reports success, but adds no modules.
    EXPECT_TRUE(packages->GrantPurchasedProduct("ark_modules"));
    EXPECT_EQ(modules.Owned.size(), 2u);

    // A new season makes it purchasable again.
    Record().LastSeasonStartDate = "2027-01-08T00:00:00Z";
    EXPECT_FALSE(State(ArkPackageType::ModuleSelect).IsPurchased);
}

TEST_F(ArkPackageServiceTest, AnUnknownProductIsNotGranted)
{
    Start();
    ::Testing::ExpectLogError log("[Ark]");
    EXPECT_FALSE(packages->GrantPurchasedProduct("ark_unknown"));
    EXPECT_FALSE(packages->GrantPurchasedProduct(""));
    // Both refused deliveries are logged as errors, one for each call.
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(toasts.Shown.back(), Missing(Keys::ToastArkPackageGrantFailed));
}

} // namespace
