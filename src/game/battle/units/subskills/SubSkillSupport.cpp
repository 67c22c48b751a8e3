/*
 * Small stateless helpers that compute level-based chances and fetch sub-skill rows, either as
 * upgraded in battle or with only the run mode's overrides.
 */
#include "game/battle/units/subskills/SubSkillSupport.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/battle/IRunModeOverrides.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"

#include <algorithm>

namespace Quellmark {

// Level 0 gives the bare base. 10 and 2 per level give 20 at level 5, while 50 and 10 at level 6
// would give 110 and are cut to 100. There is no lower bound.
float SubSkillSupport::LevelChance(float basePercent, float perLevelPercent, std::int32_t level)
{
    return std::min(100.0f, basePercent + perLevelPercent * static_cast<float>(level));
}

std::optional<UnitSubSkillConfig> SubSkillSupport::LookupRow(const IUnitSubSkillStatsResolver* resolver,
                                                             const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                             std::int32_t subSkillId)
{
    if (resolver)
        return resolver->TryGetEffective(subSkillId);
    return configs.TryGetConfig<UnitSubSkillConfig>(subSkillId);
}

std::optional<UnitSubSkillConfig>
SubSkillSupport::RowWithOverrides(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                  const Contracts::IUnitRowOverrides* rowOverrides, std::int32_t subSkillId)
{
    auto row = configs.TryGetConfig<UnitSubSkillConfig>(subSkillId);
    // Overrides only change a row that exists; they cannot supply a missing one.
    if (row && rowOverrides)
        row = rowOverrides->Apply(*row);
    return row;
}

} // namespace Quellmark
