#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark {

class EnemyFacade;
struct EnemyEvasionFieldInfo;
struct EnemyShieldInfo;

// The timed skills of enemies (evasion, shield, speed, heal, stealth, exhaustion and projectile fields).
class IEnemySkillService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEnemySkillService> Declared{"Quellmark.Battle",
                                                                                    "IEnemySkillService"};

    virtual ~IEnemySkillService() = default;

    virtual void OnEnemySpawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
    virtual void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
    // Stops the enemy's skills; a shield keeps what it holds but no longer regains.
    virtual void OnEnemyMindControlled(const Engine::Handle<EnemyFacade>& enemy) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void ClearAll() = 0;
    // When set, replaces the evade chance of every field.
    virtual std::optional<float> EvadeChanceOverridePercent() const = 0;
    virtual void SetEvadeChanceOverridePercent(std::optional<float> percent) = 0;
    virtual void CollectActiveEvasionFields(std::vector<EnemyEvasionFieldInfo>* results) const = 0;
    virtual void CollectActiveShields(std::vector<EnemyShieldInfo>* results) const = 0;
    virtual bool BreakShield(const Engine::Handle<EnemyFacade>& enemy) = 0;
    // Activates every resting skill of the enemy at once; how many.
    virtual std::int32_t ForceActivateSkills(const Engine::Handle<EnemyFacade>& enemy) = 0;
    // Gives the enemy the skills of the id text instead of its own; how many it now has.
    virtual std::int32_t ReplaceSkills(const Engine::Handle<EnemyFacade>& enemy, std::string_view enemySkillIds) = 0;
};

} // namespace Quellmark
