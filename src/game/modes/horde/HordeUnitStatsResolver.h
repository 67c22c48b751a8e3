#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/battle/UnitStatsResolverDecorator.h"

#include <memory>

namespace Quellmark {

namespace Contracts {
class IHordeSessionState;
class IHordeUpgradeService;
} // namespace Contracts

// The unit stats in a Horde run: the bought unit upgrade raises the damage of fighting units, the coins
// of a mining unit and the heal of a healing one; the speed upgrade raises movement, the voidlings'
// speeds and the burning unit's tick rate; the mana upgrade raises mana regeneration. Outside Horde runs,
// and for every other question, the inner resolver answers.
class HordeUnitStatsResolver final : public UnitStatsResolverDecorator
{
public:
    static constexpr float MinAttackTickIntervalMul = 0.01f;

    // Throws ArgumentNullError for a missing collaborator.
    HordeUnitStatsResolver(std::shared_ptr<IUnitStatsResolver> inner, const Contracts::IHordeSessionState* sessionState,
                           const Contracts::IHordeUpgradeService* upgradeService,
                           const Tavrik::DataExtensions::IConfigsProvider* configsProvider);

    EffectiveUnitStats Resolve(std::int32_t unitConfigId) override;

private:
    const Contracts::IHordeSessionState& _sessionState;
    const Contracts::IHordeUpgradeService& _upgradeService;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
};

} // namespace Quellmark
