#pragma once

#include "engine/scene/Handle.h"
#include "game/data/configs/EnemyConfigs.h"

#include <cstdint>

namespace Quellmark {

class AttachedSkillVfxFacade;
class CircleAreaVfxFacade;
class EnemyFacade;
class IEnemySkillBehaviour;

// One skill of one enemy while the enemy is on the board: its timers, the effects it shows and, for a
// shield, its points. Views are pooled, so the slot is the owner's only while the instance id matches.
class EnemySkillRuntime final
{
public:
    Engine::Handle<EnemyFacade> Owner;
    std::int32_t OwnerInstanceId = 0;
    EnemySkillConfig Config;
    IEnemySkillBehaviour* Behaviour = nullptr;
    bool IsActive = false;
    float RemainingDuration = 0;
    float CooldownRemaining = 0;
    Engine::Handle<CircleAreaVfxFacade> Vfx;
    Engine::Handle<AttachedSkillVfxFacade> AttachedVfx;
    std::int32_t ShieldCurrent = 0;
    std::int32_t ShieldMax = 0;
    std::int32_t ShieldRegen = 0;

    // True while the owner exists, is still the enemy the slot was made for, and lives.
    bool HasValidOwner() const;
    bool HasLivingOwner() const;
    void Reset();
};

// What each behaviour call gets.
struct EnemySkillContext
{
    Engine::Handle<EnemyFacade> Owner;
    const EnemySkillConfig& Config;
    EnemySkillRuntime& Runtime;
};

// A shield as readers see it.
struct EnemyShieldInfo
{
    std::int32_t OwnerInstanceId = 0;
    std::int32_t OwnerConfigId = 0;
    std::int32_t SkillId = 0;
    std::int32_t ShieldCurrent = 0;
    std::int32_t ShieldMax = 0;
    // Seconds until the next regeneration.
    float CooldownRemaining = 0;
};

// An evasion field that is up.
struct EnemyEvasionFieldInfo
{
    std::int32_t OwnerInstanceId = 0;
    std::int32_t OwnerConfigId = 0;
    std::int32_t SkillId = 0;
    float Radius = 0;
    float EvadeChancePercent = 0;
    float RemainingDuration = 0;
};

} // namespace Quellmark
