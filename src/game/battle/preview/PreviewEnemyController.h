#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/contracts/GameForward.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {

class EnemyFacade;
class IDebuffVfxService;

enum class PreviewEnemyMotion : std::int32_t
{
    // Walks towards its target point until within its stop distance.
    Approach = 0,
    // Never walks; a knockback still pushes it.
    Hold = 1,
};

// One scripted enemy of the preview; its scenario may change every field but the view at any time.
struct PreviewEnemyHandle
{
    Engine::Handle<EnemyFacade> Facade;
    PreviewEnemyMotion Motion = PreviewEnemyMotion::Approach;
    Engine::Vector2 TargetPoint;
    float StopDistance = 2.8f;
    float SpeedMultiplier = 1.0f;
    // Keeps the hit points at or above the floor, once a frame: one hit to zero still kills.
    bool Immortal = false;
    float HpFloorRatio = 0.3f;
    bool StopWhenElectrocuted = false;
    // The scenario's own group or slot.
    std::int32_t Tag = 0;
};

using PreviewEnemy = std::shared_ptr<PreviewEnemyHandle>;

// The preview's enemies as the battle's services see them, in place of the spawner: only the
// controller spawns, so this list only follows it.
class PreviewEnemyRoster final : public IEnemySpawnerService
{
public:
    Engine::Handle<EnemyFacade> SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2 position,
                                           bool playSpawnVfx) override;
    void DespawnEnemy(const Engine::Handle<EnemyFacade>& enemy) override;
    void DespawnAll() override { _enemies.clear(); }
    const std::vector<Engine::Handle<EnemyFacade>>& ActiveEnemies() const override { return _enemies; }
    // Dead or alive, as long as its view stands.
    Engine::Handle<EnemyFacade> TryGetEnemy(std::int32_t instanceId) const override;
    void Update(float) override {}
    Engine::Vector2 GetRandomSpawnPosition() override { return {}; }

    void Add(const Engine::Handle<EnemyFacade>& enemy) { _enemies.push_back(enemy); }

private:
    std::vector<Engine::Handle<EnemyFacade>> _enemies;
};

// The puppets of the preview: each spawns where its scenario says, with the hit points and speed it
// says, walks to a point or stands, and may be held above a floor. Every frame it moves them with the
// slows, hastes, stuns and knockbacks of the preview's own debuffs, plays the deaths, tells the scenario
// and gives the views back to the shared pool.
class PreviewEnemyController final
{
public:
    static constexpr std::int32_t InstanceIdBase = 1000000;
    static constexpr std::int32_t FallbackDeathVfxEnemyConfigId = 24;

    PreviewEnemyController(const Tavrik::DataExtensions::IConfigsProvider& configs, IPrefabPool<EnemyFacade>& enemyPool,
                           Contracts::IVfxService* vfx, Contracts::IDebuffService* debuffs,
                           IDebuffVfxService* debuffVfx, Engine::Rect walls, Engine::Vector2 defaultTarget);

    // The row's data with no mineral reward; none for a missing row or one without a view.
    std::optional<ScaledEnemyData> TryCreateData(std::int32_t enemyConfigId) const;
    // The bounty's enemy with its bar shown at the bounty's height; none when either row is missing.
    std::optional<ScaledEnemyData> TryCreateBountyData(std::int32_t bountyId) const;

    // Hit points and speed above 0 replace the row's.
    PreviewEnemy Spawn(std::int32_t enemyConfigId, Engine::Vector2 position, std::int64_t hp, float moveSpeed,
                       bool showHpBar);
    PreviewEnemy SpawnBounty(std::int32_t bountyId, Engine::Vector2 position, std::int64_t hp, float moveSpeed);
    PreviewEnemy Spawn(const ScaledEnemyData& data, Engine::Vector2 position);

    std::int32_t CountByTag(std::int32_t tag) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(_handles.size()); }
    // Oldest first.
    const std::vector<PreviewEnemy>& Handles() const { return _handles; }
    PreviewEnemyRoster& Roster() { return _roster; }
    Engine::CallbackList<void(const PreviewEnemy&)>& Died() { return _died; }

    void Despawn(const PreviewEnemy& handle);
    // The newest first.
    void DespawnAll();
    void Tick(float deltaTime);

private:
    // Hit points and speed above 0 replace the data's.
    PreviewEnemy SpawnWith(ScaledEnemyData data, Engine::Vector2 position, std::int64_t hp, float moveSpeed);
    void Release(std::size_t index);
    void Die(std::size_t index);
    void HoldFloor(PreviewEnemyHandle& handle) const;
    void Move(PreviewEnemyHandle& handle, float deltaTime) const;

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    IPrefabPool<EnemyFacade>& _enemyPool;
    Contracts::IVfxService* _vfx;
    Contracts::IDebuffService* _debuffs;
    IDebuffVfxService* _debuffVfx;
    Engine::Rect _walls;
    Engine::Vector2 _defaultTarget;
    std::string _fallbackDeathVfx;
    std::int32_t _nextInstanceId = InstanceIdBase;
    std::vector<PreviewEnemy> _handles;
    PreviewEnemyRoster _roster;
    Engine::CallbackList<void(const PreviewEnemy&)> _died;
};

} // namespace Quellmark
