#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/EffectSpawnRecords.h"

#include <optional>
#include <vector>

namespace Engine {
class CloneMap;
class ParticleSystem;
class TrailRenderer;
struct FloatRange;
} // namespace Engine

namespace Quellmark {

// Upper bounds of the values a particle system draws, for timing an effect from its settings.
class ParticleLifetimeUtil final
{
public:
    ParticleLifetimeUtil() = delete;

    // The largest value the range can give; a constant is its own bound.
    static float GetMinMaxCurveMax(const Engine::FloatRange& range);
};

// A pooled effect object: plays the tree of particle systems under its root, works out how long they
// run from their settings, counts that time down, and carries per-renderer material values until it
// goes back to its pool.
class ParticleEffectFacade final : public Engine::Component,
                                   public Tavrik::Services::Pooling::IPoolEntitySpawn<VfxSpawnData>,
                                   public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    static constexpr float SafetyMargin = 0.05f;

    // The root system; without one, the first system on the object or under it.
    void SetRoot(Engine::Handle<Engine::ParticleSystem> root) { _particleSystem = std::move(root); }

    bool IsPlaying() const { return _isSpawned && _remainingLifetime > 0; }
    float RemainingLifetime() const { return _remainingLifetime; }

    void OnSpawn(const VfxSpawnData& data) override;
    void OnDespawn() override;
    // Counts a finite, positive lifetime down; zero, negative and endless lifetimes stay.
    void UpdateLifetime(float deltaTime);
    void OverrideRemainingLifetime(float seconds);
    // Restarts the particles while spawned; the remaining lifetime stays.
    void Replay();
    // Sets a material value on every particle renderer whose material has it.
    void SetMaterialFloat(int propertyId, float value);

    // How long the template's systems run, with the safety margin; 0 for a looping root or no systems.
    static float ComputeTotalLifetime(const Engine::SceneObject* effectTemplate);

    // Property ids of the material values the particle renderers know.
    static int FlashAmountPropertyId();
    static int DissolveAmountPropertyId();

protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Gather();
    void Restart();
    void ClearMaterialOverride();
    static float LifetimeOf(const Engine::ParticleSystem* root,
                            const std::vector<Engine::Handle<Engine::ParticleSystem>>& systems);

    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    bool _isSpawned = false;
    float _remainingLifetime = 0;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _allSystems;
    // The particle systems are their own renderers.
    std::vector<Engine::Handle<Engine::ParticleSystem>> _allRenderers;
    std::vector<Engine::Handle<Engine::TrailRenderer>> _allTrails;
    std::optional<Engine::MaterialValues> _propertyBlock;
    bool _hasMaterialOverride = false;
    bool _gathered = false;
};

// The capsule of world that an area effect's picture covers, for sizing its damage: centred on the
// effect, its axis along the effect's local up direction.
class ParticleEffectAreaCapsule final : public Engine::Component
{
public:
    float CapsuleLength() const { return _capsuleLength; }
    float CapsuleRadius() const { return _capsuleRadius; }
    void SetCapsule(float length, float radius)
    {
        _capsuleLength = length;
        _capsuleRadius = radius;
    }

private:
    float _capsuleLength = 4;
    float _capsuleRadius = 1;
};

} // namespace Quellmark
