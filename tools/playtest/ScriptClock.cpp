/*
 * Keeps a script's date as a start plus an atomic count of seconds that Advance raises.
 */
#include "ScriptClock.h"

namespace Playtest {

ScriptClock::ScriptClock(Engine::DateTime start)
    : _start(start)
{}

Engine::DateTime ScriptClock::UtcNow() const
{
    return _start.AddSeconds(_elapsed.load());
}

void ScriptClock::Advance(double seconds)
{
    _elapsed.store(_elapsed.load() + seconds);
}

} // namespace Playtest
