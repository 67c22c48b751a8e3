/*
 * Stands in front of the skill research service and withholds its battle bonuses while the gate's
 * session is active. Two methods look at the gate, the one for a skill's bonus and the one for
 * element damage. The points, the tree and the purchases pass through untouched, so research can
 * go on during a run and counts once the gate is inactive again.
 */
#include "game/modes/ark/ArkBlockedSkillResearchService.h"

#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark {

// The wrapper keeps references to both arguments and owns neither, so they must outlive it.
ArkBlockedSkillResearchService::ArkBlockedSkillResearchService(Contracts::ISkillResearchService& inner,
                                                               const Contracts::IArkSessionState& gate)
    : _inner(inner)
    , _gate(gate)
{}

std::int32_t ArkBlockedSkillResearchService::MaxPoints() const
{
    return _inner.MaxPoints();
}

std::int32_t ArkBlockedSkillResearchService::UsedPoints() const
{
    return _inner.UsedPoints();
}

std::int32_t ArkBlockedSkillResearchService::RemainingPoints() const
{
    return _inner.RemainingPoints();
}

std::int32_t ArkBlockedSkillResearchService::ResetCost() const
{
    return _inner.ResetCost();
}

const std::vector<SkillResearchNodeConfig>& ArkBlockedSkillResearchService::GetNodes() const
{
    return _inner.GetNodes();
}

bool ArkBlockedSkillResearchService::IsAcquired(std::int32_t nodeId) const
{
    return _inner.IsAcquired(nodeId);
}

bool ArkBlockedSkillResearchService::HasAnyAcquired() const
{
    return _inner.HasAnyAcquired();
}

// The reason pointer is handed on as it came, null included, since callers may leave it out.
bool ArkBlockedSkillResearchService::CanResearch(std::int32_t nodeId, SkillResearchBlockReason* reason) const
{
    return _inner.CanResearch(nodeId, reason);
}

bool ArkBlockedSkillResearchService::TryResearch(std::int32_t nodeId)
{
    return _inner.TryResearch(nodeId);
}

Contracts::SkillResearchBulkPlan ArkBlockedSkillResearchService::GetBulkPlan(std::int32_t nodeId)
{
    return _inner.GetBulkPlan(nodeId);
}

bool ArkBlockedSkillResearchService::TryResearchBulk(std::int32_t nodeId)
{
    return _inner.TryResearchBulk(nodeId);
}

bool ArkBlockedSkillResearchService::TryResetAll()
{
    return _inner.TryResetAll();
}

void ArkBlockedSkillResearchService::ConsumeForcedResetNotice()
{
    _inner.ConsumeForcedResetNotice();
}

// The bonus is returned by value, so a caller can add to its copy, as the skin skill effects do
// through ApplyTo, without changing the research.
Contracts::SkillResearchBonus ArkBlockedSkillResearchService::GetBonus(std::int32_t skillConfigId) const
{
    return _gate.IsActive() ? Contracts::SkillResearchBonus::Identity() : _inner.GetBonus(skillConfigId);
}

float ArkBlockedSkillResearchService::GetElementDamagePercent(ElementType element) const
{
    // As a percentage added on top, 0 leaves the damage as it was, whichever element is asked for.
    return _gate.IsActive() ? 0.0f : _inner.GetElementDamagePercent(element);
}

// The text is not blocked, so a node is described with its usual effect even while that effect is
// withheld from battle.
std::string ArkBlockedSkillResearchService::BuildDescription(const SkillResearchNodeConfig& row) const
{
    return _inner.BuildDescription(row);
}

} // namespace Quellmark
