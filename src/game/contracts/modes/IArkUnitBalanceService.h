#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/battle/IRunModeOverrides.h"

namespace Quellmark::Contracts {

// The Ark season's overrides of the unit rows, which the battle reads through its hook. During an Ark
// run a unit row comes with the overrides for its id applied, and a sub-skill row with its Ark override
// row, then the cards' sub-skill overrides; otherwise the row comes unchanged.
class IArkUnitBalanceService : public IUnitRowOverrides
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkUnitBalanceService> Declared{"Quellmark.Contracts",
                                                                                        "IArkUnitBalanceService"};
};

} // namespace Quellmark::Contracts
