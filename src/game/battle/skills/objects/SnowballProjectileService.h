#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/objects/ISnowballProjectileService.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class EnemyFacade;
class ICombatService;
class IIcicleProjectileService;

// Keeps the rolling snowballs: each rolls straight, grows as it rolls, and bursts on the first enemy it
// touches or at its full distance. The burst hurts and slows what it catches, takes time off the held
// ice skills' cooldowns for each, and may throw a ring of icicles.
class SnowballProjectileService final : public ReentrantTickService, public ISnowballProjectileService
{
public:
    static constexpr const char* BurstEffectKey = "Prefabs/VFX/VFX_Snowman_Explo";

    // The debuff, text, icicle and effect services and the session may be absent.
    SnowballProjectileService(IPrefabPool<SnowballRollingFacade>& pool, ICombatService& combatService,
                              Contracts::IDebuffService* debuffService,
                              Contracts::IDamageTextService* damageTextService,
                              IIcicleProjectileService* icicleProjectileService, Contracts::IVfxService* vfxService,
                              IGameSessionModel* gameSession);

    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(_active.size()); }
    const std::vector<Engine::Handle<SnowballRollingFacade>>& Active() const override { return _active; }
    void Spawn(const SnowballSpawnData& data) override;
    void Update(float deltaTime) override { RunUpdate(deltaTime); }
    void DespawnAll() override { RequestClearAll(); }
    int PurgeInCone(const ConeArea& area) override;

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    Engine::Handle<EnemyFacade> FindContact(const SnowballRollingFacade& ball) const;
    void Burst(const SnowballRollingFacade& ball, const Engine::Handle<EnemyFacade>& primary);
    void HitEnemy(const SnowballSpawnData& data, std::int32_t damage, const Engine::Handle<EnemyFacade>& enemy);

    IPrefabPool<SnowballRollingFacade>& _pool;
    ICombatService& _combatService;
    Contracts::IDebuffService* _debuffService;
    Contracts::IDamageTextService* _damageTextService;
    IIcicleProjectileService* _icicleProjectileService;
    Contracts::IVfxService* _vfxService;
    IGameSessionModel* _gameSession;
    std::vector<Engine::Handle<SnowballRollingFacade>> _active;
    std::unordered_set<std::int32_t> _explosionHitBuffer;
};

} // namespace Quellmark
