#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/EffectSpawnRecords.h"

#include <vector>

namespace Engine {
class CloneMap;
class ParticleSystem;
class TrailRenderer;
} // namespace Engine

namespace Quellmark {

// A pooled trail that rides under a flying object. When the object ends, the trail is let go where it
// is: it stops growing and what it has drawn fades by its renderers' own time, so it never vanishes
// with the object.
class TrailEffectFacade final : public Engine::Component,
                                public Tavrik::Services::Pooling::IPoolEntitySpawn<TrailSpawnData>,
                                public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    static constexpr float DefaultFadeDuration = 0.3f;

    void OnSpawn(const TrailSpawnData& data) override;
    void OnDespawn() override;

    // Detaches the trail in place and stops it emitting; a second call changes nothing.
    void StartFadeOut(float duration);
    void UpdateFadeOut(float deltaTime);
    bool IsFadingOut() const { return _isFadingOut; }
    bool IsFadeComplete() const { return _isFadingOut && _fadeTimer <= 0; }

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::ParticleSystem> _rootParticleSystem;
    std::vector<Engine::Handle<Engine::TrailRenderer>> _trailRenderers;
    bool _isFadingOut = false;
    float _fadeTimer = 0;
};

} // namespace Quellmark
