#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/SkillResearchBonus.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The skill research tree as the battle reads it.
class ISkillResearchService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillResearchService> Declared{"Quellmark.Contracts",
                                                                                       "ISkillResearchService"};

    virtual ~ISkillResearchService() = default;

    // The bonus summed from the skill's learned nodes; the neutral record when none.
    virtual SkillResearchBonus GetBonus(std::int32_t skillConfigId) const = 0;
    // The damage percent summed over the learned nodes of the element.
    virtual float GetElementDamagePercent(ElementType element) const = 0;
};

} // namespace Quellmark::Contracts
