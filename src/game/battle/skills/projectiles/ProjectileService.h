#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/DamagePayload.h"

#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Quellmark {

class BoardBounds;
class CameraController;
class EnemyFacade;
class EnemyModel;
class ICombatService;
class IEnemySpawnerService;
class IGroundZoneService;
class ProjectileFacade;
class TrailEffectFacade;

// Owns every flying skill projectile of a battle: moves them each frame, finds the enemies they
// touch, hands each hit to the damage pipeline with its debuff and on-hit extras, and retires those
// that pierce no further, leave their range or the screen, or land. A clear asked for during its own
// update (a hit that ends the battle) waits until the update returns.
class ProjectileService final : public ReentrantTickService, public IProjectileService
{
public:
    static constexpr float HomingTurnSpeed = 8.0f;
    static constexpr float HomingLaunchSpeedMultiplier = 0.4f;
    static constexpr float OnHitSplitSearchRange = 4.0f;
    static constexpr float OnHitSplitFanAngleDeg = 120.0f;
    static constexpr float OnHitSplitLaunchDuration = 0.28f;
    static constexpr float NearbyStrikeTravelSpeed = 10.0f;
    static constexpr float NearbyStrikeTrailLinger = 1.0f;
    static constexpr float ScreenExitMargin = 1.5f;
    static constexpr float ScreenBoundMaxTravel = 200.0f;

    // The effect, text and debuff services, the board and the camera may be absent.
    ProjectileService(IPrefabPool<ProjectileFacade>& projectilePool, ICombatService& combatService,
                      Contracts::IVfxService* vfxService, Contracts::IDamageTextService* damageTextService,
                      Contracts::IDebuffService* debuffService, IEnemySpawnerService& enemySpawnerService,
                      float despawnDistance, const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                      const BoardBounds* boardBounds, const CameraController* cameraController);
    ~ProjectileService() override;

    void SpawnProjectile(const ProjectileSpawnData& data) override;
    Engine::Handle<ProjectileFacade> SpawnAndTrack(const ProjectileSpawnData& data);
    void Update(float deltaTime) override;
    void DespawnAll() override;
    int PurgeInCone(const ConeArea& area) override;

    // Hits and landings of projectiles that lay zones need it; without one they lay none.
    void SetGroundZoneService(IGroundZoneService* groundZoneService) { _groundZoneService = groundZoneService; }
    // The pool of the trails that follow projectiles whose record names one; without it none is drawn.
    void SetTrailPool(IPrefabPool<TrailEffectFacade>* trailPool) { _trailPool = trailPool; }

    std::size_t ActiveCount() const { return _activeProjectiles.size(); }
    std::size_t FadingCount() const { return _fadingProjectiles.size(); }
    std::size_t ActiveStrikeChainCount() const { return _activeNearbyChains.size(); }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    struct NearbyStrikeChain
    {
        std::vector<std::int32_t> TargetIds;
        std::vector<Engine::Vector2> TargetPositions;
        std::size_t Index = 0;
        Engine::Vector2 HeadPosition;
        DamagePayload Payload;
        std::optional<ElementType> Element;
        std::optional<Engine::Color> TextColor;
        std::shared_ptr<Contracts::IAttachedEffect> Vfx;
        float LingerRemaining = 0;
    };
    using Enemy = Engine::Handle<EnemyFacade>;

    void UpdateProjectile(std::size_t index, float deltaTime, std::optional<Engine::Rect>& viewport);
    void UpdateHoming(ProjectileFacade& projectile, float deltaTime);
    // Whether the arc has landed.
    bool UpdateArc(ProjectileFacade& projectile, float deltaTime);
    void ApplyBoundaryBounce(ProjectileFacade& projectile, const std::optional<Engine::Rect>& viewport);
    void CheckCollisions(const Engine::Handle<ProjectileFacade>& projectile);
    void RetireAt(std::size_t index);
    void RemoveAt(std::size_t index);
    void ApplyDebuffIfNeeded(const ProjectileSpawnData& data, EnemyModel& model, Engine::Vector2 position);
    void ShowDamage(const ProjectileSpawnData& data, std::int32_t dealt, Engine::Vector2 position, bool emphasised);

    void ApplyAreaDamage(const ProjectileSpawnData& data, std::int32_t hitId, Engine::Vector2 hitPosition);
    void SpawnChainProjectiles(const ProjectileFacade& projectile, Engine::Vector2 hitPosition);
    void SpawnOnHitSplitProjectiles(const ProjectileFacade& projectile, Engine::Vector2 hitPosition);
    // Fill the shard and strike target buffers.
    void SelectSplitTargets(const ProjectileFacade& projectile, Engine::Vector2 hitPosition);
    void SelectNearbyStrikeTargets(const ProjectileSpawnData& data, std::int32_t hitId, Engine::Vector2 hitPosition);
    void ApplyRearConeDamage(const ProjectileSpawnData& data, std::int32_t hitId, Engine::Vector2 hitPosition);
    void ApplyNearbyStrikes(const ProjectileSpawnData& data, std::int32_t hitId, Engine::Vector2 hitPosition);
    // Landing effects, splash and smaller arcs.
    // Whether the landing laid a ground zone.
    bool OnArcLanded(const ProjectileFacade& projectile);
    bool LayZone(const ProjectileSpawnData& data, Engine::Vector2 position);
    void UpdateNearbyChains(float deltaTime);
    void UpdateFading(float deltaTime);
    void UpdateFadingTrails(float deltaTime);
    // Lets the projectile's trail go: it fades where it is and returns to its pool afterwards.
    void DetachTrail(const Engine::Handle<ProjectileFacade>& projectile);
    Enemy FindNearest(Engine::Vector2 from, float range, const ProjectileSpawnData& data,
                      const std::unordered_set<std::int32_t>& excluded, std::int32_t excludedId) const;
    bool IsEligible(const Enemy& enemy, const ProjectileSpawnData& data) const;

    IPrefabPool<ProjectileFacade>& _projectilePool;
    ICombatService& _combatService;
    Contracts::IVfxService* _vfxService;
    Contracts::IDamageTextService* _damageTextService;
    Contracts::IDebuffService* _debuffService;
    IEnemySpawnerService& _enemySpawnerService;
    float _despawnDistance;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const BoardBounds* _boardBounds;
    const CameraController* _cameraController;

    std::vector<Engine::Handle<ProjectileFacade>> _activeProjectiles;
    std::vector<Engine::Handle<ProjectileFacade>> _fadingProjectiles;
    IPrefabPool<TrailEffectFacade>* _trailPool = nullptr;
    // The trail that each flying projectile carries, in spawn order.
    std::vector<std::pair<Engine::Handle<ProjectileFacade>, Engine::Handle<TrailEffectFacade>>> _projectileTrails;
    std::vector<Engine::Handle<TrailEffectFacade>> _fadingTrails;
    std::vector<Enemy> _splitTargetBuffer;
    std::vector<Enemy> _nearbyTargetBuffer;
    std::vector<std::unique_ptr<NearbyStrikeChain>> _activeNearbyChains;
    std::vector<std::unique_ptr<NearbyStrikeChain>> _nearbyChainPool;
    std::mt19937 _rng;
    IGroundZoneService* _groundZoneService = nullptr;
    // Set by the latest landing.
    bool _landingLaidZone = false;
};

} // namespace Quellmark
