/*
 * Holds the config rows a Horde run works from and applies the stage's values to the board and the
 * session. TryBeginStage has to succeed before the Apply methods, which read the row it stores;
 * the wave lookups take a stage id of their own and don't need it. Combat settings are requested
 * again on each call.
 */
#include "game/modes/horde/HordeStageContext.h"

#include "engine/core/Log.h"
#include "game/contracts/battle/IWaveBoard.h"
#include "game/contracts/modes/HordeCombatSettingsFallback.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/horde/HordeConfigRows.h"

namespace Quellmark::Modes {

// Only a reference is kept, so the provider must outlive this object.
HordeStageContext::HordeStageContext(const Tavrik::DataExtensions::IConfigsProvider& configs)
    : _configs(configs)
{}

bool HordeStageContext::TryBeginStage(std::int32_t stageConfigId)
{
    auto stage = HordeRow<HordeStageConfig>(_configs, stageConfigId);
    // On failure the previously stored stage row stays in place, so the result has to be checked.
    if (!stage)
        return false;
    _stageConfig = *stage;
    return true;
}

HordeCombatSettingsConfig HordeStageContext::GetCombatSettings() const
{
    return Contracts::HordeCombatSettingsFallback::Read(_configs);
}

void HordeStageContext::ApplyCameraAndSpawnArea(Contracts::IWaveBoard& board) const
{
    board.ApplySpawnRadius(_stageConfig.SpawnRadiusOverride);
    board.ApplyZoom(_stageConfig.CameraOrthographicSize);
}

void HordeStageContext::ApplyStartMineral(GameSessionModel& session) const
{
    session.Player().Mineral.SetValue(_stageConfig.StartMineral >= 1 ? _stageConfig.StartMineral
                                                                     : GetCombatSettings().StartMineralDefault);
}

std::int32_t HordeStageContext::ResolveTotalWaves() const
{
    const auto total = GetCombatSettings().TotalWaves;
    return total > 0 ? total : DefaultTotalWaves;
}

const std::vector<HordeWaveConfig>& HordeStageContext::EnsureWaveConfigs()
{
    // The optional tells "not loaded yet" from "loaded but empty", so an empty table isn't fetched
    // again.
    if (_hordeWaveConfigs)
        return *_hordeWaveConfigs;
    try
    {
        _hordeWaveConfigs = _configs.GetConfigsList<HordeWaveConfig>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        Engine::Log::Error("[Horde] HordeWaveConfig 테이블 미등록 - 웨이브를 진행할 수 없습니다.");
        // Storing an empty list lets later lookups find no rows instead of throwing, and the error
        // is logged once per context.
        _hordeWaveConfigs.emplace();
    }
    return *_hordeWaveConfigs;
}

HordeWaveConfig HordeStageContext::FindWaveConfig(std::int32_t stageId, std::int32_t waveIndex)
{
    // If two rows share a stage and wave index, the first in table order wins.
    for (const auto& row : EnsureWaveConfigs())
        if (row.StageId == stageId && row.WaveIndex == waveIndex)
            return row;
    return {};
}

std::int32_t HordeStageContext::CountWavesForStage(std::int32_t stageId)
{
    std::int32_t count = 0;
    for (const auto& row : EnsureWaveConfigs())
        if (row.StageId == stageId)
            ++count;
    return count;
}

} // namespace Quellmark::Modes
