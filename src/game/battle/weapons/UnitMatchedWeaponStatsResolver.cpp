#include "game/battle/weapons/UnitMatchedWeaponStatsResolver.h"

#include "engine/core/Error.h"
#include "game/contracts/IUnitMatchedWeaponState.h"

namespace Quellmark {

namespace {

const Contracts::IUnitMatchedWeaponState& Required(const Contracts::IUnitMatchedWeaponState* state)
{
    if (!state)
        throw Engine::ArgumentNullError("state");
    return *state;
}

std::shared_ptr<IUnitStatsResolver> Required(std::shared_ptr<IUnitStatsResolver> inner)
{
    if (!inner)
        throw Engine::ArgumentNullError("inner");
    return inner;
}

} // namespace

UnitMatchedWeaponStatsResolver::UnitMatchedWeaponStatsResolver(std::shared_ptr<IUnitStatsResolver> inner,
                                                               const Contracts::IUnitMatchedWeaponState* state)
    : _inner(Required(std::move(inner)))
    , _state(Required(state))
{}

EffectiveUnitStats UnitMatchedWeaponStatsResolver::Resolve(std::int32_t unitConfigId)
{
    auto stats = _inner->Resolve(unitConfigId);
    if (!_state.IsActive(unitConfigId))
        return stats;
    auto rate = _state.GetBonus(unitConfigId, "UnitDamageBonusRate");
    auto range = _state.GetBonus(unitConfigId, "DetectRangeBonus");
    if (rate == 0 && range == 0)
        return stats;
    return stats.WithMatchedWeaponBonus(1.0f + rate, range);
}

EffectiveUnitStats UnitMatchedWeaponStatsResolver::ResolveAtUnitLevel(std::int32_t unitConfigId, std::int32_t unitLevel)
{
    return _inner->ResolveAtUnitLevel(unitConfigId, unitLevel);
}

std::int32_t UnitMatchedWeaponStatsResolver::GetUpgradeDamageDelta(std::int32_t unitConfigId)
{
    return _inner->GetUpgradeDamageDelta(unitConfigId);
}

UnitDamageBreakdown UnitMatchedWeaponStatsResolver::GetDamageBreakdown(std::int32_t unitConfigId)
{
    return _inner->GetDamageBreakdown(unitConfigId);
}

UnitDamageBreakdown UnitMatchedWeaponStatsResolver::GetDamageBreakdown(std::int32_t unitConfigId,
                                                                       std::int32_t upgradeLevel)
{
    return _inner->GetDamageBreakdown(unitConfigId, upgradeLevel);
}

UnitDamageBreakdown UnitMatchedWeaponStatsResolver::GetDamageBreakdown(std::int32_t unitConfigId,
                                                                       std::int32_t upgradeLevel,
                                                                       std::int32_t unitLevel)
{
    return _inner->GetDamageBreakdown(unitConfigId, upgradeLevel, unitLevel);
}

} // namespace Quellmark
