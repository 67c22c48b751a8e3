#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/enemies/IEnemyProjectileService.h"
#include "game/contracts/GameForward.h"

#include <cstddef>
#include <vector>

namespace Quellmark {

class EnemyProjectileFacade;
class ICombatService;
class IHealBanService;

// Flies the enemies' projectiles in straight lines and lands those that touch the bunker: the bunker's
// damage as from where the shot started, an optional heal ban and a hit effect. They cannot be shot
// down; they end by hitting, by running out of lifetime, or when the run is cleared.
class EnemyProjectileService final : public ReentrantTickService, public IEnemyProjectileService
{
public:
    // The heal ban and the effects may be absent; their steps of a hit are skipped.
    EnemyProjectileService(IPrefabPool<EnemyProjectileFacade>& projectilePool, ICombatService& combatService,
                           IHealBanService* healBanService, Contracts::IVfxService* vfxService);

    void SpawnProjectile(const EnemyProjectileSpawnData& data) override;
    void Update(float deltaTime) override;
    void DespawnAll() override;

    std::size_t ActiveCount() const { return _active.size(); }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    bool HitsBunker(const EnemyProjectileFacade& projectile) const;
    // Lands the hit; false when the hit asked for a clear, which then takes every projectile.
    bool Land(const EnemyProjectileFacade& projectile);
    void RemoveAt(std::size_t index);

    IPrefabPool<EnemyProjectileFacade>& _projectilePool;
    ICombatService& _combatService;
    IHealBanService* _healBanService;
    Contracts::IVfxService* _vfxService;
    std::vector<Engine::Handle<EnemyProjectileFacade>> _active;
};

} // namespace Quellmark
