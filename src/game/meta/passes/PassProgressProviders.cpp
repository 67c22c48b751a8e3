/*
 * Works out how far a player has come in a pass by one of three measures: wave records added up
 * over the stages, points read from the pass's own entry, or a stage number asked of the Ark
 * service. Nothing is cached or written here, so every call gives the current value.
 */
#include "game/meta/passes/PassProgressProviders.h"

#include "game/contracts/IStageService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/records/PassAndEventRecords.h"

#include <algorithm>
#include <limits>

namespace Quellmark {

WaveSumProgressProvider::WaveSumProgressProvider(const Contracts::IStageService& stageService,
                                                 const Tavrik::DataExtensions::IConfigsProvider&)
    : _stageService(stageService)
{}

std::int32_t WaveSumProgressProvider::GetCurrentProgress(const PassConfig&, const PassProgressData&) const
{
    std::int64_t sum = 0;
    for (auto stageId : _stageService.GetCatalogStageIds())
        if (auto stage = _stageService.TryGetStageConfig(stageId))
            sum += std::min(_stageService.GetHighestWaveForStage(stageId), stage->FinalWaveIndex);
    // Summed in 64 bits and capped, so the narrowing cast can't wrap.
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t StoredPointsProgressProvider::GetCurrentProgress(const PassConfig& pass,
                                                              const PassProgressData& data) const
{
    auto entry = data.Passes.find(pass.PassId);
    return entry == data.Passes.end() ? 0 : entry->second.Points;
}

std::int32_t ArkStageProgressProvider::GetCurrentProgress(const PassConfig&, const PassProgressData&) const
{
    return _arkProgressService.MaxClearedStage();
}

} // namespace Quellmark
