/*
 * Passes each tutorial call straight on to the battle service behind it and keeps no state beyond
 * a reference, so both services must outlive these objects.
 */
#include "game/core/TutorialBattleLinks.h"

#include "game/battle/skills/IGachaForceResultService.h"
#include "game/battle/waves/IWaveService.h"

namespace Quellmark::Core {

void TutorialWaveControl::ScheduleAutoPauseAtRemaining(float remainingSeconds, std::int32_t targetWaveIndex)
{
    _waves.ScheduleAutoPauseAtRemaining(remainingSeconds, targetWaveIndex);
}

bool TutorialWaveControl::IsTutorialPaused() const
{
    return _waves.IsTutorialPaused();
}

void TutorialWaveControl::ResumeAfterPause()
{
    _waves.ResumeAfterPause();
}

void TutorialWaveControl::LockAdvanceUntilSignal(std::string signalId)
{
    // The string arrives by value and is moved on, so signalId must not be read after this call.
    _waves.LockAdvanceUntilSignal(std::move(signalId));
}

void TutorialWaveControl::UnlockAdvance()
{
    _waves.UnlockAdvance();
}

void TutorialWaveControl::SpawnTutorialEnemy(std::int32_t enemyConfigId, std::int32_t count)
{
    _waves.SpawnTutorialEnemy(enemyConfigId, count);
}

void TutorialDrawResults::EnqueueDrawConfigIds(const std::vector<std::int32_t>& skillConfigIds)
{
    _results.EnqueueDrawConfigIds(skillConfigIds);
}

void TutorialDrawResults::SetNextMergeResult(std::int32_t skillConfigId)
{
    // The tutorial speaks in config ids, but the forced merge result is set as a SkillId, so it is
    // converted here; the queued draws above stay config ids.
    _results.SetNextMergeResult(SkillId::FromConfigId(skillConfigId));
}

std::int32_t TutorialDrawResults::PendingDrawCount() const
{
    return _results.PendingDrawCount();
}

} // namespace Quellmark::Core
