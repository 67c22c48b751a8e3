#pragma once

#include "framework/data/ObservableField.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark {

// The wave in progress: its number, stage and phase, the enemies and bosses on the board and the wave
// timer. The wave runner of the mode writes it directly.
class WaveModel final
{
public:
    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    WaveModel() = default;
    WaveModel(const WaveModel&) = delete;
    WaveModel& operator=(const WaveModel&) = delete;

    Field<std::int32_t> CurrentWaveIndex{0};
    Field<std::int32_t> CurrentStageId{1};
    Field<GamePhase> Phase{GamePhase::None};
    Field<std::int32_t> EnemiesAlive{0};
    Field<std::int32_t> BossesAlive{0};
    Field<bool> AwaitingBossKill{false};
    bool IsBossWave = false;
    std::int32_t EnemiesSpawned = 0;
    std::int32_t TotalEnemiesToSpawn = 0;
    float WaveDurationSeconds = 0.0f;
    float WaveElapsedSeconds = 0.0f;

    void IncrementEnemiesAlive();
    void IncrementBossesAlive();
    // Never below 0.
    void DecrementEnemiesAlive();
    void DecrementBossesAlive();
    // Clears the counters and the timer for the first wave of a stage; the wave number, stage and phase
    // stay.
    void ResetForNewStage();
};

} // namespace Quellmark
