/*
 * Runs the live ground zones, whose views come from a pool and carry their own timers. Each update
 * walks the list backwards and, for each zone, counts down its life, moves it, pulls enemies and
 * then deals a damage tick when one is due. Pull and damage query the physics world around the
 * zone's current position, so the move has to come first. Damage can end the run in the middle of
 * an update, so the loop stops as soon as a clear is pending and leaves the list to
 * ClearAllInternal.
 */
#include "game/battle/skills/objects/GroundZoneService.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/SkillObjectHit.h"
#include "game/battle/skills/objects/SkillObjectViews.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <unordered_set>

namespace Quellmark {

GroundZoneService::GroundZoneService(IPrefabPool<GroundZoneFacade>& zonePool, ICombatService& combatService,
                                     Contracts::IVfxService* vfxService,
                                     Contracts::IDamageTextService* damageTextService,
                                     Contracts::IDebuffService* debuffService,
                                     IEnemySpawnerService& enemySpawnerService)
    : ReentrantTickService("GroundZoneService")
    , _zonePool(zonePool)
    , _combatService(combatService)
    , _vfxService(vfxService)
    , _damageTextService(damageTextService)
    , _debuffService(debuffService)
    , _enemySpawnerService(enemySpawnerService)
    , _rng(Tavrik::Services::PrivateSeeds::For("GroundZoneService"))
{}

Engine::Handle<GroundZoneFacade> GroundZoneService::CreateZone(const GroundZoneSpawnData& data)
{
    auto zone = _zonePool.Spawn(data.ZonePrefabAddressable, data);
    // Only a live view is tracked; an empty handle goes back to the caller as it is. A zone added
    // during an update lands behind the backward walk and is first advanced on the next one.
    if (zone)
        _activeZones.push_back(zone);
    return zone;
}

void GroundZoneService::DespawnZone(const Engine::Handle<GroundZoneFacade>& zone)
{
    if (!zone)
        return;
    // Only a listed zone is returned, so a second call for the same zone cannot hand it to the
    // pool twice.
    const auto found = std::find(_activeZones.begin(), _activeZones.end(), zone);
    if (found == _activeZones.end())
        return;
    RemoveAt(static_cast<std::size_t>(found - _activeZones.begin()));
}

void GroundZoneService::RemoveAt(std::size_t index)
{
    // The handle is copied because the erase destroys the list's own element. The zone leaves the
    // list before the pool gets it, so the list never holds a returned view.
    const auto zone = _activeZones[index];
    _activeZones.erase(_activeZones.begin() + static_cast<std::ptrdiff_t>(index));
    if (zone)
        _zonePool.Despawn(zone);
}

void GroundZoneService::UpdateInternal(float deltaTime)
{
    for (auto i = _activeZones.size(); i-- > 0;)
    {
        // A damage tick can shrink the list, so the index is checked again before use.
        if (i >= _activeZones.size())
            continue;
        const auto zone = _activeZones[i];
        if (!zone)
        {
            _activeZones.erase(_activeZones.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        zone->SetRemainingDuration(zone->RemainingDuration() - deltaTime);
        // Expiry is checked before the tick. With duration 1, interval 0.5 and frames of 0.25, the
        // zone ticks on the second frame and is removed on the fourth, without a second tick.
        if (zone->RemainingDuration() <= 0)
        {
            RemoveAt(i);
            continue;
        }
        Chase(*zone, deltaTime);
        Pull(*zone, deltaTime);
        const auto interval = zone->Data().TickInterval;
        zone->SetTickTimer(zone->TickTimer() + deltaTime);
        if (zone->TickTimer() < interval)
            continue;
        // Subtracting keeps the rhythm: at interval 0.5, a timer of 0.4 plus a frame of 0.2 ticks
        // and leaves 0.1.
        zone->SetTickTimer(zone->TickTimer() - interval);
        DamageTick(*zone);
        if (ClearPending())
            return;
    }
}

void GroundZoneService::Chase(GroundZoneFacade& zone, float deltaTime)
{
    const auto speed = zone.Data().ChaseSpeed;
    if (speed <= 0)
        return;
    // The target is chosen afresh each frame, with an empty exclusion set, so the zone may switch
    // enemies as they move. At speed 2 and a frame of 0.1 it moves at most 0.2.
    const auto target =
        TargetSelector::SelectNearestEnemy(zone.Position(), _enemySpawnerService.ActiveEnemies(),
                                           zone.Data().DamagePerTick.CanAttackAir, std::unordered_set<std::int32_t>{});
    if (target)
        zone.SetPosition(Engine::Vector2::MoveTowards(zone.Position(), target->Position(), speed * deltaTime));
}

void GroundZoneService::Pull(GroundZoneFacade& zone, float deltaTime)
{
    const auto& data = zone.Data();
    // Both values must be positive; an interval of zero would otherwise pull on every frame.
    if (data.PullForce <= 0 || data.PullInterval <= 0)
        return;
    zone.SetPullTimer(zone.PullTimer() + deltaTime);
    if (zone.PullTimer() < data.PullInterval)
        return;
    zone.SetPullTimer(zone.PullTimer() - data.PullInterval);
    if (!_debuffService)
        return;
    const auto centre = zone.Position();
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(centre, data.AreaRadius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy =
            AoEDamageHelper::TryGetHittable(hit, data.DamagePerTick.CanSeeStealth, data.DamagePerTick.CanAttackAir);
        if (!enemy)
            continue;
        // Points from the enemy to the centre, which turns the knockback into a pull. Enemies
        // within 0.01 of the centre are skipped, as so short an offset gives no useful direction.
        // Each push lasts one pull interval, until the next is due.
        const auto offset = centre - enemy->Position();
        if (offset.SqrLength() <= 0.0001f)
            continue;
        _debuffService->ApplyKnockback(*enemy->Model(), offset.Normalized(), data.PullForce, data.PullInterval);
    }
}

void GroundZoneService::DamageTick(const GroundZoneFacade& zone)
{
    // A copy: a kill may end the run, which hands the zone back.
    const auto data = zone.Data();
    const auto& payload = data.DamagePerTick;
    const SkillObjectDebuff debuff{data.EffectDebuffType, data.EffectValue, data.EffectDuration, data.EffectChance};
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(zone.Position(), data.AreaRadius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, payload.CanSeeStealth, payload.CanAttackAir);
        if (!enemy)
            continue;
        SkillObjectHit::Apply(enemy, payload, debuff, _combatService, _damageTextService, _debuffService, _rng);
    }
}

void GroundZoneService::ClearAllInternal()
{
    SkillObjectViews::ReturnAll(_activeZones, _zonePool);
}

} // namespace Quellmark
