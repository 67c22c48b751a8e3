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

} // namespace Backend
