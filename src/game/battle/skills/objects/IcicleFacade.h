#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <cstdint>
#include <unordered_set>

namespace Engine {
class CloneMap;
class SpriteRenderer;
} // namespace Engine

namespace Quellmark {

// The pooled view of one icicle: its flight, its remaining life, its hit circle and the enemies it has
// already hit.
class IcicleFacade final : public Engine::Component,
                           public Tavrik::Services::Pooling::IPoolEntitySpawn<IcicleSpawnData>,
                           public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    void OnSpawn(const IcicleSpawnData& data) override;
    void OnDespawn() override;

    const IcicleSpawnData& Data() const { return _data; }
    Engine::Vector2 Position() const;
    float RemainingLife() const { return _remainingLife; }
    std::unordered_set<std::int32_t>& HitEnemyIds() { return _hitEnemyIds; }
    float CurrentRadius() const { return _currentRadius; }
    void MarkExpired() { _remainingLife = 0; }
    void AdvanceMovement(float deltaTime);

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    bool _found = false;
    IcicleSpawnData _data;
    float _remainingLife = 0;
    float _currentRadius = 0;
    std::unordered_set<std::int32_t> _hitEnemyIds;
};

} // namespace Quellmark
