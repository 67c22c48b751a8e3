#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Quellmark {

struct ScaledEnemyData;

// The waves of a run: the preparation countdown, the spawn streams, the bosses of a boss wave, the
// wave-start rewards and every death's minerals. It writes the wave part of the battle session and
// announces each phase change; the game flow follows the phases.
class IWaveService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IWaveService> Declared{"Quellmark.Battle", "IWaveService"};

    virtual ~IWaveService() = default;

    // Starts a run, or on a later pass of a repeating stage starts its next wave at once.
    virtual void StartWave() = 0;
    virtual void StopWave() = 0;
    virtual void Update(float deltaTime) = 0;
    // Moves the wave pointer past a finished pass of the stage.
    virtual void AdvanceWave() = 0;
    virtual std::int32_t GetWaveCountForStage(std::int32_t stageId) = 0;
    // False for a repeating stage; otherwise true once no wave follows the current one.
    virtual bool IsStageCleared() = 0;
    // Freezes the wave clock once `remainingSeconds` are left in wave `targetWaveIndex` (0: any wave).
    virtual void ScheduleAutoPauseAtRemaining(float remainingSeconds, std::int32_t targetWaveIndex) = 0;
    virtual bool IsTutorialPaused() const = 0;
    virtual void ResumeAfterPause() = 0;
    // Holds the wave at its end until UnlockAdvance.
    virtual void LockAdvanceUntilSignal(std::string signalId) = 0;
    virtual void UnlockAdvance() = 0;
    // Spawns enemies counted and announced as bosses.
    virtual void SpawnTutorialEnemy(std::int32_t enemyConfigId, std::int32_t count) = 0;
    // Spawns extra counted enemies at random points of the spawn circle.
    virtual void SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count) = 0;
    // The enemy's row scaled for the current stage and wave.
    virtual ScaledEnemyData BuildScaledEnemyData(std::int32_t enemyId) = 0;
};

} // namespace Quellmark
