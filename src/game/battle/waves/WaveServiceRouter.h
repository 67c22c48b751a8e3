#pragma once

#include "game/battle/waves/IWaveService.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {
class IRunModes;
enum class WaveRunnerKind : std::int32_t;
} // namespace Quellmark::Contracts

namespace Quellmark {

// A side mode's own wave runner, for the runs whose mode names its kind.
struct ModeWaveRunner
{
    Contracts::WaveRunnerKind Kind;
    IWaveService* Runner = nullptr;
};

// The one wave service that everyone calls. It hands each run to the normal wave service or to a side
// mode's own runner, whichever the run's mode names when the run starts, and keeps that choice until
// the run stops. A mode whose runner is not there falls back to the normal service.
class WaveServiceRouter final : public IWaveService
{
public:
    // A side mode's runner may be absent while that mode is not part of the game.
    WaveServiceRouter(IWaveService& mainWaveService, std::vector<ModeWaveRunner> modeRunners,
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
    std::vector<ModeWaveRunner> _modeRunners;
    const Contracts::IRunModes& _modes;
    IWaveService* _latchedTarget = nullptr;
};

} // namespace Quellmark
