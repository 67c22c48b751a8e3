#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/EffectSpawnRecords.h"

namespace Engine {
class CloneMap;
class LineRenderer;
} // namespace Engine

namespace Quellmark {

// A pooled straight line between two world points, drawn by the line renderer of its template for as
// long as its lifetime lasts. Its width, colours and sprite come with the template.
class LaserLineFacade final : public Engine::Component,
                              public Tavrik::Services::Pooling::IPoolEntitySpawn<LaserLineSpawnData>,
                              public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    void OnSpawn(const LaserLineSpawnData& data) override;
    void OnDespawn() override;

    // Does nothing once the line is back in its pool or has lost its renderer.
    void UpdateLine(Engine::Vector2 start, Engine::Vector2 end);
    void UpdateLifetime(float deltaTime);
    bool IsPlaying() const { return _isSpawned && _remainingLifetime > 0; }

    Engine::Vector2 StartPosition() const;
    Engine::Vector2 EndPosition() const;

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void FindRenderer();

    Engine::Handle<Engine::LineRenderer> _lineRenderer;
    bool _isSpawned = false;
    float _remainingLifetime = 0;
};

} // namespace Quellmark
