#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/objects/IIcicleProjectileService.h"
#include "game/contracts/GameForward.h"

#include <string_view>
#include <vector>

namespace Quellmark {

class EnemyFacade;
class ICombatService;
class IcicleFacade;
struct SnowballSpawnData;

// Keeps the icicles in flight: each flies straight for its lifetime and hits every enemy it passes
// once, or, when it splits, breaks on its first hit into a fan of pieces that split no more.
class IcicleProjectileService final : public ReentrantTickService, public IIcicleProjectileService
{
public:
    static constexpr std::string_view PrefabKey = "Prefabs/VFX/VFX_Snowman_Explo_Trail";
    static constexpr std::size_t InitialActiveCapacity = 16;

    IcicleProjectileService(IPrefabPool<IcicleFacade>& pool, ICombatService& combatService,
                            Contracts::IDamageTextService* damageTextService);

    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(_active.size()); }
    void Spawn(const IcicleSpawnData& data) override;
    void Update(float deltaTime) override;
    void DespawnAll() override { RequestClearAll(); }
    int PurgeInCone(const ConeArea& area) override;

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    void PiercingHits(const Engine::Handle<IcicleFacade>& icicle);
    void Hit(const IcicleSpawnData& data, const Engine::Handle<EnemyFacade>& enemy);
    void Split(const IcicleSpawnData& parent, Engine::Vector2 at, std::int32_t enemyInstanceId);

    IPrefabPool<IcicleFacade>& _pool;
    ICombatService& _combatService;
    Contracts::IDamageTextService* _damageTextService;
    std::vector<Engine::Handle<IcicleFacade>> _active;
};

// Turns one snowball burst into an evenly spaced ring of icicles, the first along +x.
class IcicleBurstSpawner final
{
public:
    static constexpr float IcicleScalePerSnowballRadius = 2.0f;

    IcicleBurstSpawner() = delete;

    static void TrySpawn(Engine::Vector2 snowballPosition, float snowballRadius, std::int32_t explosionDamage,
                         const SnowballSpawnData& data, IIcicleProjectileService* icicleService);
};

} // namespace Quellmark
