/*
 * Checks how end-of-run rewards are added up and how boss waves drop boxes. The reward test calls
 * its service directly and reads what reached the granter and the message log. The box tests go
 * through messages instead: a boss-wave message is published on the log, and the outcome is read
 * from the opened boxes, the toasts, the acquired messages and the daily count. The box opener is
 * bound in MainInstaller, which is global state, so the fixture binds it before a service is built
 * and cleans up on both sides of each test.
 */
#include "game/meta/stages/StageBoxService.h"
#include "game/meta/stages/StageRewardService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/DateTime.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include "framework/services/RngService.h"

#include "game/data/support/OpenOnlyBoxes.h"
#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Tavrik::Services::MainInstaller;

// Both entry points append one element per call, so the size of Granted counts calls and not
// reward types. A single grant is wrapped as a one-item list to keep the two comparable.
class RecordingGranter final : public IRewardGranter
{
public:
    std::vector<RewardAmounts> Granted;
    void Grant(StageRewardType type, std::int32_t amount) override { Granted.push_back({{type, amount}}); }
    void GrantAll(const RewardAmounts& rewards) override { Granted.push_back(rewards); }
};

class CountingBoxes final : public Testing::OpenOnlyBoxes
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CountingBoxes> Declared{"Testing", "CountingBoxes"};
    std::vector<std::pair<std::int32_t, std::int32_t>> Opened;
    // When set, Open returns false before it records or fills anything, so Opened and the results
    // stay as they were.
    bool Fail = false;
    bool Open(std::int32_t boxId, std::int32_t boxCount, std::vector<RandomBoxOpenResult>& results) override
    {
        if (Fail)
            return false;
        Opened.emplace_back(boxId, boxCount);
        for (int i = 0; i < boxCount; ++i)
        {
            RandomBoxOpenResult result;
            // Ids differ within one opening and show their box: box 7 opened three times yields
            // 70, 71 and 72.
            result.EntryId = boxId * 10 + i;
            result.RewardType = StageRewardType::Gold;
            result.Amount = 100;
            results.push_back(result);
        }
        return true;
    }
};

TEST(StageRewardServiceTest, ARunPaysEveryReachedRowOfItsStageAddedByType)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    // For stage 1 at wave 10, rows 1 and 2 add up to 300 gold and row 3 gives 5 gems. Each other
    // row must be left out for its own reason: row 4 needs wave 20, row 5 has wave 0, row 6 has
    // amount 0, row 7 has no type, and row 8 belongs to stage 2. The odd amounts, such as 1000 in
    // row 5, make a wrongly included row show in the total.
    configs.AddConfigs<StageRewardConfig>([](const StageRewardConfig& row) { return row.Id; },
                                          std::vector<StageRewardConfig>{{1, 1, 5, StageRewardType::Gold, 100},
                                                                         {2, 1, 10, StageRewardType::Gold, 200},
                                                                         {3, 1, 10, StageRewardType::Gem, 5},
                                                                         {4, 1, 20, StageRewardType::Gold, 400},
                                                                         {5, 1, 0, StageRewardType::Gold, 1000},
                                                                         {6, 1, 5, StageRewardType::Gold, 0},
                                                                         {7, 1, 5, StageRewardType::None, 9},
                                                                         {8, 2, 5, StageRewardType::Gold, 50}});
    RecordingGranter granter;
    Testing::MessageLog log;
    StageRewardService rewards(&configs, granter, log);
    auto& granted = log.Record<StageRewardsGrantedMessage>();

    auto totals = rewards.ApplyGameOverRewards(1, 10);

    EXPECT_EQ(totals, (RewardAmounts{{StageRewardType::Gold, 300}, {StageRewardType::Gem, 5}}));
    // The three paying rows reach the granter as one call, and one message goes out for the whole
    // run.
    ASSERT_EQ(granter.Granted.size(), 1u);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].WavesReached, 10);
    // A run that reached no wave, and a stage without reward rows, both give an empty total.
    EXPECT_TRUE(rewards.ApplyGameOverRewards(1, 0).empty());
    EXPECT_TRUE(rewards.ApplyGameOverRewards(3, 50).empty());

    auto bonus = rewards.GrantBonusRewards({{StageRewardType::Gold, 300}}, 1);
    EXPECT_EQ(bonus, (RewardAmounts{{StageRewardType::Gold, 300}}));
    // A bonus is not tied to a run, so its message carries 0 for both stage and wave.
    EXPECT_EQ(granted.back().StageId, 0);
    EXPECT_EQ(granted.back().WavesReached, 0);
    EXPECT_TRUE(rewards.GrantBonusRewards({{StageRewardType::Gold, 300}}, 0).empty());
    // The run and the first bonus are the two grants; the three calls that returned nothing did
    // not reach the granter.
    EXPECT_EQ(granter.Granted.size(), 2u);
}

TEST(StageBoxChanceTest, TheChanceThresholdRoundsHalvesToEven)
{
    struct Case
    {
        float Percent;
        std::int32_t Threshold;
    };
    // The threshold is the percentage times 100, so 12.5 gives 1250 and 100 gives 10000. The small
    // values land on halves: 1.5 goes up to 2, while 2.5 goes down to 2 and 0.5 down to 0.
    // Rounding halves upwards would give 3 and 1 for those last two.
    for (auto [percent, threshold] :
         {Case{12.5f, 1250}, Case{0.015f, 2}, Case{0.025f, 2}, Case{0.005f, 0}, Case{100.0f, 10000}})
        EXPECT_EQ(StageBoxService::ChanceThreshold(percent), threshold) << percent;
}

// The members are initialised before the constructor body runs, so the boxes can be bound there.
// Tests prepare the stored record or the failure flag first and then call Start.
class StageBoxServiceTest : public ::testing::Test
{
protected:
    StageBoxServiceTest()
    {
        // Drops bindings that an earlier test in the same process may have left behind.
        MainInstaller::Clean();
        MainInstaller::Bind<IRandomBoxService>(boxes);
        RandomBoxConfig box;
        // Box 7 is the one box in the table; the second drop row names box 8 so that a drop of an
        // unknown box can be tried.
        box.Id = 7;
        configs.AddConfigs<RandomBoxConfig>([](const RandomBoxConfig& row) { return row.Id; },
                                            std::vector<RandomBoxConfig>{box});
        // Each row reads id, stage, wave, box, count and chance in percent. Wave 10 of stage 1
        // surely drops three of box 7, wave 20 points at the unknown box, and wave 30 has no
        // chance at all.
        configs.AddConfigs<StageBoxDropConfig>([](const StageBoxDropConfig& row) { return row.Id; },
                                               std::vector<StageBoxDropConfig>{{1, 1, 10, 7, 3, 100.0f},
                                                                               {2, 1, 20, 8, 1, 100.0f},
                                                                               {3, 1, 30, 7, 1, 0.0f}});
        localization.Texts = {{LocalizationKeys::ToastStageBoxAcquired, "{0} boxes"}};
    }
    ~StageBoxServiceTest() override { MainInstaller::Clean(); }

    // The caller must hold the returned service while it publishes. As a local of the test body it
    // is destroyed before the fixture members it was given.
    std::unique_ptr<StageBoxService> Start()
    {
        return std::make_unique<StageBoxService>(&configs, store, clock, rng, log, localization, toasts);
    }

    // Puts a daily record in place as if left by an earlier session. It has to run before Start,
    // because the day check is already expected to be done once the service is built.
    void Store(std::string date, std::int32_t count)
    {
        auto data = std::make_shared<StageBoxData>();
        data->LastResetDate = std::move(date);
        data->DailyAcquiredCount = count;
        store.AddOrReplaceData(data);
        store.SaveData<StageBoxData>();
    }

    std::shared_ptr<CountingBoxes> boxes = std::make_shared<CountingBoxes>();
    Tavrik::DataExtensions::ConfigsProvider configs;
    // Declared ahead of the store, which takes it as a constructor argument; members are
    // initialised in declaration order.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    // The dates in the stored records are chosen against this day: the same date keeps the count,
    // the day before resets it.
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 10, 0, 0, 0, Engine::DateTimeKind::Utc)};
    // The drop rows use chances of 100 and 0, so no expected result depends on the numbers drawn.
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(7)};
    Testing::MessageLog log;
    Testing::FakeLocalization localization;
    Testing::RecordingToasts toasts;
};

TEST_F(StageBoxServiceTest, ADropIsCutToWhatTheDayHasLeft)
{
    // With no settings table the daily limit is 5. Four are used up, so the drop of three is cut
    // to one, and the second message finds nothing left and opens no box.
    Store("2026-12-28", 4);
    auto service = Start();
    auto& acquired = log.Record<StageBoxAcquiredMessage>();

    log.Publish(BossWaveClearedMessage{.StageId = 1, .WaveIndex = 10});
    log.Publish(BossWaveClearedMessage{.StageId = 1, .WaveIndex = 10});

    EXPECT_EQ(boxes->Opened, (std::vector<std::pair<std::int32_t, std::int32_t>>{{7, 1}}));
    ASSERT_EQ(acquired.size(), 1u);
    EXPECT_EQ(acquired[0].Count, 1);
    EXPECT_EQ(acquired[0].DailyCount, 5);
    EXPECT_EQ(acquired[0].DailyLimit, 5);
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"1 boxes"}));
}

TEST_F(StageBoxServiceTest, UnknownBoxesZeroChancesAndOtherWavesNeverDrop)
{
    auto service = Start();

    // Three different reasons for no drop: box 8 is not in the box table, the wave 30 row has a
    // chance of 0, and stage 2 has no drop row.
    log.Publish(BossWaveClearedMessage{.StageId = 1, .WaveIndex = 20});
    log.Publish(BossWaveClearedMessage{.StageId = 1, .WaveIndex = 30});
    log.Publish(BossWaveClearedMessage{.StageId = 2, .WaveIndex = 10});

    EXPECT_TRUE(boxes->Opened.empty());
    EXPECT_EQ(service->TryGetStageBoxId(1), 7);
    EXPECT_FALSE(service->TryGetStageBoxId(2));
}

TEST_F(StageBoxServiceTest, ANewUtcDayStartsTheCountOverAndTheRunsDrawsAreTakenOnce)
{
    Store("2026-12-27", 5);
    auto service = Start();
    // The reset happens while the service is built, before any message, and the new date is
    // written to the record.
    EXPECT_EQ(service->DailyAcquiredCount(), 0);
    EXPECT_EQ(store.GetData<StageBoxData>()->LastResetDate, "2026-12-28");

    log.Publish(BossWaveClearedMessage{.StageId = 1, .WaveIndex = 10});
    // The first call hands over the three results and empties the store of them; the second finds
    // none and reports box 0.
    auto first = service->TryConsumeRunResults();
    auto second = service->TryConsumeRunResults();

    EXPECT_TRUE(first.HasResults);
    EXPECT_EQ(first.BoxId, 7);
    EXPECT_EQ(first.Results.size(), 3u);
    EXPECT_FALSE(second.HasResults);
    EXPECT_EQ(second.BoxId, 0);
}

TEST_F(StageBoxServiceTest, AFailedOpeningKeepsTheCountUsedAndShowsNothing)
{
    boxes->Fail = true;
    auto service = Start();

    log.Publish(BossWaveClearedMessage{.StageId = 1, .WaveIndex = 10});

    // The count of three is taken although no box was opened, so a failed opening still uses up
    // the day's allowance.
    EXPECT_EQ(service->DailyAcquiredCount(), 3);
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_FALSE(service->TryConsumeRunResults().HasResults);
}

TEST(StageBoxLimitTest, AMissingOrNonPositiveLimitFallsBackToFive)
{
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 10, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(7)};
    Testing::MessageLog log;
    Testing::FakeLocalization localization;
    Testing::RecordingToasts toasts;
    Tavrik::DataExtensions::ConfigsProvider none;
    Tavrik::DataExtensions::ConfigsProvider zero;
    // The constant key is enough for a table of one row, whose limit is 0. The other provider has
    // no such table, and both must end at 5.
    zero.AddConfigs<StageBoxSettingsConfig>([](const StageBoxSettingsConfig&) { return 0; },
                                            std::vector<StageBoxSettingsConfig>{{0}});

    EXPECT_EQ(StageBoxService(&none, store, clock, rng, log, localization, toasts).DailyLimit(), 5);
    EXPECT_EQ(StageBoxService(&zero, store, clock, rng, log, localization, toasts).DailyLimit(), 5);
}

} // namespace
} // namespace Quellmark
