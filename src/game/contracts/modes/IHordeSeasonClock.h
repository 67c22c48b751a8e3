#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// How long the Horde's weekly season has left, for the screens below the modes' floor (the all-pass
// popup's Horde countdown).
class IHordeSeasonClock
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeSeasonClock> Declared{"Quellmark.Contracts",
                                                                                   "IHordeSeasonClock"};

    virtual ~IHordeSeasonClock() = default;

    // Whole seconds until the next weekly reset.
    virtual std::int32_t GetSecondsUntilSeasonReset() const = 0;
};

} // namespace Quellmark::Contracts
