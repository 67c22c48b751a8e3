/*
 * Lets the wrapped resolver answer first, then lays the bonuses over that answer while the unit's
 * weapon is active.
 */
#include "game/battle/weapons/UnitMatchedWeaponStatsResolver.h"

#include "engine/core/Error.h"
#include "game/contracts/IUnitMatchedWeaponState.h"

namespace Quellmark {

namespace {

const Contracts::IUnitMatchedWeaponState& Required(const Contracts::IUnitMatchedWeaponState* state)
{
    // Runs in the constructor's initialiser list, so a null pointer throws before the reference
    // member is bound to it.
    if (!state)
        throw Engine::ArgumentNullError("state");
    return *state;
}

} // namespace

UnitMatchedWeaponStatsResolver::UnitMatchedWeaponStatsResolver(std::shared_ptr<IUnitStatsResolver> inner,
                                                               const Contracts::IUnitMatchedWeaponState* state)
    : UnitStatsResolverDecorator(std::move(inner))
    , _state(Required(state))
{}

EffectiveUnitStats UnitMatchedWeaponStatsResolver::Resolve(std::int32_t unitConfigId)
{
    auto stats = Inner->Resolve(unitConfigId);
    if (!_state.IsActive(unitConfigId))
        return stats;
    auto rate = _state.GetBonus(unitConfigId, "UnitDamageBonusRate");
    auto range = _state.GetBonus(unitConfigId, "DetectRangeBonus");
    if (rate == 0 && range == 0)
        return stats;
    // The damage rate is a share on top of 1: a rate of 0.25 passes a factor of 1.25, while the
    // range bonus is handed on unchanged.
    return stats.WithMatchedWeaponBonus(1.0f + rate, range);
}

} // namespace Quellmark
