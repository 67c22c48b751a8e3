// The beginner packages' day rule, claims and purchase record, over a real save and broker.

#include "engine/device/Preferences.h"
#include "framework/services/MessageBrokerService.h"
#include "game/contracts/IIapService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/records/PackageRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/FakeUserProfileModel.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/beginner/BeginnerPackageService.h"
#include "game/shop/support/PurchaseFakes.h"
#include "support/CollectionFakes.h"

#include "engine/async/Loop.h"

#include <gtest/gtest.h>

#include <set>

namespace Quellmark::Shop {
namespace {

using Contracts::BeginnerPackageClaimResult;
using Contracts::BeginnerPackagePurchaseResult;
using Engine::DateTime;
using Engine::TimeSpan;

// A store that answers at once with the status the test has set. It notes the product ids it was
// asked for, which shows whether a purchase reached the store at all, and it records no purchase
// anywhere else.
class ScriptedStore final : public Contracts::IIapService
{
public:
    Contracts::IapPurchaseStatus Status = Contracts::IapPurchaseStatus::Success;
    std::vector<std::string> Bought;

    bool IsInitialized() const override { return true; }
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
    Engine::Task<> InitializeAsync() override { co_return; }
    Engine::Task<Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        Bought.push_back(productId);
        co_return Contracts::IapPurchaseResult{Status, productId, {}};
    }
    Engine::Task<> RestoreAsync() override { co_return; }
    std::string GetLocalizedPrice(const std::string&) const override { return "$4.99"; }
};

// Keeps unlocks and added copies apart: UnlockSkill adds no material, so a test can see how a
// skill line is split between the two.
class RecordingSkills final : public Testing::NeutralSkillCollection
{
public:
    std::set<std::int32_t> Unlocked;
    std::vector<std::pair<std::int32_t, std::int32_t>> Materials;

    bool IsUnlocked(SkillId skill) const override { return Unlocked.contains(skill.ToConfigId()); }
    void UnlockSkill(SkillId skill) override { Unlocked.insert(skill.ToConfigId()); }
    void AddMaterial(SkillId skill, std::int32_t count) override { Materials.emplace_back(skill.ToConfigId(), count); }
};

BeginnerPackageConfig Package(std::int32_t id, std::int32_t order, std::int32_t level)
{
    BeginnerPackageConfig row;
    row.PackageId = id;
    // The product id is made from the package id, so package 1 is fulfilled as "beginner.1".
    row.ProductId = "beginner." + std::to_string(id);
    row.UnlockOrder = order;
    row.UnlockPlayerLevel = level;
    return row;
}

// A skill of 0 means an ordinary reward; with a skill id, the amount is the number of copies.
BeginnerPackageRewardConfig Line(std::int32_t package, std::int32_t day, StageRewardType type, std::int32_t amount,
                                 std::int32_t skill = 0)
{
    BeginnerPackageRewardConfig row;
    row.PackageId = package;
    row.Day = day;
    row.RewardType = type;
    row.RewardAmount = amount;
    row.SkillConfigId = skill;
    return row;
}

// Runs the service over a record store in memory, a clock that moves when told to and recording
// fakes. The services built by Make hold pointers to these members, so they must not outlive the
// fixture.
class BeginnerPackageServiceTest : public ::testing::Test
{
protected:
    BeginnerPackageServiceTest()
    {
        localization.Texts = {{LocalizationKeys::BeginnerPackagePurchaseFailed, "purchase failed"}};
        // Grants are noted in the same log as the record writes, so that their batch numbers can
        // be compared.
        granter.Batches = &batches;
        broker.Subscribe<BeginnerPackageRewardClaimedMessage>(
            Engine::Callback<void(const BeginnerPackageRewardClaimedMessage&)>(
                _life, [this](const BeginnerPackageRewardClaimedMessage& m) { events.push_back(m.Day); }));
        // Both messages go into one list to show their order. A claim adds its day, counted from
        // 1, so 0 is free to mark a state change.
        broker.Subscribe<BeginnerPackageStateChangedMessage>(
            Engine::Callback<void(const BeginnerPackageStateChangedMessage&)>(
                _life, [this](const BeginnerPackageStateChangedMessage&) { events.push_back(0); }));
    }
    ~BeginnerPackageServiceTest() override { broker.UnsubscribeAll(); }

    std::unique_ptr<BeginnerPackageService> Make(std::vector<BeginnerPackageConfig> packages,
                                                 std::vector<BeginnerPackageRewardConfig> rewards)
    {
        auto service = std::make_unique<BeginnerPackageService>(
            std::move(packages), std::move(rewards),
            BeginnerPackageService::Dependencies{.IapService = &store,
                                                 .RewardGranter = &granter,
                                                 .SkillCollectionService = &skills,
                                                 .DataService = &data,
                                                 .TimeService = &clock,
                                                 .MessageBroker = &broker,
                                                 .ToastService = &toasts,
                                                 .RedDotService = &redDots,
                                                 .LocalizationService = &localization,
                                                 .PlayerProfile = &profile,
                                                 .PersistGate = &batches});
        service->Initialize();
        return service;
    }

    template <typename T>
    T Run(Engine::Task<T> task)
    {
        // Gives the task up to ten frames. One that hangs fails the expectation instead of looping
        // forever.
        for (int frame = 0; frame < 10 && !task.IsCompleted(); ++frame)
            loop.RunFrames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // A 7-day package bought at 10:00 UTC; day d gives d gold.
    std::unique_ptr<BeginnerPackageService> BoughtWeek()
    {
        std::vector<BeginnerPackageRewardConfig> lines;
        for (std::int32_t day = 1; day <= 7; ++day)
            lines.push_back(Line(1, day, StageRewardType::Gold, day));
        auto service = Make({Package(1, 1, 1)}, lines);
        EXPECT_TRUE(service->MarkPurchasedByProductId("beginner.1"));
        // Drops what the purchase itself announced, so that events holds just what the test does
        // afterwards.
        events.clear();
        return service;
    }

    Engine::LifetimeToken _life;
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    // The order matters: data is built over preferences and batches over data, so each has to be
    // declared after the one it refers to. A second record store over the same preferences plays a
    // restart.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore data{preferences};
    Testing::BatchLog batches{data};
    Testing::FixedClock clock{DateTime::FromParts(2026, 12, 30, 10, 0, 0, 0, Engine::DateTimeKind::Utc)};
    ScriptedStore store;
    Testing::RecordingGranter granter;
    RecordingSkills skills;
    Tavrik::Services::MessageBrokerService broker;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::FakeLocalization localization;
    Testing::FakeUserProfileModel profile;
    std::vector<std::int32_t> events;
};

TEST_F(BeginnerPackageServiceTest, DaysOpenTwentyFourHoursApartFromTheMomentOfPurchase)
{
    auto service = BoughtWeek();
    // Day 1 is open from the moment of purchase, with the red dot lit.
    EXPECT_EQ(service->GetClaimableDays(1), std::vector<std::int32_t>{1});
    EXPECT_EQ(redDots.GetValue(Contracts::RedDotPaths::BeginnerPackageLeaf(1)), 1);
    // Day d opens (d - 1) times 24 hours after the purchase, so day 2 opens at 10:00 on the next
    // date.
    EXPECT_EQ(*service->GetNextClaimUtc(1, 2),
              DateTime::FromParts(2026, 12, 31, 10, 0, 0, 0, Engine::DateTimeKind::Utc));

    clock.Now = DateTime::FromParts(2026, 12, 31, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    EXPECT_FALSE(service->CanClaimDay(1, 2)) << "not at midnight";
    // One second short of the 24 hours; the opening moment itself, tested next, already counts.
    clock.Now = DateTime::FromParts(2026, 12, 31, 9, 59, 59, 0, Engine::DateTimeKind::Utc);
    EXPECT_FALSE(service->CanClaimDay(1, 2));
    clock.Now = DateTime::FromParts(2026, 12, 31, 10, 0, 0, 0, Engine::DateTimeKind::Utc);
    EXPECT_TRUE(service->CanClaimDay(1, 2));
    // 48 hours after the purchase day 3 opens, and the unclaimed days 1 and 2 stay open beside it.
    clock.Now = DateTime::FromParts(2027, 1, 1, 10, 0, 0, 0, Engine::DateTimeKind::Utc);
    EXPECT_EQ(service->GetClaimableDays(1), (std::vector<std::int32_t>{1, 2, 3}));

    EXPECT_EQ(service->ClaimDay(1, 3, nullptr), BeginnerPackageClaimResult::Success) << "days are not chained";
    EXPECT_EQ(service->ClaimDay(1, 3, nullptr), BeginnerPackageClaimResult::NothingClaimable);
    // Day 9 is beyond the week of a known package, so there is nothing to claim; an unknown
    // package gets an answer of its own.
    EXPECT_EQ(service->ClaimDay(1, 9, nullptr), BeginnerPackageClaimResult::NothingClaimable);
    EXPECT_EQ(service->ClaimDay(2, 1, nullptr), BeginnerPackageClaimResult::NotFound);
}

TEST_F(BeginnerPackageServiceTest, ClaimingAllAfterFiveDaysGrantsOnceAndAnnouncesEachDay)
{
    auto service = BoughtWeek();
    clock.Advance(TimeSpan::FromDays(5));
    std::vector<RandomBoxOpenResult> boxes;
    EXPECT_EQ(service->ClaimAllAvailable(1, &boxes), BeginnerPackageClaimResult::Success);
    // One grant for the whole claim, with the gold of days 1 to 6 summed to 21, not six grants.
    ASSERT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(granter.Granted[0], (RewardAmounts{{StageRewardType::Gold, 1 + 2 + 3 + 4 + 5 + 6}}))
        << "after five whole days the sixth is open too";
    // A message for each claimed day in rising order, then a single state change for the whole
    // claim.
    EXPECT_EQ(events, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(service->ClaimAllAvailable(1, &boxes), BeginnerPackageClaimResult::NothingClaimable);
    EXPECT_EQ(redDots.GetValue(Contracts::RedDotPaths::BeginnerPackageLeaf(1)), 0);
    // Six of seven days are claimed; the seventh opens a day later, which the next step waits for.
    EXPECT_FALSE(service->IsAllClaimed(1));

    clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(service->ClaimAllAvailable(1, &boxes), BeginnerPackageClaimResult::Success);
    EXPECT_TRUE(service->IsAllClaimed(1));
    // This is the only package, so finishing it completes the whole.
    EXPECT_TRUE(service->IsAllCompleted());

    // The claims outlive a restart.
    Testing::RecordStore reloaded{preferences};
    // The restarted service is given a reward line for day 1 alone and still knows day 7 as
    // claimed: the answer comes from the saved record, not from the lines.
    auto again = std::make_unique<BeginnerPackageService>(
        std::vector{Package(1, 1, 1)}, std::vector{Line(1, 1, StageRewardType::Gold, 1)},
        BeginnerPackageService::Dependencies{.IapService = &store,
                                             .RewardGranter = &granter,
                                             .SkillCollectionService = &skills,
                                             .DataService = &reloaded,
                                             .TimeService = &clock,
                                             .MessageBroker = &broker,
                                             .ToastService = &toasts,
                                             .RedDotService = &redDots,
                                             .LocalizationService = &localization,
                                             .PlayerProfile = &profile});
    again->Initialize();
    EXPECT_TRUE(again->IsDayClaimed(1, 7));
}

TEST_F(BeginnerPackageServiceTest, AClaimsRewardsAndItsMarkLandInOneWriteBatch)
{
    auto service = BoughtWeek();
    EXPECT_EQ(service->ClaimDay(1, 1, nullptr), BeginnerPackageClaimResult::Success);
    // The reward and the mark that it was claimed have to be written together. Apart, a stop
    // between the two writes could leave a reward that can be claimed again, or a claimed day
    // without its reward.
    const int dayClaim = batches.BatchOf("grant");
    EXPECT_GT(dayClaim, 0);
    EXPECT_EQ(batches.BatchOf("BeginnerPackageProgressData"), dayClaim);

    clock.Advance(TimeSpan::FromDays(2));
    EXPECT_EQ(service->ClaimAllAvailable(1, nullptr), BeginnerPackageClaimResult::Success);
    // A later claim opens a batch of its own, and its grant and record share that number in turn.
    EXPECT_GT(batches.BatchOf("grant"), dayClaim);
    EXPECT_EQ(batches.BatchOf("BeginnerPackageProgressData"), batches.BatchOf("grant"));
    // No batch may stay open after the claims.
    EXPECT_EQ(batches.Current(), 0);
}

TEST_F(BeginnerPackageServiceTest, ASkillLineUnlocksTheSkillWithItsFirstCopy)
{
    // Skill 202 is owned beforehand, 102 and 103 are not.
    skills.Unlocked = {202};
    auto service =
        Make({Package(1, 1, 1)}, {Line(1, 1, StageRewardType::None, 3, 102), Line(1, 1, StageRewardType::None, 3, 202),
                                  Line(1, 1, StageRewardType::None, 1, 103)});
    service->MarkPurchasedByProductId("beginner.1");
    EXPECT_EQ(service->ClaimDay(1, 1, nullptr), BeginnerPackageClaimResult::Success);
    EXPECT_EQ(skills.Unlocked, (std::set<std::int32_t>{102, 103, 202}));
    // Unlocking uses up one copy: 102 comes with 3, so it is unlocked and gets 2 as material,
    // while the owned 202 gets all 3. The one copy of 103 goes into its unlock, so no material
    // call is made for it.
    EXPECT_EQ(skills.Materials, (std::vector<std::pair<std::int32_t, std::int32_t>>{{102, 2}, {202, 3}}));
}

TEST_F(BeginnerPackageServiceTest, OnlyTheFulfilmentRecordsAPurchase)
{
    // The rows are out of order on purpose: package 1 has to come first by its unlock order.
    auto service = Make({Package(2, 2, 1), Package(1, 1, 1), Package(3, 3, 9)},
                        {Line(1, 1, StageRewardType::Gem, 1), Line(2, 1, StageRewardType::Gem, 1),
                         Line(3, 1, StageRewardType::Gem, 1)});
    ASSERT_EQ(service->GetPackages().size(), 2u) << "the package of level 9 is locked";
    EXPECT_EQ(service->GetPackages()[0].PackageId, 1);

    EXPECT_EQ(Run(service->PurchaseAsync(1)), BeginnerPackagePurchaseResult::Success);
    EXPECT_FALSE(service->IsPurchased(1)) << "the store's answer marks nothing";
    EXPECT_TRUE(service->MarkPurchasedByProductId("beginner.1"));
    // Copied out now, to be compared after the repeated fulfilment.
    const auto bought = data.GetData<BeginnerPackageProgressData>()->Purchases[0].PurchaseUtc;
    clock.Advance(TimeSpan::FromHours(3));
    // Fulfilment may come twice for one product. The repeat is accepted, but adds no second
    // purchase and keeps the first time; a time moved by three hours would shift the opening of
    // every later day.
    EXPECT_TRUE(service->MarkPurchasedByProductId("beginner.1"));
    EXPECT_EQ(data.GetData<BeginnerPackageProgressData>()->Purchases.size(), 1u);
    EXPECT_EQ(data.GetData<BeginnerPackageProgressData>()->Purchases[0].PurchaseUtc, bought);
    // A product that belongs to no package is not taken.
    EXPECT_FALSE(service->MarkPurchasedByProductId("gem_100"));

    EXPECT_EQ(Run(service->PurchaseAsync(1)), BeginnerPackagePurchaseResult::AlreadyOwned);
    EXPECT_EQ(Run(service->PurchaseAsync(7)), BeginnerPackagePurchaseResult::NotFound);
    // An owned and an unknown package are both turned away before the store is asked, so its list
    // still holds the first purchase alone.
    EXPECT_EQ(store.Bought.size(), 1u);

    // A purchase already under way also ends as Failed, but without a toast; the player is told
    // only when the store reports a failure.
    store.Status = Contracts::IapPurchaseStatus::InProgress;
    EXPECT_EQ(Run(service->PurchaseAsync(2)), BeginnerPackagePurchaseResult::Failed);
    EXPECT_TRUE(toasts.Shown.empty());
    store.Status = Contracts::IapPurchaseStatus::Failed;
    EXPECT_EQ(Run(service->PurchaseAsync(2)), BeginnerPackagePurchaseResult::Failed);
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{"purchase failed"});

    // Package 2 is still unbought, as neither attempt was fulfilled.
    EXPECT_TRUE(service->HasAnyUnpurchased());
    EXPECT_FALSE(service->IsAllCompleted()) << "the locked package counts";
}

// The popup's tabs follow the unlock order; packages of one order stand as their rows do.
TEST_F(BeginnerPackageServiceTest, PackagesFollowTheirOrderAndOneOrderKeepsTheRows)
{
    auto service = Make({Package(7, 2, 1), Package(3, 1, 1), Package(9, 2, 1), Package(5, 2, 1)}, {});
    std::vector<std::int32_t> ids;
    for (const auto& package : service->GetPackages())
        ids.push_back(package.PackageId);
    // Package 3 leads with order 1; 7, 9 and 5 share order 2 and keep their row order. Sorting has
    // to be stable for that, and falling back on the id would put 5 first.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 7, 9, 5}));
}

// With no packages the completeness check holds trivially, while the checks for something to buy
// or claim find nothing.
TEST_F(BeginnerPackageServiceTest, NoPackageIsCompleteAndSellsNothing)
{
    auto service = Make({}, {});
    EXPECT_TRUE(service->IsAllCompleted());
    EXPECT_FALSE(service->HasAnyUnpurchased());
    EXPECT_FALSE(service->HasAnyClaimable());
}

} // namespace
} // namespace Quellmark::Shop
