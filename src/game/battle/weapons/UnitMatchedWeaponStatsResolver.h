#pragma once

#include "game/contracts/battle/UnitStatsResolverDecorator.h"

#include <memory>

namespace Quellmark {

namespace Contracts {
class IUnitMatchedWeaponState;
}

// Lays an active unit-matched weapon's damage and detect-range bonuses over the unit stats of the
// resolver it wraps; every other answer passes through.
class UnitMatchedWeaponStatsResolver final : public UnitStatsResolverDecorator
{
public:
    // Throws ArgumentNullError "inner" or "state" for a missing one.
    UnitMatchedWeaponStatsResolver(std::shared_ptr<IUnitStatsResolver> inner,
                                   const Contracts::IUnitMatchedWeaponState* state);

    EffectiveUnitStats Resolve(std::int32_t unitConfigId) override;

private:
    const Contracts::IUnitMatchedWeaponState& _state;
};

} // namespace Quellmark
