#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <vector>

namespace Engine {
class CloneMap;
class ParticleSystem;
class SpriteRenderer;
} // namespace Engine

namespace Quellmark {

// The pooled view of one ground zone and its timers. It is scaled by the zone's radius, unless its
// template fixes the radius itself.
class GroundZoneFacade final : public Engine::Component,
                               public Tavrik::Services::Pooling::IPoolEntitySpawn<GroundZoneSpawnData>,
                               public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    static constexpr float DefaultZoneScaleFactor = 2.0f;
    static constexpr float DefaultFixedRadius = 4.5f;

    // View scale per unit of radius (the template draws radius 0.5 at scale 1).
    void SetZoneScaleFactor(float factor) { _zoneScaleFactor = factor; }
    // A zone whose picture has one size: it then reaches exactly `radius`, whatever its caller asks.
    void SetFixedScale(bool fixed, float radius);

    void OnSpawn(const GroundZoneSpawnData& data) override;
    void OnDespawn() override;

    const GroundZoneSpawnData& Data() const { return _data; }
    Engine::Vector2 Position() const;
    void SetPosition(Engine::Vector2 position);
    float RemainingDuration() const { return _remainingDuration; }
    void SetRemainingDuration(float value) { _remainingDuration = value; }
    float TickTimer() const { return _tickTimer; }
    void SetTickTimer(float value) { _tickTimer = value; }
    float PullTimer() const { return _pullTimer; }
    void SetPullTimer(float value) { _pullTimer = value; }

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void FindParts();

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    float _zoneScaleFactor = DefaultZoneScaleFactor;
    bool _useFixedScale = false;
    float _gizmoPreviewRadius = DefaultFixedRadius;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _particleSystems;
    bool _found = false;
    GroundZoneSpawnData _data;
    float _remainingDuration = 0;
    float _tickTimer = 0;
    float _pullTimer = 0;
};

} // namespace Quellmark
