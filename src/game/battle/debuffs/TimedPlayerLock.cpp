/*
 * Runs a single countdown from the tick subscription made in the constructor. Apply sets the time
 * and raises the flag, OnTick drains the time, and Reset clears both, either when called directly
 * or from the tick that reaches zero. Dispose only stops the ticks and leaves the flag as it
 * stands.
 */
#include "game/battle/debuffs/TimedPlayerLock.h"

#include "framework/services/ITickService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/PlayerModel.h"

namespace Quellmark {

TimedPlayerLock::TimedPlayerLock(Tavrik::DataExtensions::ObservableField<bool>& flag,
                                 Tavrik::Services::ITickService& tickService)
    : _flag(flag)
    , _tickService(tickService)
{
    _tickService.SubscribeOnUpdate({this, &TimedPlayerLock::OnTick}, 0.0f, false, false);
    _subscribed = true;
}

Tavrik::DataExtensions::ObservableField<bool>&
TimedPlayerLock::FlagOf(IGameSessionModel& gameSession,
                        Tavrik::DataExtensions::ObservableField<bool> PlayerModel::* flag)
{
    return gameSession.Player().*flag;
}

TimedPlayerLock::~TimedPlayerLock()
{
    Dispose();
}

void TimedPlayerLock::Apply(float duration)
{
    // Written as a negation so that NaN is turned away along with zero and negative durations.
    if (!(duration > 0.0f))
        return;
    // The new time replaces the old one: with 5 seconds left, Apply(2) leaves 2.
    _remaining = duration;
    if (!_flag.Value())
        _flag.SetValue(true);
}

void TimedPlayerLock::Reset()
{
    _remaining = 0.0f;
    if (_flag.Value())
        _flag.SetValue(false);
}

void TimedPlayerLock::Dispose()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    _tickService.UnsubscribeOnUpdate({this, &TimedPlayerLock::OnTick});
}

void TimedPlayerLock::OnTick(float deltaTime)
{
    if (_remaining <= 0.0f)
        return;
    _remaining -= deltaTime;
    if (_remaining <= 0.0f)
        Reset();
}

} // namespace Quellmark
