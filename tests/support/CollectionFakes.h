#pragma once

#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"

#include <vector>

namespace Testing {

// A skill collection that holds nothing and refuses everything; tests override what they script.
class NeutralSkillCollection : public Quellmark::ISkillCollectionService
{
public:
    std::int32_t GetSkillLevel(Quellmark::SkillId) const override { return 0; }
    std::int32_t GetMaterialCount(Quellmark::SkillId) const override { return 0; }
    bool IsUnlocked(Quellmark::SkillId) const override { return false; }
    bool CanLevelUp(Quellmark::SkillId) const override { return false; }
    bool TryLevelUp(Quellmark::SkillId) override { return false; }
    void UnlockSkill(Quellmark::SkillId) override {}
    void AddMaterial(Quellmark::SkillId, std::int32_t) override {}
    bool IsNew(Quellmark::SkillId) const override { return false; }
    void MarkViewed(Quellmark::SkillId) override {}
    // The level of 0 reported above lies below this maximum, yet CanLevelUp still refuses, so a
    // test that wants an upgrade must override that too.
    std::int32_t GetMaxLevel() const override { return 1; }
    std::optional<Quellmark::SkillLevelConfig> GetLevelConfig(std::int32_t) const override { return {}; }
    std::optional<Quellmark::SkillUpgradeCostConfig> GetUpgradeCost(Quellmark::SkillId) const override { return {}; }
    // One is neutral for a factor: 50 damage stays 50, where 0 would wipe it out. The reduction
    // below is neutral at 0.
    float GetDamageMultiplier(Quellmark::SkillId) const override { return 1; }
    float GetCooldownReduction(Quellmark::SkillId) const override { return 0; }
    std::int32_t GetTotalSkillLevel() const override { return 0; }
};

// A unit collection that owns nothing and refuses everything; tests override what they script.
class NeutralUnitCollection : public Quellmark::IUnitCollectionService
{
public:
    bool IsUnitUnlocked(std::int32_t) const override { return false; }
    std::int32_t GetUnlockedUnitCount() const override { return 0; }
    bool TryUnlockUnit(std::int32_t) override { return false; }
    void ForceUnlockUnit(std::int32_t) override {}
    Quellmark::UnitRewardClaimResult ClaimUnitReward(std::int32_t) override { return {}; }
    void MarkUnitAsViewed(std::int32_t) override {}
    std::int32_t GetUnitLevel(std::int32_t) const override { return 0; }
    std::int32_t GetTotalUnitLevel() const override { return 0; }
    bool CanEnhanceUnit(std::int32_t) const override { return false; }
    bool TryEnhanceUnit(std::int32_t) override { return false; }
    std::int32_t GetMaxUnitLevel() const override { return 1; }
    std::optional<Quellmark::UnitLevelConfig> GetLevelConfig(std::int32_t) const override { return {}; }
    // Returns a reference, so the empty list has to be a member that outlives the call.
    const std::vector<Quellmark::UnitConfig>& GetAllUnitConfigs() const override { return _roster; }

private:
    // Private and never filled, so a subclass that wants units overrides GetAllUnitConfigs and
    // returns a vector of its own.
    std::vector<Quellmark::UnitConfig> _roster;
};

} // namespace Testing
