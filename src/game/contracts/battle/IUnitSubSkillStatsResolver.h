#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/UnitConfigs.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

// How one slot of a sub-skill row came to its value in battle: the row's value, the upgrade term and
// what the in-battle unit upgrade made of it.
struct SubSkillUpgradeBreakdown
{
    bool HasComponent = false;
    float Original = 0;
    float Effective = 0;
    float Component = 0;
    IngameUpgradeOp Op = IngameUpgradeOp::None;
    // The base that a multiplying upgrade adds to its term; 0 for the others.
    float IngameBase = 0;
    float CoeffPerLevel = 0;
    std::int32_t UpgradeLevel = 0;
    SubSkillIngameScaleParam Param = SubSkillIngameScaleParam::None;
};

// The sub-skill rows with the in-battle upgrade and the mode rules applied.
class IUnitSubSkillStatsResolver
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitSubSkillStatsResolver> Declared{
        "Quellmark.Battle.Units", "IUnitSubSkillStatsResolver"};

    virtual ~IUnitSubSkillStatsResolver() = default;

    // At the battle's own upgrade level; none when the row is missing.
    virtual std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId) const = 0;
    // At the level given, as the unit screens show it.
    virtual std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId,
                                                              std::int32_t upgradeLevel) const = 0;
    virtual SubSkillUpgradeBreakdown GetUpgradeBreakdown(std::int32_t subSkillId, std::int32_t upgradeLevel) const = 0;
};

} // namespace Quellmark
