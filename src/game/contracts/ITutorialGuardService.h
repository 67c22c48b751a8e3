#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string_view>

namespace Quellmark::Contracts {

// Asked before a player action (a draw, a merge, a craft, a summon, an upgrade) whether the running
// tutorial lets it go ahead.
class ITutorialGuardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialGuardService> Declared{"Quellmark.Contracts",
                                                                                       "ITutorialGuardService"};

    virtual ~ITutorialGuardService() = default;

    virtual bool TryEnterAction(std::string_view actionKey) = 0;
    // A tutorial sequence is running.
    virtual bool IsRunning() const = 0;
    // The unit that the tutorial summons whatever it requires; 0 for none.
    virtual std::int32_t ForcedSummonUnitId() const = 0;
};

} // namespace Quellmark::Contracts
