#pragma once

#include "game/data/configs/UnitConfigs.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

// The sub-skill rows with the in-battle upgrade and the mode rules applied.
class IUnitSubSkillStatsResolver
{
public:
    virtual ~IUnitSubSkillStatsResolver() = default;

    // None when the row is missing.
    virtual std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId) const = 0;
};

} // namespace Quellmark
