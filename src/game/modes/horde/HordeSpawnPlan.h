#pragma once

#include "game/contracts/battle/IWaveBoard.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Quellmark::Modes {

// How a Horde wave's enemies are laid out: its stream, its bosses and its enemies' scaled rows.
class HordeSpawnPlan final
{
public:
    HordeSpawnPlan() = delete;

    // One wave's stream, spawning at its interval while the waves after it start.
    struct SpawnStream
    {
        std::vector<ScaledEnemyData> EnemyDataList;
        std::vector<std::int32_t> SpawnWeights;
        std::int32_t TotalWeight = 0;
        std::int32_t TotalEnemiesToSpawn = 0;
        float SpawnInterval = 0;
        std::unique_ptr<Contracts::ISpawnPositions> Pattern;
        std::int32_t EnemiesSpawned = 0;
        float SpawnTimer = 0;

        bool IsComplete() const { return EnemiesSpawned >= TotalEnemiesToSpawn; }
    };

    struct BossEntry
    {
        float TimeSeconds = 0;
        std::int32_t EnemyId = 0;
        bool Spawned = false;
    };

    static std::unique_ptr<SpawnStream> BuildStream(Contracts::IWaveBoard& board, const HordeStageConfig& stage,
                                                    const HordeWaveConfig& wave);
    // The bosses of a boss wave whose two lists pair up; answers how many it added.
    static std::int32_t BuildBossSchedule(const HordeWaveConfig& wave, std::vector<BossEntry>& schedule);
    // The enemy's row scaled by the stage and the wave; Horde enemies give no minerals of their own.
    static std::optional<ScaledEnemyData> TryBuildScaledEnemyData(const Contracts::IWaveBoard& board,
                                                                  std::int32_t enemyId, const HordeStageConfig& stage,
                                                                  const HordeWaveConfig& wave);
    // The items of a "|" list that are whole numbers.
    static std::vector<std::int32_t> ParseInts(std::string_view text);
    // The weight of each of the `enemyCount` enemies: its item when that is above 0, else 1. Answers the sum.
    static std::int32_t ParseSpawnWeights(std::string_view text, std::int32_t enemyCount,
                                          std::vector<std::int32_t>& weights);
};

} // namespace Quellmark::Modes
