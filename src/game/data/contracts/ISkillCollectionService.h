#pragma once

#include "framework/services/TypeKey.h"

#include "game/data/types/SkillId.h"

#include <cstdint>

namespace Quellmark {

// The player's skill collection, as far as the new-user set-up and the battle reach it.
class ISkillCollectionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillCollectionService> Declared{"Quellmark.Skills",
                                                                                         "ISkillCollectionService"};

    virtual ~ISkillCollectionService() = default;

    // Unlocks a skill not yet collected at level 1 and publishes its unlock; anything else does nothing.
    virtual void UnlockSkill(std::int32_t skillId) = 0;
    // Whether the skill's collection level is above 0.
    virtual bool IsUnlocked(SkillId skillId) const = 0;
    // 1 + the damage percent of the skill's level over 100; 1 at level 0.
    virtual float GetDamageMultiplier(SkillId skillId) const = 0;
    // The cooldown reduction percent of the skill's level over 100; 0 at level 0.
    virtual float GetCooldownReduction(SkillId skillId) const = 0;
    // The sum of every skill's collection level.
    virtual std::int32_t GetTotalSkillLevel() const = 0;
};

} // namespace Quellmark
