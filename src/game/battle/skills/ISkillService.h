#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/SkillId.h"

#include <cstdint>

namespace Quellmark {

// A skill's damage and cooldown as the skill detail shows them: at one copy and at the stack asked.
struct SkillDamagePreview
{
    std::int32_t BaseDamage = 0;
    std::int32_t FinalDamage = 0;
    float BaseCooldown = 0;
    float FinalCooldown = 0;
};

// Fires the held skills on their cooldowns through their attack patterns, and keeps the standing
// ones switched on while they are held.
class ISkillService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillService> Declared{"Quellmark.Battle", "ISkillService"};

    virtual ~ISkillService() = default;

    virtual void StartAutoFire() = 0;
    virtual void StopAutoFire() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Cleanup() = 0;
    virtual SkillDamagePreview GetDamagePreview(SkillId skillId, std::int32_t stackCount) = 0;
    // Fires one skill now with a fixed damage, held or not, without touching its cooldown.
    virtual bool TryFireSkillOnce(SkillId skillId, float damageOverride, float scaleMultiplier,
                                  std::int32_t sourceUnitConfigId) = 0;
    virtual void ReduceAllSkillCooldowns(float seconds) = 0;
};

} // namespace Quellmark
