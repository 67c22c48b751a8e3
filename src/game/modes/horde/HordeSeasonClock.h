#pragma once

#include "game/contracts/modes/IHordeSeasonClock.h"

namespace Quellmark::Modes {

class IHordeSeasonService;

// The season service's countdown, for the screens that may not reach the Horde mode itself.
class HordeSeasonClock final : public Contracts::IHordeSeasonClock
{
public:
    explicit HordeSeasonClock(const IHordeSeasonService& season)
        : _season(season)
    {}

    std::int32_t GetSecondsUntilSeasonReset() const override;

private:
    const IHordeSeasonService& _season;
};

} // namespace Quellmark::Modes
