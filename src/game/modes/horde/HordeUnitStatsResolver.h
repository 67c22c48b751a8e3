#pragma once

#include "game/contracts/battle/IUnitStatsResolver.h"

#include <memory>

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Quellmark {

namespace Contracts {
class IHordeSessionState;
class IHordeUpgradeService;
} // namespace Contracts

// The unit stats in a Horde run: the bought unit upgrade raises the damage of fighting units, the coins
// of a mining unit and the heal of a healing one; the speed upgrade raises movement, the voidlings'
// speeds and the burning unit's tick rate; the mana upgrade raises mana regeneration. Outside Horde runs,
// and for every other question, the inner resolver answers.
class HordeUnitStatsResolver final : public IUnitStatsResolver
{
public:
    static constexpr float MinAttackTickIntervalMul = 0.01f;

    // Throws ArgumentNullError for a missing collaborator.
    HordeUnitStatsResolver(std::shared_ptr<IUnitStatsResolver> inner, const Contracts::IHordeSessionState* sessionState,
                           const Contracts::IHordeUpgradeService* upgradeService,
                           const Tavrik::DataExtensions::IConfigsProvider* configsProvider);

    EffectiveUnitStats Resolve(std::int32_t unitConfigId) override;
    EffectiveUnitStats ResolveAtUnitLevel(std::int32_t unitConfigId, std::int32_t unitLevel) override;
    std::int32_t GetUpgradeDamageDelta(std::int32_t unitConfigId) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                           std::int32_t unitLevel) override;

private:
    std::shared_ptr<IUnitStatsResolver> _inner;
    const Contracts::IHordeSessionState& _sessionState;
    const Contracts::IHordeUpgradeService& _upgradeService;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
};

} // namespace Quellmark
