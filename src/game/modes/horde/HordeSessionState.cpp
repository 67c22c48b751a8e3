/*
 * Tracks one Horde run from Begin to End and hands its outcome on once. End freezes the run's ids
 * and counters into a snapshot, and each TryConsume call returns its value and clears it in the
 * same step, so a second call gets nothing until the value is set again.
 */
#include "game/modes/horde/HordeSessionState.h"

#include <utility>

namespace Quellmark::Modes {

void HordeSessionState::Begin(std::int32_t themeId, std::int32_t difficulty, std::int32_t stageConfigId)
{
    // A run that nobody took is dropped by the next one.
    _endedRun.reset();
    _returnToHordeLobby = true;
    _isActive = true;
    _themeId = themeId;
    _difficulty = difficulty;
    _stageConfigId = stageConfigId;
    _counters.Reset();
}

void HordeSessionState::End(bool isCleared)
{
    // Without a run in progress no snapshot is made, so a repeated End leaves the first result
    // untouched instead of replacing it with zeroed ids.
    if (_isActive)
        _endedRun = Contracts::HordeRunSnapshot{.ThemeId = _themeId,
                                                .Difficulty = _difficulty,
                                                .StageConfigId = _stageConfigId,
                                                .NormalKills = _counters.NormalKills,
                                                .EliteKills = _counters.EliteKills,
                                                .BossKills = _counters.BossKills,
                                                .ClearedWaves = _counters.ClearedWaves,
                                                .IsCleared = isCleared};
    // The counters keep their values until the next run begins.
    _isActive = false;
    // The ids may be cleared only here, after the snapshot has copied them.
    _difficulty = 0;
    _stageConfigId = 0;
    _themeId = 0;
}

std::optional<Contracts::HordeRunSnapshot> HordeSessionState::TryConsumeEndedRun()
{
    return std::exchange(_endedRun, std::nullopt);
}

bool HordeSessionState::TryConsumeReturnToHordeLobby()
{
    return std::exchange(_returnToHordeLobby, false);
}

} // namespace Quellmark::Modes
