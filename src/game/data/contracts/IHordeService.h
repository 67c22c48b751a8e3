#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

// The Horde mode's outgame service, as far as rewards and balances reach it: the daily challenge tickets.
class IHordeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeService> Declared{"Quellmark.Horde", "IHordeService"};

    virtual ~IHordeService() = default;

    // The tickets held today, never below 0, after the daily refill.
    virtual std::int32_t GetRemainingChallengeCount() = 0;
    // Adds an amount of 1 or more, saves and answers the new count; a smaller amount changes nothing and
    // answers the current count.
    virtual std::int32_t AddTickets(std::int32_t amount) = 0;
};

} // namespace Quellmark
