#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark {
struct UnitConfig;
struct UnitSubSkillConfig;
} // namespace Quellmark

namespace Quellmark::Contracts {

// The Ark season's overrides of the unit rows.
class IArkUnitBalanceService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkUnitBalanceService> Declared{"Quellmark.Contracts",
                                                                                        "IArkUnitBalanceService"};

    virtual ~IArkUnitBalanceService() = default;

    // During an Ark run, the row with the overrides for its id applied; otherwise the row unchanged.
    virtual UnitConfig Apply(const UnitConfig& config) const = 0;
    // The same for a sub-skill row: its Ark override row, then the cards' sub-skill overrides.
    virtual UnitSubSkillConfig Apply(const UnitSubSkillConfig& config) const = 0;
};

} // namespace Quellmark::Contracts
