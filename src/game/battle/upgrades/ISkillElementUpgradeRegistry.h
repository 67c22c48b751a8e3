#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

namespace Quellmark {

class ISkillElementUpgradeService;

// The element upgrade tracks of fire, ice and thunder.
class ISkillElementUpgradeRegistry
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillElementUpgradeRegistry> Declared{
        "Quellmark", "ISkillElementUpgradeRegistry"};

    virtual ~ISkillElementUpgradeRegistry() = default;

    // None for an element that is not a skill element.
    virtual ISkillElementUpgradeService* Get(ElementType element) const = 0;
    // Fire, then ice, then thunder.
    virtual void ResetAllToBaseline() = 0;
};

} // namespace Quellmark
