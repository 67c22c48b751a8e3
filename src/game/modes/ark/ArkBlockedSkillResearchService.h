#pragma once

#include "game/contracts/GameForward.h"
#include "game/contracts/ISkillResearchService.h"

namespace Quellmark {

// The skill research as the battle's rules see it: no skill bonus and no element damage while the gate's
// run is on; the tree, its points, purchases and texts stay the research's own for the screens.
class ArkBlockedSkillResearchService final : public Contracts::ISkillResearchService
{
public:
    ArkBlockedSkillResearchService(Contracts::ISkillResearchService& inner, const Contracts::IArkSessionState& gate);

    std::int32_t MaxPoints() const override;
    std::int32_t UsedPoints() const override;
    std::int32_t RemainingPoints() const override;
    std::int32_t ResetCost() const override;
    const std::vector<SkillResearchNodeConfig>& GetNodes() const override;
    bool IsAcquired(std::int32_t nodeId) const override;
    bool HasAnyAcquired() const override;
    bool CanResearch(std::int32_t nodeId, SkillResearchBlockReason* reason = nullptr) const override;
    bool TryResearch(std::int32_t nodeId) override;
    Contracts::SkillResearchBulkPlan GetBulkPlan(std::int32_t nodeId) override;
    bool TryResearchBulk(std::int32_t nodeId) override;
    bool TryResetAll() override;
    void ConsumeForcedResetNotice() override;
    Contracts::SkillResearchBonus GetBonus(std::int32_t skillConfigId) const override;
    float GetElementDamagePercent(ElementType element) const override;
    std::string BuildDescription(const SkillResearchNodeConfig& row) const override;

private:
    Contracts::ISkillResearchService& _inner;
    const Contracts::IArkSessionState& _gate;
};

} // namespace Quellmark
