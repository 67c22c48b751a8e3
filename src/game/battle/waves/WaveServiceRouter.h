#pragma once

#include "game/battle/waves/IWaveService.h"

namespace Quellmark::Contracts {
class IArkSessionState;
class IHordeSessionState;
} // namespace Quellmark::Contracts

namespace Quellmark {

// The one wave service that everyone calls. It hands each run to the normal wave service, the Ark
// runner or the Horde runner by the side mode active when the run starts, and keeps that choice until
// the run stops. A mode whose runner is not there falls back to the normal service.
class WaveServiceRouter final : public IWaveService
{
public:
    // The side modes' runners and states may be absent while those modes are not part of the game.
    WaveServiceRouter(IWaveService& mainWaveService, IWaveService* arkWaveRunner, IWaveService* hordeWaveRunner,
                      const Contracts::IArkSessionState* arkSessionState,
                      const Contracts::IHordeSessionState* hordeSessionState);

    // The latched runner, or the one the session selects.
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
    IWaveService& SelectBySession() const;

    IWaveService& _mainWaveService;
    IWaveService* _arkWaveRunner;
    IWaveService* _hordeWaveRunner;
    const Contracts::IArkSessionState* _arkSessionState;
    const Contracts::IHordeSessionState* _hordeSessionState;
    IWaveService* _latchedTarget = nullptr;
};

} // namespace Quellmark
