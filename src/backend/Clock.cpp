/*
 * Tells the time in UTC, as the system has it or shifted by a fixed offset.
 */
#include "backend/Clock.h"

namespace Backend {

Engine::DateTime SystemClock::UtcNow() const
{
    return Engine::DateTime::UtcNow();
}

SetClock::SetClock(Engine::DateTime start)
    : _offset(start.ToUniversalTime() - Engine::DateTime::UtcNow())
{}

Engine::DateTime SetClock::UtcNow() const
{
    // The sum is marked as UTC whatever kind the addition yields.
    return (Engine::DateTime::UtcNow() + _offset).WithKind(Engine::DateTimeKind::Utc);
}

} // namespace Backend
