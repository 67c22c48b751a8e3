#pragma once

#include "backend/Clock.h"

#include <atomic>

namespace Playtest {

// The date that a script plays on, for the server and, through its answers, for the game: a start and
// the seconds that the script has let pass since, its jumps included. The server reads it from its own
// threads.
class ScriptClock final : public Backend::IClock
{
public:
    explicit ScriptClock(Engine::DateTime start);

    Engine::DateTime UtcNow() const override;
    void Advance(double seconds);

private:
    Engine::DateTime _start;
    std::atomic<double> _elapsed{0.0};
};

} // namespace Playtest
