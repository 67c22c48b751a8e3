/*
 * Measures real time from the clock's construction and sleeps to wait, or keeps a virtual time
 * that jumps straight to the time waited for.
 */
#include "engine/async/Clock.h"

#include "engine/core/Error.h"

#include <thread>

namespace Engine {

RealClock::RealClock()
    : _start(std::chrono::steady_clock::now())
{}

double RealClock::Now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void RealClock::WaitUntil(double time)
{
    const auto wait = time - Now();
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void VirtualClock::WaitUntil(double time)
{
    // A time already past changes nothing: at 5.0, waiting until 3.0 leaves 5.0.
    if (time > _now)
        _now = time;
}

void VirtualClock::Advance(double seconds)
{
    if (seconds < 0)
        throw ArgumentError("A virtual clock cannot go back in time.");
    _now += seconds;
}

} // namespace Engine
