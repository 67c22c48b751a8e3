#pragma once

#include "game/data/contracts/ISkillCollectionService.h"

namespace Quellmark {

// The collection the battle reads when it is given none: every skill held at level 1, with no damage
// bonus and no cooldown reduction.
class AlwaysUnlockedSkillCollection final : public ISkillCollectionService
{
public:
    static ISkillCollectionService& Instance();

    void UnlockSkill(std::int32_t) override {}
    bool IsUnlocked(SkillId) const override { return true; }
    float GetDamageMultiplier(SkillId) const override { return 1; }
    float GetCooldownReduction(SkillId) const override { return 0; }
    std::int32_t GetTotalSkillLevel() const override { return 0; }
};

} // namespace Quellmark
