/*
 * Keeps the list of flying projectiles and, on an update, moves them, drops those whose lifetime
 * ran out and lands those whose circle overlaps the bunker. A hit can ask for a clear in the
 * middle of the walk, so the walk watches ClearPending and leaves the remaining entries to
 * ClearAllInternal. Projectiles come from the pool at a spawn and go back to it when they leave
 * the list.
 */
#include "game/battle/enemies/EnemyProjectileService.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/debuffs/IHealBanService.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/platform/pools/IPrefabPool.h"

namespace Quellmark {

EnemyProjectileService::EnemyProjectileService(IPrefabPool<EnemyProjectileFacade>& projectilePool,
                                               ICombatService& combatService, IHealBanService* healBanService,
                                               Contracts::IVfxService* vfxService)
    : ReentrantTickService("EnemyProjectileService")
    , _projectilePool(projectilePool)
    , _combatService(combatService)
    , _healBanService(healBanService)
    , _vfxService(vfxService)
{}

void EnemyProjectileService::SpawnProjectile(const EnemyProjectileSpawnData& data)
{
    if (data.PrefabAddressable.empty())
        return;
    auto projectile = _projectilePool.Spawn(data.PrefabAddressable, data);
    // A spawn that yields nothing adds no entry.
    if (projectile)
        _active.push_back(std::move(projectile));
}

void EnemyProjectileService::Update(float deltaTime)
{
    RunUpdate(deltaTime);
}

void EnemyProjectileService::DespawnAll()
{
    RequestClearAll();
}

void EnemyProjectileService::UpdateInternal(float deltaTime)
{
    // Walked from the back because RemoveAt fills the gap with the last entry: going down, that
    // entry has already had its turn, so none is skipped or moved twice. Projectiles added during
    // the walk sit at the end and wait for the next update.
    for (std::size_t i = _active.size(); i-- > 0 && !ClearPending();)
    {
        // A copy of the handle, since a spawn during the hit may grow the vector and would leave a
        // reference into it dangling.
        const auto projectile = _active[i];
        if (!projectile)
        {
            RemoveAt(i);
            continue;
        }
        projectile->Advance(deltaTime);
        // Tested before the hit, so a shot that runs out on the frame it reaches the bunker does
        // no damage.
        if (projectile->IsLifetimeExpired())
        {
            RemoveAt(i);
            continue;
        }
        if (!HitsBunker(*projectile))
            continue;
        // The entry stays in the list here, because the pending clear despawns what is still
        // listed.
        if (!Land(*projectile))
            return;
        RemoveAt(i);
    }
}

void EnemyProjectileService::ClearAllInternal()
{
    for (std::size_t i = _active.size(); i-- > 0;)
        if (_active[i])
            _projectilePool.Despawn(_active[i]);
    _active.clear();
}

bool EnemyProjectileService::HitsBunker(const EnemyProjectileFacade& projectile) const
{
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(
        projectile.Position(), projectile.HitGeometry().Radius, CollisionConfig::EnemyProjectileQueryFilter);
    for (const auto& hit : hits)
        if (hit.Collider && hit.UserData.As<PlayerFacade>())
            return true;
    return false;
}

bool EnemyProjectileService::Land(const EnemyProjectileFacade& projectile)
{
    // Copied: the bunker may fall inside the hit, and the clear that follows hands the view back.
    const auto data = projectile.Data();
    const auto position = projectile.Position();
    _combatService.ApplyEnemyAttack(data.Damage, data.SpawnPosition, data.Attacker);
    if (data.HealBanDuration > 0 && _healBanService)
        _healBanService->Apply(data.HealBanDuration);
    if (!data.HitVfxAddressable.empty() && _vfxService)
        _vfxService->SpawnEffect(position, data.HitVfxAddressable);
    return !ClearPending();
}

void EnemyProjectileService::RemoveAt(std::size_t index)
{
    // With four entries and index 1, entry 3 moves into slot 1 and three remain; order is not
    // kept. The despawn comes last, when the list is whole again.
    auto projectile = std::move(_active[index]);
    _active[index] = std::move(_active.back());
    _active.pop_back();
    if (projectile)
        _projectilePool.Despawn(projectile);
}

} // namespace Quellmark
