#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <cstdint>

namespace Engine {
class CloneMap;
class ParticleSystem;
class SpriteRenderer;
} // namespace Engine

namespace Quellmark {

// The pooled view of one mine: where it is, how long it has lain, and the enemy it chases. The sprite
// and the particle system of its template are both optional.
class MineFacade final : public Engine::Component,
                         public Tavrik::Services::Pooling::IPoolEntitySpawn<MineSpawnData>,
                         public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    void OnSpawn(const MineSpawnData& data) override;
    void OnDespawn() override;

    const MineSpawnData& Data() const { return _data; }
    std::int32_t CurrentTargetInstanceId() const { return _currentTargetInstanceId; }
    void SetCurrentTargetInstanceId(std::int32_t id) { _currentTargetInstanceId = id; }
    bool IsAirborne() const { return _isAirborne; }
    void SetIsAirborne(bool airborne) { _isAirborne = airborne; }
    Engine::Vector2 Position() const;
    float RemainingLifetime() const { return _data.Lifetime - _elapsedTime; }
    float ElapsedTime() const { return _elapsedTime; }
    void AdvanceTime(float deltaTime) { _elapsedTime += deltaTime; }
    void MoveTo(Engine::Vector2 position);

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void FindParts();

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    bool _found = false;
    MineSpawnData _data;
    float _elapsedTime = 0;
    std::int32_t _currentTargetInstanceId = -1;
    bool _isAirborne = false;
};

} // namespace Quellmark
