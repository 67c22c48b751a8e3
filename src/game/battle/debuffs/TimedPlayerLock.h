#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/data/ObservableField.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

class PlayerModel;

// One countdown that holds a flag of the bunker's model true while it runs. It ticks on game time, so a
// paused battle keeps the lock. The flag changes only when the lock starts and when it ends.
class TimedPlayerLock final
{
public:
    TimedPlayerLock(Tavrik::DataExtensions::ObservableField<bool>& flag, Tavrik::Services::ITickService& tickService);
    ~TimedPlayerLock();

    // The flag of the session's bunker model.
    static Tavrik::DataExtensions::ObservableField<bool>&
    FlagOf(IGameSessionModel& gameSession, Tavrik::DataExtensions::ObservableField<bool> PlayerModel::* flag);
    TimedPlayerLock(const TimedPlayerLock&) = delete;
    TimedPlayerLock& operator=(const TimedPlayerLock&) = delete;

    void Apply(float duration);
    void Reset();
    void Dispose();

    float Remaining() const { return _remaining; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnTick(float deltaTime);

    Tavrik::DataExtensions::ObservableField<bool>& _flag;
    Tavrik::Services::ITickService& _tickService;
    float _remaining = 0.0f;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
