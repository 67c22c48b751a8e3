/*
 * Wraps another sub-skill resolver and raises the medic's bunker heal by the horde upgrade while a
 * horde session is active. Both lookups ask the inner resolver first and pass its row through one
 * scaling step; rows of other sub-skills come back as they were.
 */
#include "game/battle/units/subskills/HordeUnitSubSkillStatsResolver.h"

#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/IHordeUpgradeService.h"

namespace Quellmark {

HordeUnitSubSkillStatsResolver::HordeUnitSubSkillStatsResolver(const IUnitSubSkillStatsResolver* inner,
                                                               const Contracts::IHordeSessionState* sessionState,
                                                               const Contracts::IHordeUpgradeService* upgradeService)
    : _inner(SubSkillSupport::Required(inner, "inner"))
    , _sessionState(SubSkillSupport::Required(sessionState, "sessionState"))
    , _upgradeService(SubSkillSupport::Required(upgradeService, "upgradeService"))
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

// Passed straight on: the horde bonus is not added to the breakdown here.
SubSkillUpgradeBreakdown HordeUnitSubSkillStatsResolver::GetUpgradeBreakdown(std::int32_t subSkillId,
                                                                             std::int32_t upgradeLevel) const
{
    return _inner.GetUpgradeBreakdown(subSkillId, upgradeLevel);
}

// The row is taken by value, so the scaling touches only this copy and cannot pile up over
// repeated lookups.
std::optional<UnitSubSkillConfig>
HordeUnitSubSkillStatsResolver::ApplyHordeHealScaling(std::int32_t subSkillId,
                                                      std::optional<UnitSubSkillConfig> row) const
{
    if (!row || subSkillId != UnitSubSkillIds::MedicLv3BunkerHeal || !_sessionState.IsActive())
        return row;
    const float percent = _upgradeService.GetCumulativeEffectPercent(HordeUpgradeType::Unit);
    // The bonus multiplies the heal: 20 with a bonus of 50 percent gives 20 * 1.5 = 30. Zero or
    // less leaves the row alone, so this step cannot lower a heal.
    if (percent > 0)
        row->HealPercent *= 1 + percent / 100;
    return row;
}

} // namespace Quellmark
