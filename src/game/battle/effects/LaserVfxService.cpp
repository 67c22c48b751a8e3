/*
 * Spawns laser lines of a fixed duration and keeps a handle to each until its time is up. Update
 * ages the lines and returns the expired ones to the pool; DespawnAll returns the rest at once.
 */
#include "game/battle/effects/LaserVfxService.h"

#include "game/battle/effects/LaserLineFacade.h"
#include "game/platform/pools/IPrefabPool.h"

namespace Quellmark {

LaserVfxService::LaserVfxService(IPrefabPool<LaserLineFacade>& laserPool)
    : _laserPool(laserPool)
{
    _activeLasers.reserve(InitialActiveCapacity);
}

void LaserVfxService::SpawnLaser(Engine::Vector2 start, Engine::Vector2 direction, float length)
{
    // The end is computed once: start (1, 2), direction (1, 0) and length 5 give (6, 2).
    auto line = _laserPool.Spawn(PrefabKey, LaserLineSpawnData{.StartPosition = start,
                                                               .EndPosition = start + direction * length,
                                                               .Duration = DefaultDuration});
    if (line)
        _activeLasers.push_back(std::move(line));
}

void LaserVfxService::Update(float deltaTime)
{
    // Runs backwards because removal moves the last entry into the freed slot, and that entry has
    // already been aged in this pass.
    for (auto i = _activeLasers.size(); i-- > 0;)
    {
        // A copy of the handle, since the slot is overwritten before the line is despawned.
        auto line = _activeLasers[i];
        if (line)
        {
            line->UpdateLifetime(deltaTime);
            if (line->IsPlaying())
                continue;
        }
        _activeLasers[i] = std::move(_activeLasers.back());
        _activeLasers.pop_back();
        // An empty handle has nothing to return and is just dropped from the list.
        if (line)
            _laserPool.Despawn(line);
    }
}

void LaserVfxService::DespawnAll()
{
    for (auto i = _activeLasers.size(); i-- > 0;)
        if (_activeLasers[i])
            _laserPool.Despawn(_activeLasers[i]);
    _activeLasers.clear();
}

} // namespace Quellmark
