/*
 * Wraps another sub-skill resolver and enlarges a single row, the medic's bunker heal, while a
 * Horde run is active. Both TryGetEffective overloads fetch the inner row and pass it through
 * ApplyHordeHealScaling, so they agree on the heal whichever one a caller uses. The breakdown
 * query goes straight to the inner resolver.
 */
#include "game/modes/horde/HordeUnitSubSkillStatsResolver.h"

#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/modes/horde/HordeConfigRows.h"

namespace Quellmark {

HordeUnitSubSkillStatsResolver::HordeUnitSubSkillStatsResolver(const IUnitSubSkillStatsResolver* inner,
                                                               const Contracts::IHordeSessionState* sessionState,
                                                               const Contracts::IHordeUpgradeService* upgradeService)
    : _inner(Modes::RequiredArgument(inner, "inner"))
    , _sessionState(Modes::RequiredArgument(sessionState, "sessionState"))
    , _upgradeService(Modes::RequiredArgument(upgradeService, "upgradeService"))
{}

std::optional<UnitSubSkillConfig> HordeUnitSubSkillStatsResolver::TryGetEffective(std::int32_t subSkillId) const
{
    return ApplyHordeHealScaling(subSkillId, _inner.TryGetEffective(subSkillId));
}

std::optional<UnitSubSkillConfig> HordeUnitSubSkillStatsResolver::TryGetEffective(std::int32_t subSkillId,
                                                                                  std::int32_t upgradeLevel) const
{
    return ApplyHordeHealScaling(subSkillId, _inner.TryGetEffective(subSkillId, upgradeLevel));
}

SubSkillUpgradeBreakdown HordeUnitSubSkillStatsResolver::GetUpgradeBreakdown(std::int32_t subSkillId,
                                                                             std::int32_t upgradeLevel) const
{
    // The breakdown carries the inner resolver's numbers, without the run's heal percentage.
    return _inner.GetUpgradeBreakdown(subSkillId, upgradeLevel);
}

std::optional<UnitSubSkillConfig>
HordeUnitSubSkillStatsResolver::ApplyHordeHealScaling(std::int32_t subSkillId,
                                                      std::optional<UnitSubSkillConfig> row) const
{
    // An empty row is tested first, because the code below dereferences it.
    if (!row || subSkillId != UnitSubSkillIds::MedicLv3BunkerHeal || !_sessionState.IsActive())
        return row;
    const float percent = _upgradeService.GetCumulativeEffectPercent(HordeUpgradeType::Unit);
    // The row is this call's own copy, so repeated calls do not compound the bonus. A HealPercent
    // of 10 with 50 percent bought becomes 10 * 1.5 = 15.
    if (percent > 0)
        row->HealPercent *= 1 + percent / 100;
    return row;
}

} // namespace Quellmark
