#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/objects/IGroundZoneService.h"
#include "game/contracts/GameForward.h"

#include <random>
#include <vector>

namespace Quellmark {

class ICombatService;
class IEnemySpawnerService;

// Keeps the zones laid on the ground: each lasts its time, hurts every eligible enemy inside on each of
// its ticks (at most one a frame, the overshoot carried), may debuff them, may pull them towards its
// centre, and may creep after the nearest enemy.
class GroundZoneService final : public ReentrantTickService, public IGroundZoneService
{
public:
    // The effect, text and debuff services may be absent.
    GroundZoneService(IPrefabPool<GroundZoneFacade>& zonePool, ICombatService& combatService,
                      Contracts::IVfxService* vfxService, Contracts::IDamageTextService* damageTextService,
                      Contracts::IDebuffService* debuffService, IEnemySpawnerService& enemySpawnerService);

    const std::vector<Engine::Handle<GroundZoneFacade>>& ActiveZones() const override { return _activeZones; }
    Engine::Handle<GroundZoneFacade> CreateZone(const GroundZoneSpawnData& data) override;
    void Update(float deltaTime) override { RunUpdate(deltaTime); }
    void DespawnZone(const Engine::Handle<GroundZoneFacade>& zone) override;
    void DespawnAll() override { RequestClearAll(); }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    void Chase(GroundZoneFacade& zone, float deltaTime);
    void Pull(GroundZoneFacade& zone, float deltaTime);
    void DamageTick(const GroundZoneFacade& zone);
    void RemoveAt(std::size_t index);

    IPrefabPool<GroundZoneFacade>& _zonePool;
    ICombatService& _combatService;
    Contracts::IVfxService* _vfxService;
    Contracts::IDamageTextService* _damageTextService;
    Contracts::IDebuffService* _debuffService;
    IEnemySpawnerService& _enemySpawnerService;
    std::vector<Engine::Handle<GroundZoneFacade>> _activeZones;
    std::mt19937 _rng;
};

} // namespace Quellmark
