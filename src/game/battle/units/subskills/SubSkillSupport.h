#pragma once

#include "engine/core/Error.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/UnitConfigs.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

namespace Contracts {
class IUnitRowOverrides;
}

// What the sub-skill handlers share: their checks of required collaborators, their chances that grow
// with the unit level, and the look-up of a second sub-skill's row.
namespace SubSkillSupport {

// The collaborator, or an ArgumentNullError naming it.
template <typename T>
T& Required(T* value, const char* parameterName)
{
    if (!value)
        throw Engine::ArgumentNullError(parameterName);
    return *value;
}

// base + perLevel × level, at most 100.
float LevelChance(float basePercent, float perLevelPercent, std::int32_t level);

// Through the resolver when there is one, else the table's own row.
std::optional<UnitSubSkillConfig> LookupRow(const IUnitSubSkillStatsResolver* resolver,
                                            const Tavrik::DataExtensions::IConfigsProvider& configs,
                                            std::int32_t subSkillId);

// The table's row with the run mode's overrides, without the in-battle upgrade.
std::optional<UnitSubSkillConfig> RowWithOverrides(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                   const Contracts::IUnitRowOverrides* rowOverrides,
                                                   std::int32_t subSkillId);

} // namespace SubSkillSupport

} // namespace Quellmark
