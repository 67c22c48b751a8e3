#include "backend/Clock.h"

namespace Backend {

Engine::DateTime SystemClock::UtcNow() const
{
    return Engine::DateTime::UtcNow();
}

} // namespace Backend
