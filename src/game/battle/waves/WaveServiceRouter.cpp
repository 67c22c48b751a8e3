#include "game/battle/waves/WaveServiceRouter.h"

#include "game/battle/core/IDisposable.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <iterator>

namespace Quellmark {

WaveServiceRouter::WaveServiceRouter(IWaveService& mainWaveService, IWaveService* arkWaveRunner,
                                     IWaveService* hordeWaveRunner, const Contracts::IRunModes& modes)
    : _mainWaveService(mainWaveService)
    , _arkWaveRunner(arkWaveRunner)
    , _hordeWaveRunner(hordeWaveRunner)
    , _modes(modes)
{}

IWaveService& WaveServiceRouter::SelectByMode() const
{
    // By the order of the runner kinds: normal, Ark, Horde.
    IWaveService* const runners[] = {&_mainWaveService, _arkWaveRunner, _hordeWaveRunner};
    const auto index = static_cast<std::size_t>(_modes.Current().WaveRunner());
    auto* named = index < std::size(runners) ? runners[index] : nullptr;
    return named ? *named : _mainWaveService;
}

IWaveService& WaveServiceRouter::Current() const
{
    return _latchedTarget ? *_latchedTarget : SelectByMode();
}

void WaveServiceRouter::StartWave()
{
    auto& chosen = SelectByMode();
    if (_latchedTarget && _latchedTarget != &chosen)
        _latchedTarget->StopWave();
    _latchedTarget = &chosen;
    chosen.StartWave();
}

void WaveServiceRouter::StopWave()
{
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
    for (auto* runner : {&_mainWaveService, _arkWaveRunner, _hordeWaveRunner})
        if (auto* disposable = dynamic_cast<IDisposable*>(runner))
            disposable->Dispose();
}

} // namespace Quellmark
