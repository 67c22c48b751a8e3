/*
 * Keeps the counts of living enemies and bosses within range as they rise and fall, and clears the
 * wave's state between stages.
 */
#include "game/data/models/WaveModel.h"

#include "engine/core/Numbers.h"

namespace Quellmark {

void WaveModel::IncrementEnemiesAlive()
{
    // Saturates, so a count at 2147483647 stays there instead of overflowing.
    EnemiesAlive.SetValue(Engine::SaturatingAdd(EnemiesAlive.Value(), 1));
}

void WaveModel::IncrementBossesAlive()
{
    BossesAlive.SetValue(Engine::SaturatingAdd(BossesAlive.Value(), 1));
}

void WaveModel::DecrementEnemiesAlive()
{
    // 3 becomes 2, while 0 stays 0 on a surplus call.
    EnemiesAlive.SetValue(EnemiesAlive.Value() > 0 ? EnemiesAlive.Value() - 1 : 0);
}

void WaveModel::DecrementBossesAlive()
{
    BossesAlive.SetValue(BossesAlive.Value() > 0 ? BossesAlive.Value() - 1 : 0);
}

void WaveModel::ResetForNewStage()
{
    IsBossWave = false;
    EnemiesSpawned = 0;
    TotalEnemiesToSpawn = 0;
    EnemiesAlive.SetValue(0);
    BossesAlive.SetValue(0);
    AwaitingBossKill.SetValue(false);
    WaveDurationSeconds = 0.0f;
    WaveElapsedSeconds = 0.0f;
}

} // namespace Quellmark
