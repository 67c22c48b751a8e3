#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"

namespace Quellmark {

class IInGameUnitUpgradeService;
namespace Contracts {
class IUnitRowOverrides;
}

// The battle's view of a sub-skill row: the run mode's overrides laid over the table's row, then the
// one slot that the in-battle unit upgrade scales, added to or multiplied by a term per level.
class UnitSubSkillStatsResolver final : public IUnitSubSkillStatsResolver
{
public:
    UnitSubSkillStatsResolver(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                              const IInGameUnitUpgradeService* upgradeService,
                              const Contracts::IUnitRowOverrides* rowOverrides);

    std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId) const override;
    std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId,
                                                      std::int32_t upgradeLevel) const override;
    SubSkillUpgradeBreakdown GetUpgradeBreakdown(std::int32_t subSkillId, std::int32_t upgradeLevel) const override;

    // The table's row with the run mode's overrides, without the upgrade.
    std::optional<UnitSubSkillConfig> TryGetBase(std::int32_t subSkillId) const;

    static UnitSubSkillConfig ApplyIngameUpgrade(UnitSubSkillConfig config, std::int32_t upgradeLevel);
    static float GetParamValue(const UnitSubSkillConfig& config, SubSkillIngameScaleParam param);

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const IInGameUnitUpgradeService* _upgradeService;
    const Contracts::IUnitRowOverrides* _rowOverrides;
};

} // namespace Quellmark
