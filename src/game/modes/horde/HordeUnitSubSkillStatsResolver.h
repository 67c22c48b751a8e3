#pragma once

#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"

namespace Quellmark {

namespace Contracts {
class IHordeSessionState;
class IHordeUpgradeService;
} // namespace Contracts

// The sub-skill rows in a Horde run: the medic's bunker heal grows with the run's bought unit upgrade;
// every other row, and every row outside Horde runs, is the inner resolver's.
class HordeUnitSubSkillStatsResolver final : public IUnitSubSkillStatsResolver
{
public:
    HordeUnitSubSkillStatsResolver(const IUnitSubSkillStatsResolver* inner,
                                   const Contracts::IHordeSessionState* sessionState,
                                   const Contracts::IHordeUpgradeService* upgradeService);

    std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId) const override;
    std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId,
                                                      std::int32_t upgradeLevel) const override;
    SubSkillUpgradeBreakdown GetUpgradeBreakdown(std::int32_t subSkillId, std::int32_t upgradeLevel) const override;

private:
    std::optional<UnitSubSkillConfig> ApplyHordeHealScaling(std::int32_t subSkillId,
                                                            std::optional<UnitSubSkillConfig> row) const;

    const IUnitSubSkillStatsResolver& _inner;
    const Contracts::IHordeSessionState& _sessionState;
    const Contracts::IHordeUpgradeService& _upgradeService;
};

} // namespace Quellmark
