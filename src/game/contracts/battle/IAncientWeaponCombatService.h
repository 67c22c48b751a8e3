#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The equipped ancient weapons' part in a battle run: started with the run, stopped with its combat.
class IAncientWeaponCombatService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAncientWeaponCombatService> Declared{
        "Quellmark.Contracts", "IAncientWeaponCombatService"};

    virtual ~IAncientWeaponCombatService() = default;

    // Builds and starts the runtimes of the equipped slots; a Horde run starts only the passive ones.
    virtual void StartCombat(bool passiveOnly) = 0;
    // Ends and drops every runtime.
    virtual void StopCombat() = 0;
};

} // namespace Quellmark::Contracts
