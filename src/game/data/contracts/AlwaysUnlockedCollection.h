#pragma once

#include "game/data/contracts/ISkillCollectionService.h"

namespace Quellmark {

// The collection of services built without one: every skill held at level 1, with no damage bonus and
// no cooldown reduction, and nothing it is asked to do changes anything.
class AlwaysUnlockedCollection final : public ISkillCollectionService
{
public:
    static const ISkillCollectionService& Instance();

    std::int32_t GetSkillLevel(SkillId) const override { return 1; }
    std::int32_t GetMaterialCount(SkillId) const override { return 0; }
    bool IsUnlocked(SkillId) const override { return true; }
    bool CanLevelUp(SkillId) const override { return false; }
    bool TryLevelUp(SkillId) override { return false; }
    void UnlockSkill(SkillId) override {}
    void AddMaterial(SkillId, std::int32_t) override {}
    bool IsNew(SkillId) const override { return false; }
    void MarkViewed(SkillId) override {}
    std::int32_t GetMaxLevel() const override { return 1; }
    std::optional<SkillLevelConfig> GetLevelConfig(std::int32_t) const override { return std::nullopt; }
    std::optional<SkillUpgradeCostConfig> GetUpgradeCost(SkillId) const override { return std::nullopt; }
    float GetDamageMultiplier(SkillId) const override { return 1; }
    float GetCooldownReduction(SkillId) const override { return 0; }
    // Every skill at level 1.
    std::int32_t GetTotalSkillLevel() const override { return SkillId::TotalCells; }
};

} // namespace Quellmark
