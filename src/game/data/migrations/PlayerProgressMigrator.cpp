/*
 * Compares the stored schema version with the current one and picks one of two paths for an older
 * record: version 1 keeps its waves and gains cleared stages, while any other older version has
 * its stage progress reset. Both paths get the stage rows through one helper that turns a read
 * error into an empty list. The record is then stamped with the current version and saved, so the
 * next run returns early.
 */
#include "game/data/migrations/PlayerProgressMigrator.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ProgressRecords.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Quellmark {

namespace {

// Left out when the first stage is chosen, whatever its sort order.
constexpr std::int32_t TutorialStageId = 99;
constexpr std::int32_t FallbackFirstStageId = 1;

// Rows that cannot be read count as no rows.
std::vector<StageConfig> ReadStages(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<StageConfig>();
    }
    catch (const Engine::Error&)
    {
        return {};
    }
}

// Picks the lowest SortOrder among the eligible stages, with the lower Id breaking a tie: of
// stages 5 and 3, both at SortOrder 10, stage 3 wins.
std::int32_t FirstStageId(const std::vector<StageConfig>& stages)
{
    const StageConfig* first = nullptr;
    for (const StageConfig& stage : stages)
    {
        if (stage.IsComingSoon || stage.Id == TutorialStageId)
            continue;
        if (!first || stage.SortOrder < first->SortOrder ||
            (stage.SortOrder == first->SortOrder && stage.Id < first->Id))
            first = &stage;
    }
    // No eligible stage, or one with an Id below 2, gives 1, so an empty list still yields a stage
    // to unlock.
    if (!first || first->Id < 2)
        return FallbackFirstStageId;
    return first->Id;
}

void ResetStageProgress(PlayerProgressData& progress, std::int32_t firstStageId)
{
    progress.HighestWaveReached = 0;
    progress.ClaimedMilestoneWaves.clear();
    progress.StageHighestWaveReached.clear();
    progress.StageClaimedMilestoneWaves.clear();
    // Unlocked and selected get the same id, so the selection is an unlocked stage.
    progress.UnlockedStageIds = {firstStageId};
    progress.SelectedStageId = firstStageId;
}

void BackFillClearedStages(PlayerProgressData& progress, const std::vector<StageConfig>& stages)
{
    for (const StageConfig& stage : stages)
    {
        // Without a positive final wave, even a recorded wave of 0 could pass the comparison below
        // and count as cleared.
        if (stage.FinalWaveIndex <= 0)
            continue;
        auto reached = progress.StageHighestWaveReached.find(stage.Id);
        // Reaching the final wave is enough: with FinalWaveIndex 20, a record of 20 clears the
        // stage and 19 does not.
        if (reached == progress.StageHighestWaveReached.end() || reached->second < stage.FinalWaveIndex)
            continue;
        auto& cleared = progress.ClearedStageIds;
        if (std::find(cleared.begin(), cleared.end(), stage.Id) == cleared.end())
            cleared.push_back(stage.Id);
    }
}

} // namespace

void PlayerProgressMigrator::MigrateIfNeeded(Tavrik::Services::IDataService& dataService,
                                             const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    auto progress = DataServiceExtensions::GetOrLoadData<PlayerProgressData>(dataService);
    if (progress->SchemaVersion >= PlayerProgressData::CurrentSchemaVersion)
        return;
    if (progress->SchemaVersion == 1)
    {
        // With no per-stage waves nothing can be filled in, so the configs are not read.
        if (!progress->StageHighestWaveReached.empty())
            BackFillClearedStages(*progress, ReadStages(configs));
    }
    else
        ResetStageProgress(*progress, FirstStageId(ReadStages(configs)));
    progress->SchemaVersion = PlayerProgressData::CurrentSchemaVersion;
    dataService.SaveData<PlayerProgressData>();
}

} // namespace Quellmark
