#pragma once

#include "game/contracts/battle/IUnitStatsResolver.h"

#include <memory>

namespace Quellmark {

// The forwarding base of the resolvers that lay a rule over another one: every operation goes to the
// inner resolver until a derived class overrides it.
class UnitStatsResolverDecorator : public IUnitStatsResolver
{
public:
    // A missing inner resolver throws an ArgumentNullError naming "inner".
    explicit UnitStatsResolverDecorator(std::shared_ptr<IUnitStatsResolver> inner);

    EffectiveUnitStats Resolve(std::int32_t unitConfigId) override;
    EffectiveUnitStats ResolveAtUnitLevel(std::int32_t unitConfigId, std::int32_t unitLevel) override;
    std::int32_t GetUpgradeDamageDelta(std::int32_t unitConfigId) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                           std::int32_t unitLevel) override;

protected:
    std::shared_ptr<IUnitStatsResolver> Inner;
};

} // namespace Quellmark
