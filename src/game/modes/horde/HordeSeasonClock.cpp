/*
 * Forwards the countdown to the season service and keeps no time of its own.
 */
#include "game/modes/horde/HordeSeasonClock.h"

#include "game/modes/horde/IHordeSeasonService.h"

namespace Quellmark::Modes {

std::int32_t HordeSeasonClock::GetSecondsUntilSeasonReset() const
{
    return _season.GetSecondsUntilSeasonReset();
}

} // namespace Quellmark::Modes
