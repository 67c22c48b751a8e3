#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/UnitTypes.h"

namespace Quellmark::Contracts {

// The upgrades bought in the Horde run in progress.
class IHordeUpgradeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeUpgradeService> Declared{"Quellmark.Contracts",
                                                                                      "IHordeUpgradeService"};

    virtual ~IHordeUpgradeService() = default;

    // The summed effect, in percent, of the bought upgrades of the type.
    virtual float GetCumulativeEffectPercent(HordeUpgradeType type) const = 0;
    // Forgets every level and percentage, at the start of each run.
    virtual void ResetAll() = 0;
};

} // namespace Quellmark::Contracts
