#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The Ark season that the server schedules.
class IArkScheduleService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkScheduleService> Declared{"Quellmark.Contracts",
                                                                                     "IArkScheduleService"};

    virtual ~IArkScheduleService() = default;

    // The season runs now.
    virtual bool IsActive() const = 0;
};

} // namespace Quellmark::Contracts
