#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/EffectSpawnRecords.h"

#include <vector>

namespace Engine {
class CloneMap;
class ParticleSystem;
} // namespace Engine

namespace Quellmark {

// A pooled particle effect scaled so that its visible circle matches a radius in world units, placed
// at a point with an optional offset.
class CircleAreaVfxFacade final : public Engine::Component,
                                  public Tavrik::Services::Pooling::IPoolEntitySpawn<CircleAreaVfxSpawnData>,
                                  public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    static constexpr float DefaultVisualRadius = 2.5f;

    // The radius the effect shows at scale 1, from its template.
    void SetVisualRadiusAtUnitScale(float radius) { _visualRadiusAtUnitScale = radius; }
    float VisualRadiusAtUnitScale() const { return _visualRadiusAtUnitScale; }

    void OnSpawn(const CircleAreaVfxSpawnData& data) override;
    void OnDespawn() override;
    void SyncPosition(Engine::Vector2 center);
    float GetVisualScale(float targetRadius) const;

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void CollectParticleSystems();

    float _visualRadiusAtUnitScale = DefaultVisualRadius;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _particleSystems;
    bool _collected = false;
    Engine::Vector2 _visualOffset;
};

// A pooled particle effect riding on another object at a local offset and scale.
class AttachedSkillVfxFacade final : public Engine::Component,
                                     public Tavrik::Services::Pooling::IPoolEntitySpawn<AttachedSkillVfxSpawnData>,
                                     public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    void OnSpawn(const AttachedSkillVfxSpawnData& data) override;
    void OnDespawn() override;
    // Restarts the particles from the beginning.
    void Replay();

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void CollectParticleSystems();

    std::vector<Engine::Handle<Engine::ParticleSystem>> _particleSystems;
    bool _collected = false;
};

} // namespace Quellmark
