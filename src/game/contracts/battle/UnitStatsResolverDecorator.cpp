/*
 * Forwards every resolver call unchanged to the wrapped resolver, so that a derived class
 * overrides just the operations its rule changes. The constructor refuses a null inner resolver,
 * which is why the forwarding methods use it without a check.
 */
#include "game/contracts/battle/UnitStatsResolverDecorator.h"

#include "engine/core/Error.h"

namespace Quellmark {
namespace {

// Runs in the member initialiser, so a null throws before a derived class's constructor body can
// use Inner.
std::shared_ptr<IUnitStatsResolver> Required(std::shared_ptr<IUnitStatsResolver> inner)
{
    if (!inner)
        throw Engine::ArgumentNullError("inner");
    return inner;
}

} // namespace

UnitStatsResolverDecorator::UnitStatsResolverDecorator(std::shared_ptr<IUnitStatsResolver> inner)
    : Inner(Required(std::move(inner)))
{}

EffectiveUnitStats UnitStatsResolverDecorator::Resolve(std::int32_t unitConfigId)
{
    return Inner->Resolve(unitConfigId);
}

EffectiveUnitStats UnitStatsResolverDecorator::ResolveAtUnitLevel(std::int32_t unitConfigId, std::int32_t unitLevel)
{
    return Inner->ResolveAtUnitLevel(unitConfigId, unitLevel);
}

std::int32_t UnitStatsResolverDecorator::GetUpgradeDamageDelta(std::int32_t unitConfigId)
{
    return Inner->GetUpgradeDamageDelta(unitConfigId);
}

// The three overloads forward separately and none goes through another, so a rule that overrides
// one leaves the other two at the inner resolver's figures.
UnitDamageBreakdown UnitStatsResolverDecorator::GetDamageBreakdown(std::int32_t unitConfigId)
{
    return Inner->GetDamageBreakdown(unitConfigId);
}

UnitDamageBreakdown UnitStatsResolverDecorator::GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel)
{
    return Inner->GetDamageBreakdown(unitConfigId, upgradeLevel);
}

UnitDamageBreakdown UnitStatsResolverDecorator::GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                                                   std::int32_t unitLevel)
{
    return Inner->GetDamageBreakdown(unitConfigId, upgradeLevel, unitLevel);
}

} // namespace Quellmark
