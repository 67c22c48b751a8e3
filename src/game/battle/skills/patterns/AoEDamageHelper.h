#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <string>

namespace Engine {
struct OverlapHit;
}

namespace Quellmark {

class EnemyFacade;
class EnemyModel;
class ICombatService;
struct AttackContext;
struct DamagePayload;
struct SkillConfig;

// The services that carry one skill hit.
struct SkillHitServices
{
    ICombatService* Combat = nullptr;
    Contracts::IDamageTextService* DamageTexts = nullptr;
    Contracts::IDebuffService* Debuffs = nullptr;
    Tavrik::Services::IRngService* Rng = nullptr;

    static SkillHitServices Of(const AttackContext& context);
};

// The standard enemy hit of every skill (bonus test, damage, number, debuff roll) and its circle of
// hits around a point.
class AoEDamageHelper final
{
public:
    AoEDamageHelper() = delete;

    // The live enemy an area query found, when the hit may touch it.
    static Engine::Handle<EnemyFacade> TryGetHittable(const Engine::OverlapHit& hit, bool canSeeStealth,
                                                      bool canAttackAir);
    // Bonus decided before the damage, the number when above 0, the row's debuff roll even at 0.
    static void HitEnemy(const Engine::Handle<EnemyFacade>& enemy, const DamagePayload& payload,
                         const SkillConfig& config, Engine::Vector2 playerPosition, const SkillHitServices& services);

    static void ApplyCircleAoE(Engine::Vector2 center, float radius, const AttackContext& context);
    // For hits that outlive their firing's context.
    static void ApplyCircleAoE(Engine::Vector2 center, float radius, const DamagePayload& payload,
                               const SkillConfig& config, Engine::Vector2 playerPosition,
                               const SkillHitServices& services);
    // The area effect scaled by the radius, then the hits.
    static void ApplyCircleAoEWithVfx(Engine::Vector2 center, float radius, const std::string& areaEffectKey,
                                      const AttackContext& context);

    static void TryApplyDebuff(const Engine::Handle<EnemyFacade>& enemy, const AttackContext& context);
    // Knockback pushes away from the player position.
    static void TryApplyDebuff(const Engine::Handle<EnemyFacade>& enemy, const SkillConfig& config,
                               Engine::Vector2 playerPosition, Contracts::IDebuffService* debuffService,
                               Tavrik::Services::IRngService* rngService);
    // The roll on an enemy whose view may already serve another: its model and its place at the hit.
    static void TryApplyDebuff(EnemyModel& model, Engine::Vector2 enemyPosition, const SkillConfig& config,
                               Engine::Vector2 playerPosition, Contracts::IDebuffService* debuffService,
                               Tavrik::Services::IRngService* rngService);
};

} // namespace Quellmark
