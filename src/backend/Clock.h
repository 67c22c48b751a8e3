#pragma once

#include "engine/core/DateTime.h"

namespace Backend {

// The server's notion of now: what every answer reports as "utcTime", when saves are stamped and
// which notices are in effect. Tests put a clock of their own in its place.
class IClock
{
public:
    virtual ~IClock() = default;
    virtual Engine::DateTime UtcNow() const = 0;
};

class SystemClock final : public IClock
{
public:
    Engine::DateTime UtcNow() const override;
};

// The system's clock set to another date: it starts at `start` and runs on from there, for trying what
// the date decides (the Ark season runs from Friday to Sunday) on any day.
class SetClock final : public IClock
{
public:
    explicit SetClock(Engine::DateTime start);
    Engine::DateTime UtcNow() const override;

private:
    Engine::TimeSpan _offset;
};

} // namespace Backend
