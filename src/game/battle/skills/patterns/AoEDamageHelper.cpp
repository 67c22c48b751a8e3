/*
 * Finds the enemies in a circle and applies a skill's damage and debuff to each. The circle
 * methods query the physics world, pass every overlap through TryGetHittable, and hand the
 * survivors to HitEnemy, which deals damage, shows the number and ends in TryApplyDebuff. All
 * debuff overloads meet in the one that takes a model and a position, because after a killing hit
 * the enemy's view may no longer be usable. The class keeps no state between calls here;
 * everything comes in through the context or the services.
 */
#include "game/battle/skills/patterns/AoEDamageHelper.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/IRngService.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/BonusDamageHelper.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IHitboxDebugService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"

namespace Quellmark {

SkillHitServices SkillHitServices::Of(const AttackContext& context)
{
    return {context.CombatService, context.DamageTextService, context.DebuffService, context.RngService};
}

Engine::Handle<EnemyFacade> AoEDamageHelper::TryGetHittable(const Engine::OverlapHit& hit, bool canSeeStealth,
                                                            bool canAttackAir)
{
    // An overlap may have lost its collider, or may belong to something that is not an enemy; both
    // give an empty handle.
    if (!hit.Collider)
        return {};
    auto enemy = hit.UserData.As<EnemyFacade>();
    if (!enemy || !enemy->IsAlive())
        return {};
    // Each trait needs its own permission: a stealthed flyer is hittable only when the attack can
    // both see stealth and reach air.
    if ((enemy->IsStealthed() && !canSeeStealth) || (enemy->IsAir() && !canAttackAir))
        return {};
    return enemy;
}

void AoEDamageHelper::HitEnemy(const Engine::Handle<EnemyFacade>& enemy, const DamagePayload& payload,
                               const SkillConfig& config, Engine::Vector2 playerPosition,
                               const SkillHitServices& services)
{
    // Decided before the damage, while the enemy is still in the state that the hit found it in.
    const bool bonus = BonusDamageHelper::IsBonusActive(config, enemy);
    // The hit may kill it and hand the view back to its pool: keep what is needed after it.
    const auto position = enemy->Position();
    const auto model = enemy->Model();
    // Combat must be set here, while missing Debuffs or Rng are dealt with in TryApplyDebuff.
    const auto dealt = services.Combat->ApplyDirectDamage(model, payload);
    if (dealt > 0)
        DamageTextStyleResolver::ShowDamage(services.DamageTexts, dealt, position, payload.SkillId.Element, bonus,
                                            std::nullopt);
    // Runs even when no damage was dealt, and works on the kept model and position, not on the
    // view.
    TryApplyDebuff(*model, position, config, playerPosition, services.Debuffs, services.Rng);
}

void AoEDamageHelper::ApplyCircleAoE(Engine::Vector2 center, float radius, const AttackContext& context)
{
    if (context.HitboxDebug)
        context.HitboxDebug->ReportCircle(center, radius);
    const auto payload = context.ToDamagePayload(1);
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(center, radius, CollisionConfig::AreaEffectQueryFilter);
    const auto services = SkillHitServices::Of(context);
    // Each enemy is tested just before its own hit, so one killed by an earlier hit in this loop
    // is skipped by the alive check.
    for (const auto& hit : hits)
        if (const auto enemy = TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir))
            HitEnemy(enemy, payload, context.Config, context.PlayerPosition, services);
}

void AoEDamageHelper::ApplyCircleAoE(Engine::Vector2 center, float radius, const DamagePayload& payload,
                                     const SkillConfig& config, Engine::Vector2 playerPosition,
                                     const SkillHitServices& services)
{
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(center, radius, CollisionConfig::AreaEffectQueryFilter);
    // For callers that hold a finished payload and no attack context: the stealth and air
    // permissions come from the payload, and no debug circle is reported.
    for (const auto& hit : hits)
        if (const auto enemy = TryGetHittable(hit, payload.CanSeeStealth, payload.CanAttackAir))
            HitEnemy(enemy, payload, config, playerPosition, services);
}

void AoEDamageHelper::ApplyCircleAoEWithVfx(Engine::Vector2 center, float radius, const std::string& areaEffectKey,
                                            const AttackContext& context)
{
    // A missing key or effect service only drops the visual; the damage below is still applied.
    // Both use the same radius, so the effect can match the area that hurts.
    if (!areaEffectKey.empty() && context.VfxService)
        context.VfxService->SpawnEffect(center, areaEffectKey, radius);
    ApplyCircleAoE(center, radius, context);
}

void AoEDamageHelper::TryApplyDebuff(const Engine::Handle<EnemyFacade>& enemy, const AttackContext& context)
{
    TryApplyDebuff(enemy, context.Config, context.PlayerPosition, context.DebuffService, context.RngService);
}

void AoEDamageHelper::TryApplyDebuff(const Engine::Handle<EnemyFacade>& enemy, const SkillConfig& config,
                                     Engine::Vector2 playerPosition, Contracts::IDebuffService* debuffService,
                                     Tavrik::Services::IRngService* rngService)
{
    // Reads the model and position from the view, so it fits enemies whose view is still live; an
    // empty handle does nothing.
    if (enemy)
        TryApplyDebuff(*enemy->Model(), enemy->Position(), config, playerPosition, debuffService, rngService);
}

void AoEDamageHelper::TryApplyDebuff(EnemyModel& model, Engine::Vector2 enemyPosition, const SkillConfig& config,
                                     Engine::Vector2 playerPosition, Contracts::IDebuffService* debuffService,
                                     Tavrik::Services::IRngService* rngService)
{
    if (config.DebuffType == DebuffType::None)
        return;
    if (config.DebuffChance < 1)
    {
        // A chance below 1 needs a draw, so without a generator the debuff is not applied. At 1 or
        // more no generator is needed and no number is drawn.
        if (!rngService)
            return;
        const auto draw = static_cast<float>(rngService->Range(0.0f, 1.0f, true));
        // With a chance of 0.3, a draw of 0.3 still applies the debuff and 0.31 does not.
        if (draw > config.DebuffChance)
            return;
    }
    // Checked after the draw, so the generator moves on by the same amount whether or not a debuff
    // service is present.
    if (!debuffService)
        return;
    // Knockback needs a direction, pointing from the player to the enemy: a player at (0, 0) and
    // an enemy at (3, 4) give (0.6, 0.8). Note the argument order: knockback takes value then
    // duration, the other debuffs duration then value.
    if (config.DebuffType == DebuffType::Knockback)
        debuffService->ApplyKnockback(model, (enemyPosition - playerPosition).Normalized(), config.DebuffValue,
                                      config.DebuffDuration);
    else
        debuffService->ApplyDebuff(model, config.DebuffType, config.DebuffDuration, config.DebuffValue, enemyPosition);
}

} // namespace Quellmark
