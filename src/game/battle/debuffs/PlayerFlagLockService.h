#pragma once

#include "game/battle/core/IDisposable.h"
#include "game/battle/debuffs/TimedPlayerLock.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

class PlayerModel;

// A timed lock on the player's side of the battle, seen by its readers as one flag of the bunker's
// model. The heal ban and the skill-cooldown freeze are two of these that differ only in the flag.
template <typename TInterface, Tavrik::DataExtensions::ObservableField<bool> PlayerModel::* Flag>
class PlayerFlagLockService final : public TInterface, public IDisposable
{
public:
    PlayerFlagLockService(IGameSessionModel& gameSession, Tavrik::Services::ITickService& tickService)
        : _lock(TimedPlayerLock::FlagOf(gameSession, Flag), tickService)
    {}

    void Apply(float duration) override { _lock.Apply(duration); }
    void Reset() override { _lock.Reset(); }
    void Dispose() override { _lock.Dispose(); }

private:
    TimedPlayerLock _lock;
};

} // namespace Quellmark
