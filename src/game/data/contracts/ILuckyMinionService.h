#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

// The Lucky Minion event, as far as rewards and balances reach it: its tickets.
class ILuckyMinionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILuckyMinionService> Declared{"Quellmark.LuckyMinion",
                                                                                     "ILuckyMinionService"};

    virtual ~ILuckyMinionService() = default;

    // The saved ticket balance.
    virtual std::int32_t Tickets() const = 0;
    // Adds a positive amount, saves and publishes the ticket change; a smaller amount does nothing.
    virtual void AddTickets(std::int32_t amount) = 0;
};

} // namespace Quellmark
