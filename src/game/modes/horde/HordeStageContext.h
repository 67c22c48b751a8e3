#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/configs/HordeConfigs.h"

#include <optional>
#include <vector>

namespace Quellmark {
class GameSessionModel;
namespace Contracts {
class IWaveBoard;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

// The rows of the Horde run in progress: its stage, the wave table, read once and kept, and the run
// settings.
class HordeStageContext final
{
public:
    static constexpr std::int32_t DefaultTotalWaves = 20;

    explicit HordeStageContext(const Tavrik::DataExtensions::IConfigsProvider& configs);

    // False when the stage's row or table is missing.
    bool TryBeginStage(std::int32_t stageConfigId);
    const HordeStageConfig& StageConfig() const { return _stageConfig; }
    HordeCombatSettingsConfig GetCombatSettings() const;
    // The settings' full-clear wave count, or 20.
    std::int32_t ResolveTotalWaves() const;
    const std::vector<HordeWaveConfig>& EnsureWaveConfigs();
    // An all-zero row (Id 0) when the stage has no such wave.
    HordeWaveConfig FindWaveConfig(std::int32_t stageId, std::int32_t waveIndex);
    std::int32_t CountWavesForStage(std::int32_t stageId);
    // The stage's spawn circle and camera size, each reset to the board's own when the stage names none.
    void ApplyCameraAndSpawnArea(Contracts::IWaveBoard& board) const;
    // The stage's start minerals when it names any, else the run settings'.
    void ApplyStartMineral(GameSessionModel& session) const;

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    std::optional<std::vector<HordeWaveConfig>> _hordeWaveConfigs;
    HordeStageConfig _stageConfig;
};

} // namespace Quellmark::Modes
