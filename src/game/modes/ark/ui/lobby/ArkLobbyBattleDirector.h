#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class ParticleSystem;
class SceneObject;
} // namespace Engine

namespace Quellmark::Contracts {
class IDecorativeBattleFigures;
}

namespace Quellmark::Ui {

// The script of the fight that plays behind the Ark lobby for show: enemies walk down towards the
// bunker, which turns its gun to the nearest one in range and shoots it; four hits kill an enemy, which
// soon comes back at a new point above. It touches nothing of the game's state, and everything it moves
// is made once by the stage and only shown and hidden here.
class ArkLobbyBattleDirector final
{
public:
    static constexpr float MoveSpeedMultiplier = 6.0f;
    static constexpr std::int32_t HitsToKill = 4;
    static constexpr float StopRange = 2.2f;
    static constexpr float AttackLoopInterval = 1.6f;
    static constexpr float EngageRangeCap = 4.5f;
    static constexpr float SpawnHalfWidth = 4.0f;
    static constexpr float SpawnMinY = 6.0f;
    static constexpr float SpawnMaxY = 9.0f;
    static constexpr float ProjectileMaxTravel = 22.0f;
    static constexpr float FacingEpsilon = 0.02f;
    static constexpr Engine::Vector2 MuzzleFallbackOffset{0.0f, 0.6f};
    static constexpr std::string_view MoveHash = "Move";
    static constexpr std::string_view AttackHash = "Attack";

    // One effect of a pool: its root, placed where it plays, and every particle system under it.
    struct PooledEffect
    {
        Engine::Handle<Engine::SceneObject> Root;
        std::vector<Engine::Handle<Engine::ParticleSystem>> Systems;
    };
    using EffectPool = std::vector<PooledEffect>;

    struct EnemyKind
    {
        float MoveSpeed = 0.0f;
        bool FacesRightByDefault = false;
        EffectPool DeathVfxPool;
    };

    struct EnemyAgent
    {
        Engine::Handle<Engine::SceneObject> Root;
        Engine::Handle<Engine::Animator> Animator;
        std::int32_t KindIndex = 0;
        bool HasMoveParam = false;
        bool HasAttackParam = false;
        float BaseScale = 1.0f;
    };

    // The bunker is aimed, recoiled and asked for its muzzle through the figures; without them, or without
    // a bunker, the shots leave from above the bunker's centre.
    ArkLobbyBattleDirector(const Contracts::IDecorativeBattleFigures* figures,
                           Engine::Handle<Engine::SceneObject> bunker, Engine::Vector2 bunkerCenter,
                           std::vector<EnemyKind> kinds, std::vector<EnemyAgent> agents,
                           std::vector<Engine::Handle<Engine::SceneObject>> projectiles, EffectPool muzzleVfxPool,
                           EffectPool impactVfxPool, float attackInterval, float projectileSpeed, float fireRange,
                           float spawnInterval);

    void Tick(float deltaTime);

    float SpawnInterval() const { return _spawnInterval; }
    float FireRangeSqr() const { return _fireRangeSqr; }
    float AttackInterval() const { return _attackInterval; }
    bool IsAgentAlive(std::size_t index) const { return index < _agentAlive.size() && _agentAlive[index]; }
    std::int32_t AgentHp(std::size_t index) const { return index < _agentHp.size() ? _agentHp[index] : 0; }
    std::int32_t ProjectilesInFlight() const;

private:
    void TickSpawn(float deltaTime);
    void TickEnemies(float deltaTime);
    void TickBunker(float deltaTime);
    void TickProjectiles(float deltaTime);
    void ActivateAgent(std::size_t index);
    void ApplyFacing(const EnemyAgent& agent, float directionX) const;
    std::int32_t FindNearestAgent() const;
    void FireProjectile(std::size_t target, Engine::Vector2 targetPosition);
    void ImpactProjectile(std::size_t index);
    void KillAgent(std::size_t index);
    static void PlayPooledVfx(const EffectPool& pool, std::int32_t& cursor, Engine::Vector2 position, float rotation);

    const Contracts::IDecorativeBattleFigures* _figures;
    Engine::Handle<Engine::SceneObject> _bunker;
    Engine::Vector2 _bunkerCenter;
    std::vector<EnemyKind> _kinds;
    std::vector<EnemyAgent> _agents;
    std::vector<Engine::Handle<Engine::SceneObject>> _projectiles;
    EffectPool _muzzleVfxPool;
    EffectPool _impactVfxPool;
    float _attackInterval;
    float _projectileSpeed;
    float _fireRangeSqr;
    float _spawnInterval;
    std::vector<bool> _agentAlive;
    std::vector<std::int32_t> _agentHp;
    std::vector<std::int32_t> _agentVersion;
    std::vector<float> _agentAttackTimer;
    std::vector<bool> _projectileAlive;
    std::vector<Engine::Vector2> _projectileVelocity;
    std::vector<float> _projectileTravelBudget;
    std::vector<float> _projectileTraveled;
    std::vector<std::int32_t> _projectileTargetAgent;
    std::vector<std::int32_t> _projectileTargetVersion;
    float _spawnTimer = 0.0f;
    float _fireTimer = 0.0f;
    std::int32_t _muzzleVfxCursor = 0;
    std::int32_t _impactVfxCursor = 0;
    std::vector<std::int32_t> _deathVfxCursor;
};

} // namespace Quellmark::Ui
