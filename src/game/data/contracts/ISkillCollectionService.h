#pragma once

#include "framework/services/TypeKey.h"

#include "game/data/configs/SkillConfigs.h"
#include "game/data/types/SkillId.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

// The player's persistent skill collection: each battle skill's collection level (0 is locked), its
// upgrade materials and whether it was seen since its unlock, and the bonuses the battle reads from
// the level.
class ISkillCollectionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillCollectionService> Declared{"Quellmark.Skills",
                                                                                         "ISkillCollectionService"};

    virtual ~ISkillCollectionService() = default;

    // 0 for a skill never collected.
    virtual std::int32_t GetSkillLevel(SkillId skillId) const = 0;
    virtual std::int32_t GetMaterialCount(SkillId skillId) const = 0;
    // Whether the skill's collection level is above 0.
    virtual bool IsUnlocked(SkillId skillId) const = 0;
    // Whether the level, the materials and the gold allow one level up now.
    virtual bool CanLevelUp(SkillId skillId) const = 0;
    // Raises the level by one for materials and gold; a refusal is told to the player and answers false.
    virtual bool TryLevelUp(SkillId skillId) = 0;
    // Unlocks a skill not yet collected at level 1 and publishes its unlock; anything else does nothing.
    virtual void UnlockSkill(SkillId skillId) = 0;
    virtual void AddMaterial(SkillId skillId, std::int32_t count) = 0;
    // Unlocked and not seen since.
    virtual bool IsNew(SkillId skillId) const = 0;
    virtual void MarkViewed(SkillId skillId) = 0;
    virtual std::int32_t GetMaxLevel() const = 0;
    virtual std::optional<SkillLevelConfig> GetLevelConfig(std::int32_t level) const = 0;
    // The price of the skill's next level, or none when its level has no price.
    virtual std::optional<SkillUpgradeCostConfig> GetUpgradeCost(SkillId skillId) const = 0;
    // 1 + the damage percent of the skill's level over 100; 1 at level 0.
    virtual float GetDamageMultiplier(SkillId skillId) const = 0;
    // The cooldown reduction percent of the skill's level over 100; 0 at level 0.
    virtual float GetCooldownReduction(SkillId skillId) const = 0;
    // The sum of every skill's collection level.
    virtual std::int32_t GetTotalSkillLevel() const = 0;
};

} // namespace Quellmark
