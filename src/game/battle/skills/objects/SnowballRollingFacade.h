#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/SkillSpawnRecords.h"

namespace Engine {
class CloneMap;
class SpriteRenderer;
} // namespace Engine

namespace Quellmark {

// The pooled view of one rolling snowball: how far it has rolled and how big it has grown. It faces the
// way it rolls; its collision centre sits above its foot by a height of its template.
class SnowballRollingFacade final : public Engine::Component,
                                    public Tavrik::Services::Pooling::IPoolEntitySpawn<SnowballSpawnData>,
                                    public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    void SetCollisionVerticalOffset(float offset) { _collisionVerticalOffset = offset; }

    void OnSpawn(const SnowballSpawnData& data) override;
    void OnDespawn() override;

    const SnowballSpawnData& Data() const { return _data; }
    Engine::Vector2 Position() const;
    Engine::Vector2 CollisionCenter() const;
    float TraveledDistance() const { return _traveledDistance; }
    float CurrentScale() const { return _currentScale; }
    float CurrentRadius() const { return _currentScale * 0.5f; }
    void AdvanceMovement(float deltaTime);
    void ApplyScaleWithFacing();

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    bool _found = false;
    float _collisionVerticalOffset = 0;
    SnowballSpawnData _data;
    float _traveledDistance = 0;
    float _currentScale = 0;
};

} // namespace Quellmark
