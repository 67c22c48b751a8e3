/*
 * Scales the inner resolver's unit stats by the percentages bought in the current Horde run.
 * Resolve asks the inner resolver first and hands its answer back unchanged when no run is active
 * or the unit has no config row. Otherwise it turns the upgrade percentages into multipliers and
 * routes them by the unit's skill type. This class keeps no results, so each call reads the
 * percentages afresh.
 */
#include "game/modes/horde/HordeUnitStatsResolver.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/modes/horde/HordeConfigRows.h"

#include <algorithm>

namespace Quellmark {

HordeUnitStatsResolver::HordeUnitStatsResolver(std::shared_ptr<IUnitStatsResolver> inner,
                                               const Contracts::IHordeSessionState* sessionState,
                                               const Contracts::IHordeUpgradeService* upgradeService,
                                               const Tavrik::DataExtensions::IConfigsProvider* configsProvider)
    : UnitStatsResolverDecorator(std::move(inner))
    , _sessionState(Modes::RequiredArgument(sessionState, "sessionState"))
    , _upgradeService(Modes::RequiredArgument(upgradeService, "upgradeService"))
    , _configs(Modes::RequiredArgument(configsProvider, "configsProvider"))
{}

EffectiveUnitStats HordeUnitStatsResolver::Resolve(std::int32_t unitConfigId)
{
    auto stats = Inner->Resolve(unitConfigId);
    if (!_sessionState.IsActive())
        return stats;
    // A unit without its row keeps its stats; a unit table that is not there is the provider's failure.
    const auto unit = _configs.TryGetConfig<UnitConfig>(unitConfigId);
    if (!unit)
        return stats;
    // A percentage becomes a multiplier: 25 gives 1.25, and an upgrade at 0 gives 1.0, which
    // changes nothing.
    const auto factor = [this](HordeUpgradeType type) {
        return 1.0f + _upgradeService.GetCumulativeEffectPercent(type) / 100.0f;
    };
    const float unitMul = factor(HordeUpgradeType::Unit);
    // For a burning unit, 30 percent gives a tick multiplier of 2.0 - 1.3 = 0.7; above 99 percent
    // the floor of 0.01 keeps it from reaching zero or going negative.
    const float speedMul = factor(HordeUpgradeType::Speed);
    const float manaMul = factor(HordeUpgradeType::ManaRecovery);
    const auto type = unit->SkillType;
    const bool mines = type == UnitSkillType::CoinMining;
    const bool heals = type == UnitSkillType::BunkerHeal;
    const bool controls = type == UnitSkillType::MindControl;
    // The burning unit's tick interval falls by the percentage that its speed rises.
    const float tickInterval =
        type == UnitSkillType::BurnDamageAndReapply ? std::max(2.0f - speedMul, MinAttackTickIntervalMul) : 1.0f;
    // The arguments are all floats, so a swapped pair would still compile. With a unit factor of
    // 1.5, a mining unit passes 1.0, 1.5, 1.0 in the first three places, a healing one 1.0, 1.0,
    // 1.5.
    return stats.WithHordeScaling(mines || heals ? 1.0f : unitMul, mines ? unitMul : 1.0f, heals ? unitMul : 1.0f,
                                  speedMul, manaMul, controls ? unitMul : 1.0f, controls ? speedMul : 1.0f,
                                  controls ? speedMul : 1.0f, tickInterval);
}

} // namespace Quellmark
