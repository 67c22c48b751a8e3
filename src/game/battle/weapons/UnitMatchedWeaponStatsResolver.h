#pragma once

#include "game/battle/units/IUnitStatsResolver.h"

#include <memory>

namespace Quellmark {

namespace Contracts {
class IUnitMatchedWeaponState;
}

// Lays an active unit-matched weapon's damage and detect-range bonuses over the unit stats of the
// resolver it wraps; every other answer passes through.
class UnitMatchedWeaponStatsResolver final : public IUnitStatsResolver
{
public:
    // Throws ArgumentNullError "inner" or "state" for a missing one.
    UnitMatchedWeaponStatsResolver(std::shared_ptr<IUnitStatsResolver> inner,
                                   const Contracts::IUnitMatchedWeaponState* state);

    EffectiveUnitStats Resolve(std::int32_t unitConfigId) override;
    EffectiveUnitStats ResolveAtUnitLevel(std::int32_t unitConfigId, std::int32_t unitLevel) override;
    std::int32_t GetUpgradeDamageDelta(std::int32_t unitConfigId) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                           std::int32_t unitLevel) override;

private:
    std::shared_ptr<IUnitStatsResolver> _inner;
    const Contracts::IUnitMatchedWeaponState& _state;
};

} // namespace Quellmark
