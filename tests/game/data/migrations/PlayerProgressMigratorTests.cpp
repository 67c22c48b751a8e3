/*
 * Runs the player progress migration against in-memory preferences and checks the record that
 * comes out. A test may store raw JSON and add stage rows, then migrates through the data service
 * and reads the record back. The save count shows whether the migration wrote anything. Stored
 * text must be in place before the migration runs, since the record is read from it.
 */
#include "game/data/migrations/PlayerProgressMigrator.h"

#include "engine/core/Record.h"
#include "engine/device/Preferences.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/DataService.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/records/ProgressRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Quellmark;

// A stage left with the default final wave of 0 is not counted as cleared, whatever wave was
// reached in it.
StageConfig Stage(std::int32_t id, std::int32_t sortOrder, std::int32_t finalWave = 0, bool comingSoon = false)
{
    StageConfig stage;
    stage.Id = id;
    stage.SortOrder = sortOrder;
    stage.FinalWaveIndex = finalWave;
    stage.IsComingSoon = comingSoon;
    return stage;
}

class PlayerProgressMigratorTest : public testing::Test
{
protected:
    void AddStages(const std::vector<StageConfig>& stages)
    {
        _configs.AddConfigs<StageConfig>([](const StageConfig& stage) { return stage.Id; }, stages);
    }

    // Goes past the data service and does not raise SaveCount(), so the counts checked later come
    // from the migration alone.
    void Store(std::string_view json) { _preferences.SetString("PlayerProgressData", std::string(json)); }

    std::shared_ptr<PlayerProgressData> Migrate()
    {
        PlayerProgressMigrator::MigrateIfNeeded(_data, _configs);
        return _data.GetData<PlayerProgressData>();
    }

    // Must stay above _data, which takes it in its initializer: members are built in declaration
    // order.
    Engine::MemoryPreferences _preferences;
    Tavrik::Services::DataService _data{_preferences};
    Tavrik::DataExtensions::ConfigsProvider _configs;
};

TEST_F(PlayerProgressMigratorTest, ANewAccountGetsTheFirstStageOnce)
{
    // Stages 2 and 3 tie on sort order 1, and the lower id wins. Stages 99 and 1 sort earlier but
    // are passed over, the latter because it is coming soon.
    AddStages({Stage(3, 1), Stage(2, 1), Stage(99, 0), Stage(1, 0, 0, true)});
    auto progress = Migrate();
    EXPECT_EQ(progress->UnlockedStageIds, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(progress->SelectedStageId, 2);
    EXPECT_EQ(progress->SchemaVersion, 2);
    EXPECT_EQ(_preferences.SaveCount(), 1);
    auto stored = Engine::ParseRecord<PlayerProgressData>(_preferences.GetString("PlayerProgressData"));
    EXPECT_EQ(stored.SelectedStageId, 2);

    // Changes the live record without saving it. The second run finds version 2, so it must
    // neither reset the choice nor save again.
    progress->SelectedStageId = 5;
    EXPECT_EQ(Migrate()->SelectedStageId, 5);
    EXPECT_EQ(_preferences.SaveCount(), 1);
}

TEST_F(PlayerProgressMigratorTest, TheFirstStageFallsBackToOne)
{
    struct Case
    {
        const char* Name;
        std::vector<StageConfig> Stages;
        bool HasTable;
    };
    // In the last case stage 0 wins by sort order, but an id below 2 gives way to 1; the next
    // candidate, stage 5, is not tried.
    for (const Case& test : std::vector<Case>{
             {"no table", {}, false},
             {"no row qualifies", {Stage(99, 0), Stage(4, 0, 0, true)}, true},
             {"chosen id below 2", {Stage(0, 0), Stage(5, 1)}, true},
         })
    {
        Engine::MemoryPreferences preferences;
        Tavrik::Services::DataService data{preferences};
        Tavrik::DataExtensions::ConfigsProvider configs;
        if (test.HasTable)
            configs.AddConfigs<StageConfig>([](const StageConfig& stage) { return stage.Id; }, test.Stages);
        PlayerProgressMigrator::MigrateIfNeeded(data, configs);
        EXPECT_EQ(data.GetData<PlayerProgressData>()->SelectedStageId, 1) << test.Name;
    }
}

TEST_F(PlayerProgressMigratorTest, TheFirstLayoutLosesWaveProgressButKeepsTheRest)
{
    AddStages({Stage(2, 0)});
    Store(R"({"HighestWaveReached":40,"UnlockedBountyIds":[1],"RelicLevels":{"3":2},"ClaimedMilestoneWaves":[10],)"
          R"("StageHighestWaveReached":{"2":40},"UnlockedStageIds":[2,3],"NewlyUnlockedStageIds":[3],)"
          R"("SelectedStageId":3,"StageClaimedMilestoneWaves":{"2":[10]},"ClearedStageIds":[2],"SchemaVersion":0})");
    auto progress = Migrate();
    EXPECT_EQ(progress->HighestWaveReached, 0);
    EXPECT_TRUE(progress->ClaimedMilestoneWaves.empty());
    EXPECT_TRUE(progress->StageHighestWaveReached.empty());
    EXPECT_TRUE(progress->StageClaimedMilestoneWaves.empty());
    // Both fields held stage 3 and now start over from the first stage of the table, 2. The newly
    // unlocked and cleared lists stay as stored.
    EXPECT_EQ(progress->UnlockedStageIds, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(progress->SelectedStageId, 2);
    EXPECT_EQ(progress->UnlockedBountyIds, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(progress->RelicLevels.at(3), 2);
    EXPECT_EQ(progress->NewlyUnlockedStageIds, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(progress->ClearedStageIds, (std::vector<std::int32_t>{2}));
}

TEST_F(PlayerProgressMigratorTest, VersionOneFillsInClearedStagesFromTheirWaves)
{
    // Stage 5 reached wave 30 of 30 and becomes cleared; stage 6 reached 30 of 31 and does not.
    // Stage 7 has no final wave, so 50 waves do not clear it. Stage 4 is past its final wave but
    // already listed, and must not appear twice.
    AddStages({Stage(4, 0, 20), Stage(5, 1, 30), Stage(6, 2, 31), Stage(7, 3, 0)});
    Store(R"({"StageHighestWaveReached":{"5":30,"6":30,"7":50,"4":25},"ClearedStageIds":[4],)"
          R"("SelectedStageId":6,"SchemaVersion":1})");
    auto progress = Migrate();
    EXPECT_EQ(progress->ClearedStageIds, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(progress->SelectedStageId, 6);
    EXPECT_EQ(progress->StageHighestWaveReached.size(), 4u);
    EXPECT_EQ(progress->SchemaVersion, 2);
    EXPECT_EQ(_preferences.SaveCount(), 1);
}

TEST_F(PlayerProgressMigratorTest, TheCurrentLayoutIsLeftAlone)
{
    Store(R"({"SelectedStageId":8,"ClearedStageIds":null,"SchemaVersion":2})");
    auto progress = Migrate();
    EXPECT_EQ(progress->SelectedStageId, 8);
    // A null list reads as an empty one. No first stage is unlocked either, because a record at
    // version 2 is not touched.
    EXPECT_TRUE(progress->ClearedStageIds.empty());
    EXPECT_TRUE(progress->UnlockedStageIds.empty());
    EXPECT_EQ(_preferences.SaveCount(), 0);
}

} // namespace
