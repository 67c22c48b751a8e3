#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// Opens the unit detail popup of one unit, where the player buys or enhances it: for the screens
// below the lobby's floor, which cannot name the popup itself.
class IUnitDetailPopup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitDetailPopup> Declared{"Quellmark.Contracts",
                                                                                  "IUnitDetailPopup"};

    virtual ~IUnitDetailPopup() = default;

    // Completes once the popup has closed, or its object is gone.
    virtual Engine::Task<> ShowAsync(std::int32_t unitConfigId) = 0;
};

} // namespace Quellmark::Contracts
