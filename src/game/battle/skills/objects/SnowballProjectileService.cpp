/*
 * Runs the snowballs from spawn to burst. Spawn takes a view from the pool into the active list;
 * each tick moves every ball, looks for a contact, and bursts those that touched an enemy or ran
 * out of distance. A burst collects the enemies around it, hits each once through HitEnemy, and
 * then pays out the cooldown cut, the effect and the icicles. Since a hit can lead to a clear of
 * the whole list, the tick checks for that after each burst before it touches the list again.
 */
#include "game/battle/skills/objects/SnowballProjectileService.h"

#include "engine/core/Error.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/SkillObjectViews.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/SkillInventoryModel.h"
#include "game/platform/pools/IPrefabPool.h"

namespace Quellmark {

SnowballProjectileService::SnowballProjectileService(IPrefabPool<SnowballRollingFacade>& pool,
                                                     ICombatService& combatService,
                                                     Contracts::IDebuffService* debuffService,
                                                     Contracts::IDamageTextService* damageTextService,
                                                     IIcicleProjectileService* icicleProjectileService,
                                                     Contracts::IVfxService* vfxService, IGameSessionModel* gameSession)
    : ReentrantTickService("SnowballProjectileService")
    , _pool(pool)
    , _combatService(combatService)
    , _debuffService(debuffService)
    , _damageTextService(damageTextService)
    , _icicleProjectileService(icicleProjectileService)
    , _vfxService(vfxService)
    , _gameSession(gameSession)
{}

void SnowballProjectileService::Spawn(const SnowballSpawnData& data)
{
    // Data with no prefab address spawns nothing and is not an error.
    if (data.PrefabAddressable.empty())
        return;
    Engine::Handle<SnowballRollingFacade> ball;
    try
    {
        ball = _pool.Spawn(data.PrefabAddressable, data);
    }
    catch (const Engine::ArgumentError&)
    {
        // No template under that address: nothing rolls.
        return;
    }
    // The pool may also give back an empty handle, which is kept out of the list.
    if (ball)
        _active.push_back(std::move(ball));
}

void SnowballProjectileService::UpdateInternal(float deltaTime)
{
    // Walks from the last ball to the first, so erasing entry i only shifts entries that were
    // already handled.
    for (auto i = _active.size(); i-- > 0;)
    {
        const auto ball = _active[i];
        if (ball)
        {
            ball->AdvanceMovement(deltaTime);
            // The ball moves first and is tested at its new place. Contact wins over distance:
            // with a full distance of 10, a ball at 9.8 touching nothing rolls on, one at 9.8
            // touching an enemy bursts on it, and one at 10.1 bursts with an empty primary.
            const auto primary = FindContact(*ball);
            if (!primary && ball->TraveledDistance() < ball->Data().MaxDistance)
                continue;
            Burst(*ball, primary);
            // After a requested clear the pass ends without touching the list: ClearAllInternal
            // hands back every view in it, and going on to despawn this ball here could return it
            // twice.
            if (ClearPending())
                return;
        }
        // Balls that burst and handles whose view is already gone both end up here. The entry goes
        // before the view is handed back, so the list does not hold a view that is in the pool.
        _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
        if (ball)
            _pool.Despawn(ball);
    }
}

Engine::Handle<EnemyFacade> SnowballProjectileService::FindContact(const SnowballRollingFacade& ball) const
{
    const auto& data = ball.Data();
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(ball.CollisionCenter(), ball.CurrentRadius(),
                                                                    CollisionConfig::AreaEffectQueryFilter);
    // Takes the first hittable enemy in the order the query lists them, which need not be the
    // nearest. Enemies this ball may not hit, such as stealthed ones it cannot see, do not stop
    // it.
    for (const auto& hit : hits)
        if (auto enemy = AoEDamageHelper::TryGetHittable(hit, data.CanSeeStealth, data.CanAttackAir))
            return enemy;
    return {};
}

void SnowballProjectileService::Burst(const SnowballRollingFacade& ball, const Engine::Handle<EnemyFacade>& primary)
{
    // Copies: a hit may end the run, whose clear hands the view back.
    const auto data = ball.Data();
    // Read before the first hit because OnDespawn sets the scale to 0, and the radius is derived
    // from it.
    const auto scale = ball.CurrentScale();
    const auto centre = ball.CollisionCenter();
    const auto foot = ball.Position();
    const auto radius = ball.CurrentRadius();
    // Damage and burst radius both depend on how far the ball has grown from its initial scale, so
    // they are fixed once here and are the same for every enemy caught.
    const auto damage =
        SnowballSpawnData::CalculateDamage(data.BaseDamage, scale, data.InitialScale, data.MaxDamageMultiplier);
    const auto burstRadius =
        SnowballSpawnData::CalculateExplosionRadius(data.ExplosionRadius, scale, data.InitialScale);
    // The set is a member reused by each burst, so it must be emptied first or enemies from the
    // last burst would be skipped.
    _explosionHitBuffer.clear();
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(centre, burstRadius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.CanSeeStealth, data.CanAttackAir);
        // An enemy that the query lists twice is hit once, as only the first insert of its id
        // succeeds.
        if (enemy && _explosionHitBuffer.insert(enemy->InstanceId()).second)
            HitEnemy(data, damage, enemy);
    }
    // The ball's own contact may lie outside a small burst.
    if (primary && primary->IsAlive() && _explosionHitBuffer.insert(primary->InstanceId()).second)
        HitEnemy(data, damage, primary);
    // Counts enemies caught, including those that took 0 damage. Three enemies at 0.5 each take
    // 1.5 off the ice cooldowns; a burst that catches nobody takes off nothing.
    const auto caught = static_cast<float>(_explosionHitBuffer.size());
    if (_gameSession && data.IceCooldownReductionPerHit > 0 && caught >= 1)
        _gameSession->SkillInventory().ReduceElementCooldown(ElementType::Ice,
                                                             data.IceCooldownReductionPerHit * caught);
    if (_vfxService)
        _vfxService->SpawnEffect(centre, BurstEffectKey, burstRadius);
    // The icicles start from the foot, not the collision centre, and get the ball's own rolling
    // radius, not the burst radius, along with the damage already scaled by growth.
    IcicleBurstSpawner::TrySpawn(foot, radius, damage, data, _icicleProjectileService);
}

void SnowballProjectileService::HitEnemy(const SnowballSpawnData& data, std::int32_t damage,
                                         const Engine::Handle<EnemyFacade>& enemy)
{
    // Both are read before the damage, since a kill may send the view back to its pool.
    const auto position = enemy->Position();
    const auto model = enemy->Model();
    const auto payload =
        DamagePayload::ForUnitAttack(static_cast<float>(damage), ElementType::Ice, 1.0f, data.SourceUnitConfigId,
                                     data.CanSeeStealth, data.CanAttackAir, false);
    if (const auto dealt = _combatService.ApplyDirectDamage(model, payload); dealt > 0)
        DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, ElementType::Ice, false,
                                            data.DamageTextColor);
    if (!_debuffService)
        return;
    // Slow and frostbite are independent: a duration of 0 turns either one off, and both may land
    // from the same hit. They are applied whether or not damage was dealt.
    if (data.SlowDuration > 0)
        _debuffService->ApplyDebuff(*model, DebuffType::Slow, data.SlowDuration, data.SlowRatio, position);
    if (data.FrostbiteDuration > 0)
        _debuffService->ApplyDebuff(*model, DebuffType::Frostbite, data.FrostbiteDuration, 0, position);
}

int SnowballProjectileService::PurgeInCone(const ConeArea& area)
{
    // Tested by the collision centre, the same point that contacts use, so a ball whose foot is
    // outside the cone can still be removed. Removed balls do not burst.
    return SkillObjectViews::ReturnInCone(_active, _pool, area,
                                          [](const SnowballRollingFacade& ball) { return ball.CollisionCenter(); });
}

void SnowballProjectileService::ClearAllInternal()
{
    SkillObjectViews::ReturnAll(_active, _pool);
}

} // namespace Quellmark
