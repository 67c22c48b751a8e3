/*
 * Passes each call straight to _lock, which is built over the player's IsSkillCooldownFrozen flag
 * and the tick service; there is no timing or flag handling of its own here.
 */
#include "game/battle/debuffs/SkillCooldownFreezeService.h"

#include "game/data/models/GameSessionModel.h"
#include "game/data/models/PlayerModel.h"

namespace Quellmark {

SkillCooldownFreezeService::SkillCooldownFreezeService(IGameSessionModel& gameSession,
                                                       Tavrik::Services::ITickService& tickService)
    : _lock(gameSession.Player().IsSkillCooldownFrozen, tickService)
{}

void SkillCooldownFreezeService::Apply(float duration)
{
    _lock.Apply(duration);
}

void SkillCooldownFreezeService::Reset()
{
    _lock.Reset();
}

void SkillCooldownFreezeService::Dispose()
{
    _lock.Dispose();
}

} // namespace Quellmark
