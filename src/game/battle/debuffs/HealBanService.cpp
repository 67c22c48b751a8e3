/*
 * Ties one timed lock to the bunker's heal-ban flag and passes applying, resetting and disposing
 * straight on to it, so that the lock alone keeps the state.
 */
#include "game/battle/debuffs/HealBanService.h"

#include "game/data/models/GameSessionModel.h"
#include "game/data/models/PlayerModel.h"

namespace Quellmark {

HealBanService::HealBanService(IGameSessionModel& gameSession, Tavrik::Services::ITickService& tickService)
    : _lock(gameSession.Player().IsHealBanned, tickService)
{}

void HealBanService::Apply(float duration)
{
    _lock.Apply(duration);
}

void HealBanService::Reset()
{
    _lock.Reset();
}

void HealBanService::Dispose()
{
    _lock.Dispose();
}

} // namespace Quellmark
