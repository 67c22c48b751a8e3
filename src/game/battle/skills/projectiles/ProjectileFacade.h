#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Engine {
class CloneMap;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
} // namespace Engine

namespace Quellmark {

// The hit circle of a projectile, around its position.
struct ProjectileHitGeometry
{
    float Radius = 0.5f;
};

// The pooled view of one skill projectile: it keeps its own copy of the spawn record, where it has
// flown, whom it has hit, and how it fades. The projectile service decides; other skill objects drive
// views of this kind themselves.
class ProjectileFacade final : public Engine::Component,
                               public Tavrik::Services::Pooling::IPoolEntitySpawn<ProjectileSpawnData>,
                               public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    static constexpr float FadeSafetyMargin = 0.05f;

    void SetSpriteRenderer(Engine::Handle<Engine::SpriteRenderer> renderer) { _spriteRenderer = std::move(renderer); }
    void SetHitGeometry(ProjectileHitGeometry geometry) { _hitGeometry = geometry; }

    ProjectileSpawnData& Data() { return _data; }
    const ProjectileSpawnData& Data() const { return _data; }
    Engine::Vector2 Position() const;
    float TraveledDistance() const { return _traveledDistance; }
    std::unordered_set<std::int32_t>& HitEnemyIds() { return _hitEnemyIds; }
    const std::unordered_set<std::int32_t>& HitEnemyIds() const { return _hitEnemyIds; }
    const ProjectileHitGeometry& HitGeometry() const { return _hitGeometry; }
    bool IsFadeComplete() const { return _isFadingOut && _fadeTimer <= 0; }
    bool IsHomingLaunching() const { return _homingLaunchTimer > 0; }
    bool HasRemainingBounce() const { return _remainingBounces > 0; }

    void OnSpawn(const ProjectileSpawnData& data) override;
    void OnDespawn() override;

    // A fade of 0 or less lasts as long as the longest particle lives.
    void StartFadeOut(float fadeDuration);
    void StartLingerThenFade(float lingerDuration, float fadeDuration);
    void UpdateFade(float deltaTime);

    void UpdateMovement(float deltaTime);
    // The launch seconds left.
    float TickHomingLaunch(float deltaTime);
    void UpdatePosition(Engine::Vector2 position, Engine::Vector2 direction, float distanceDelta);
    // Restarts the range and uses up one bounce.
    void ConsumeBounce(Engine::Vector2 position, Engine::Vector2 direction);

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;
    void LateUpdate() override;

private:
    void CollectEffects();
    void FaceDirection(Engine::Vector2 direction);
    void SetTrailsEmitting(bool emitting);

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    ProjectileHitGeometry _hitGeometry;
    ProjectileSpawnData _data;
    float _traveledDistance = 0;
    std::unordered_set<std::int32_t> _hitEnemyIds;
    std::vector<Engine::Handle<Engine::TrailRenderer>> _trailRenderers;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _particleSystems;
    bool _collected = false;
    float _maxParticleLifetime = FadeSafetyMargin;
    bool _isFadingOut = false;
    float _fadeTimer = 0;
    bool _isLingering = false;
    float _lingerTimer = 0;
    float _pendingFadeDuration = 0;
    float _homingLaunchTimer = 0;
    bool _trailStartPending = false;
    std::uint64_t _trailStartFrame = 0;
    std::int32_t _remainingBounces = 0;
};

} // namespace Quellmark
