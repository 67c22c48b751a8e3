#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/SkillResearchBonus.h"
#include "game/data/configs/SkillResearchConfigs.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillResearchTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// The unacquired nodes that one research of a node buys, prerequisites included, and their points.
struct SkillResearchBulkPlan
{
    std::int32_t NodeCount = 0;
    std::int32_t TotalPoints = 0;

    bool IsBulk() const { return NodeCount > 1; }
};

// The skill research tree: nodes bought with points, where the points are the skill collection's total
// level, and the bonuses the acquired nodes give the battle's skills.
class ISkillResearchService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillResearchService> Declared{"Quellmark.Contracts",
                                                                                       "ISkillResearchService"};

    virtual ~ISkillResearchService() = default;

    virtual std::int32_t MaxPoints() const = 0;
    virtual std::int32_t UsedPoints() const = 0;
    virtual std::int32_t RemainingPoints() const = 0;
    virtual std::int32_t ResetCost() const = 0;
    // In table order.
    virtual const std::vector<SkillResearchNodeConfig>& GetNodes() const = 0;
    virtual bool IsAcquired(std::int32_t nodeId) const = 0;
    virtual bool HasAnyAcquired() const = 0;
    // Writes why not to the reason, when given.
    virtual bool CanResearch(std::int32_t nodeId, SkillResearchBlockReason* reason = nullptr) const = 0;
    virtual bool TryResearch(std::int32_t nodeId) = 0;
    virtual SkillResearchBulkPlan GetBulkPlan(std::int32_t nodeId) = 0;
    // Buys the node together with its unacquired prerequisites.
    virtual bool TryResearchBulk(std::int32_t nodeId) = 0;
    virtual bool TryResetAll() = 0;
    virtual void ConsumeForcedResetNotice() = 0;
    // The bonus summed from the skill's learned nodes; the neutral record when none.
    virtual SkillResearchBonus GetBonus(std::int32_t skillConfigId) const = 0;
    // The damage percent summed over the learned nodes of the element.
    virtual float GetElementDamagePercent(ElementType element) const = 0;
    virtual std::string BuildDescription(const SkillResearchNodeConfig& row) const = 0;
};

} // namespace Quellmark::Contracts
