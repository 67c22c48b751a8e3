/*
 * Keeps one icicle's flight state while it is out of the pool. OnSpawn sets its place, size and
 * life, AdvanceMovement then moves and ages it, and the owner reads the life and the set of hit
 * enemies to decide on hits and removal.
 */
#include "game/battle/skills/objects/IcicleFacade.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"

#include <utility>

namespace Quellmark {

void IcicleFacade::Awake()
{
    if (!std::exchange(_found, true))
        _spriteRenderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void IcicleFacade::RemapReferences(const Engine::CloneMap& map)
{
    _spriteRenderer = map.Remap(_spriteRenderer);
}

void IcicleFacade::OnSpawn(const IcicleSpawnData& data)
{
    Awake();
    _data = data;
    _remainingLife = data.Lifetime;
    _hitEnemyIds.clear();
    auto& transform = Owner().Transform();
    transform.SetPosition({data.SpawnPosition.X, data.SpawnPosition.Y, 0});
    transform.SetRotation(VectorMathUtil::FacingRotation(data.Direction));
    const auto scale = data.Scale > 0 ? data.Scale : 1.0f;
    transform.SetLocalScale({scale, scale});
    // The hit circle follows the drawn size: scale 0.6 gives radius 0.3, and a scale of zero or
    // less falls back to 1 and gives 0.5.
    _currentRadius = scale * 0.5f;
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
}

void IcicleFacade::OnDespawn()
{
    _hitEnemyIds.clear();
    _remainingLife = 0;
    _currentRadius = 0;
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
}

Engine::Vector2 IcicleFacade::Position() const
{
    const auto position = Owner().Transform().Position();
    return {position.X, position.Y};
}

void IcicleFacade::AdvanceMovement(float deltaTime)
{
    // Life may drop below zero, so readers must test for zero or less.
    const auto next = Position() + _data.Direction * (_data.Speed * deltaTime);
    Owner().Transform().SetPosition({next.X, next.Y, 0});
    _remainingLife -= deltaTime;
}

} // namespace Quellmark
