/*
 * Wraps a skill collection and forwards its calls, changes included, so a level-up made through
 * the wrapper lands in the same object that other holders of the inner collection use. Only the
 * total skill level is decided here, anew at each call, so one wrapper serves both inside and
 * outside an Ark run.
 */
#pragma once

#include "game/contracts/GameForward.h"
#include "game/data/contracts/ISkillCollectionService.h"

#include <memory>

namespace Quellmark::Modes {

class IArkStatService;

// The skill collection as an Ark run sees it: the total skill level is the Ark tech power; everything
// else is the collection's own.
class ArkTechPowerSkillCollectionService final : public ISkillCollectionService
{
public:
    // Without a stat service the bound one is looked up when first asked.
    ArkTechPowerSkillCollectionService(std::shared_ptr<ISkillCollectionService> inner,
                                       const Contracts::IArkSessionState& session,
                                       const IArkStatService* stats = nullptr);

    std::int32_t GetSkillLevel(SkillId skillId) const override { return _inner->GetSkillLevel(skillId); }
    std::int32_t GetMaterialCount(SkillId skillId) const override { return _inner->GetMaterialCount(skillId); }
    bool IsUnlocked(SkillId skillId) const override { return _inner->IsUnlocked(skillId); }
    bool CanLevelUp(SkillId skillId) const override { return _inner->CanLevelUp(skillId); }
    bool TryLevelUp(SkillId skillId) override { return _inner->TryLevelUp(skillId); }
    void UnlockSkill(SkillId skillId) override { _inner->UnlockSkill(skillId); }
    void AddMaterial(SkillId skillId, std::int32_t count) override { _inner->AddMaterial(skillId, count); }
    bool IsNew(SkillId skillId) const override { return _inner->IsNew(skillId); }
    void MarkViewed(SkillId skillId) override { _inner->MarkViewed(skillId); }
    std::int32_t GetMaxLevel() const override { return _inner->GetMaxLevel(); }
    std::optional<SkillLevelConfig> GetLevelConfig(std::int32_t level) const override
    {
        return _inner->GetLevelConfig(level);
    }
    std::optional<SkillUpgradeCostConfig> GetUpgradeCost(SkillId skillId) const override
    {
        return _inner->GetUpgradeCost(skillId);
    }
    // Computed entirely by the inner object. If that object asks for its own total skill level
    // while doing so, the call does not come back through the override below and does not see the
    // Ark value.
    float GetDamageMultiplier(SkillId skillId) const override { return _inner->GetDamageMultiplier(skillId); }
    float GetCooldownReduction(SkillId skillId) const override { return _inner->GetCooldownReduction(skillId); }
    std::int32_t GetTotalSkillLevel() const override;

private:
    // Never null once the constructor has finished, so the forwarding methods use it unchecked.
    // The session and the stat service are not owned and must outlive this object.
    std::shared_ptr<ISkillCollectionService> _inner;
    const Contracts::IArkSessionState& _session;
    const IArkStatService* _stats;
};

} // namespace Quellmark::Modes
