#pragma once

#include "game/battle/waves/IWaveService.h"

namespace Quellmark::Contracts {
class IRunModes;
}

namespace Quellmark {

// The one wave service that everyone calls. It hands each run to the normal wave service, the Ark
// runner or the Horde runner, whichever the run's mode names when the run starts, and keeps that choice
// until the run stops. A mode whose runner is not there falls back to the normal service.
class WaveServiceRouter final : public IWaveService
{
public:
    // The side modes' runners may be absent while those modes are not part of the game.
    WaveServiceRouter(IWaveService& mainWaveService, IWaveService* arkWaveRunner, IWaveService* hordeWaveRunner,
                      const Contracts::IRunModes& modes);

    // The latched runner, or the one the current mode names.
    IWaveService& Current() const;

    void StartWave() override;
    void StopWave() override;
    void Update(float deltaTime) override;
    void AdvanceWave() override;
    std::int32_t GetWaveCountForStage(std::int32_t stageId) override;
    bool IsStageCleared() override;
    void ScheduleAutoPauseAtRemaining(float remainingSeconds, std::int32_t targetWaveIndex) override;
    bool IsTutorialPaused() const override;
    void ResumeAfterPause() override;
    void LockAdvanceUntilSignal(std::string signalId) override;
    void UnlockAdvance() override;
    void SpawnTutorialEnemy(std::int32_t enemyConfigId, std::int32_t count) override;
    void SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count) override;
    ScaledEnemyData BuildScaledEnemyData(std::int32_t enemyId) override;

    void Dispose();

private:
    IWaveService& SelectByMode() const;

    IWaveService& _mainWaveService;
    IWaveService* _arkWaveRunner;
    IWaveService* _hordeWaveRunner;
    const Contracts::IRunModes& _modes;
    IWaveService* _latchedTarget = nullptr;
};

} // namespace Quellmark
