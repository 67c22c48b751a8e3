/*
 * Passes each wave call on to one of several runners that share the IWaveService interface.
 * StartWave asks the mode and stores the chosen runner in _latchedTarget; from then on Current
 * returns that one, even if the mode changes. Without a latch, each call asks the mode again, so a
 * query made before a run reaches the runner that the mode names at that moment. The runners are
 * borrowed and must outlive the router.
 */
#include "game/battle/waves/WaveServiceRouter.h"

#include "game/battle/core/IDisposable.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <utility>

namespace Quellmark {

WaveServiceRouter::WaveServiceRouter(IWaveService& mainWaveService, std::vector<ModeWaveRunner> modeRunners,
                                     const Contracts::IRunModes& modes)
    : _mainWaveService(mainWaveService)
    , _modeRunners(std::move(modeRunners))
    , _modes(modes)
{}

// Takes the first entry with the right kind and a runner. An entry whose Runner is null is passed
// over, so a later entry of the same kind can still be chosen.
IWaveService& WaveServiceRouter::SelectByMode() const
{
    const auto kind = _modes.Current().WaveRunner();
    for (const auto& mode : _modeRunners)
        if (mode.Kind == kind && mode.Runner)
            return *mode.Runner;
    return _mainWaveService;
}

IWaveService& WaveServiceRouter::Current() const
{
    return _latchedTarget ? *_latchedTarget : SelectByMode();
}

void WaveServiceRouter::StartWave()
{
    auto& chosen = SelectByMode();
    // Stops the old runner only when the choice has changed; otherwise it would stay started but
    // get no more updates. Starting again on the same runner sends it StartWave without a StopWave
    // before it.
    if (_latchedTarget && _latchedTarget != &chosen)
        _latchedTarget->StopWave();
    // Latched before the start, so calls that come back through the router during StartWave
    // already reach the new runner.
    _latchedTarget = &chosen;
    chosen.StartWave();
}

void WaveServiceRouter::StopWave()
{
    // The target must be read before the latch is cleared. Afterwards Current would go by the
    // mode, which may name another runner by now, and the running one would miss its stop.
    auto& target = Current();
    _latchedTarget = nullptr;
    target.StopWave();
}

void WaveServiceRouter::Update(float deltaTime)
{
    Current().Update(deltaTime);
}

void WaveServiceRouter::AdvanceWave()
{
    Current().AdvanceWave();
}

std::int32_t WaveServiceRouter::GetWaveCountForStage(std::int32_t stageId)
{
    return Current().GetWaveCountForStage(stageId);
}

bool WaveServiceRouter::IsStageCleared()
{
    return Current().IsStageCleared();
}

void WaveServiceRouter::ScheduleAutoPauseAtRemaining(float remainingSeconds, std::int32_t targetWaveIndex)
{
    Current().ScheduleAutoPauseAtRemaining(remainingSeconds, targetWaveIndex);
}

bool WaveServiceRouter::IsTutorialPaused() const
{
    return Current().IsTutorialPaused();
}

void WaveServiceRouter::ResumeAfterPause()
{
    Current().ResumeAfterPause();
}

void WaveServiceRouter::LockAdvanceUntilSignal(std::string signalId)
{
    Current().LockAdvanceUntilSignal(std::move(signalId));
}

void WaveServiceRouter::UnlockAdvance()
{
    Current().UnlockAdvance();
}

void WaveServiceRouter::SpawnTutorialEnemy(std::int32_t enemyConfigId, std::int32_t count)
{
    Current().SpawnTutorialEnemy(enemyConfigId, count);
}

void WaveServiceRouter::SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count)
{
    Current().SpawnTrackedEnemy(enemyConfigId, count);
}

ScaledEnemyData WaveServiceRouter::BuildScaledEnemyData(std::int32_t enemyId)
{
    return Current().BuildScaledEnemyData(enemyId);
}

void WaveServiceRouter::Dispose()
{
    _latchedTarget = nullptr;
    // Disposal is not part of the IWaveService calls used here, so the cast finds out who supports
    // it. It yields null for a runner without IDisposable and also for a null Runner below, and
    // both are skipped.
    if (auto* disposable = dynamic_cast<IDisposable*>(&_mainWaveService))
        disposable->Dispose();
    for (const auto& mode : _modeRunners)
        if (auto* disposable = dynamic_cast<IDisposable*>(mode.Runner))
            disposable->Dispose();
}

} // namespace Quellmark
