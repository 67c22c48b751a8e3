#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
} // namespace Engine

namespace Quellmark {

// The hit circle of an enemy projectile; only its radius reaches the hit test.
struct EnemyProjectileHitGeometry
{
    static constexpr float DefaultRadius = 0.3f;

    Engine::Vector2 CenterOffset;
    float Radius = DefaultRadius;
};

// The pooled view of one enemy projectile: a copy of its spawn record, its age, and the sprite, trails
// and particles it shows while it flies. Its template points along +x, the way it flies.
class EnemyProjectileFacade final : public Engine::Component,
                                    public Tavrik::Services::Pooling::IPoolEntitySpawn<EnemyProjectileSpawnData>,
                                    public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    void SetHitGeometry(EnemyProjectileHitGeometry geometry) { _hitGeometry = geometry; }

    const EnemyProjectileSpawnData& Data() const { return _data; }
    const EnemyProjectileHitGeometry& HitGeometry() const { return _hitGeometry; }
    float Elapsed() const { return _elapsed; }
    // Only a positive lifetime runs out.
    bool IsLifetimeExpired() const { return _data.MaxLifetime > 0 && _elapsed >= _data.MaxLifetime; }
    Engine::Vector2 Position() const;

    void OnSpawn(const EnemyProjectileSpawnData& data) override;
    void OnDespawn() override;
    // Flies along the record's direction for one frame.
    void Advance(float deltaTime);

protected:
    void Awake() override;

private:
    void CollectEffects();

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    EnemyProjectileHitGeometry _hitGeometry;
    EnemyProjectileSpawnData _data;
    float _elapsed = 0;
    std::vector<Engine::Handle<Engine::TrailRenderer>> _trailRenderers;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _particleSystems;
    bool _collected = false;
};

} // namespace Quellmark
