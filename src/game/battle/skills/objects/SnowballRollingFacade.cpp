/*
 * Moves and scales one snowball view for the service that owns it. OnSpawn resets the whole state
 * for a reused view, AdvanceMovement then adds distance and derives the scale from it, and the
 * collision centre and radius follow from that scale. Contacts and bursts are decided by the
 * caller.
 */
#include "game/battle/skills/objects/SnowballRollingFacade.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Quellmark {

void SnowballRollingFacade::Awake()
{
    // The flag is set on the first call, so the search runs once even if it finds no renderer.
    if (!std::exchange(_found, true))
        _spriteRenderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void SnowballRollingFacade::RemapReferences(const Engine::CloneMap& map)
{
    _spriteRenderer = map.Remap(_spriteRenderer);
}

void SnowballRollingFacade::OnSpawn(const SnowballSpawnData& data)
{
    // Makes sure the renderer has been looked up before it is used below; a repeated call does
    // nothing.
    Awake();
    _data = data;
    _traveledDistance = 0;
    Owner().Transform().SetPosition({data.SpawnPosition.X, data.SpawnPosition.Y, 0});
    _currentScale = SnowballSpawnData::CalculateScale(data.InitialScale, data.MaxScale, 0, data.MaxDistance,
                                                      data.DistanceBonusMultiplier);
    ApplyScaleWithFacing();
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
}

void SnowballRollingFacade::OnDespawn()
{
    _traveledDistance = 0;
    _currentScale = 0;
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
}

Engine::Vector2 SnowballRollingFacade::Position() const
{
    const auto position = Owner().Transform().Position();
    return {position.X, position.Y};
}

Engine::Vector2 SnowballRollingFacade::CollisionCenter() const
{
    // The offset grows with the ball: an offset of 0.5 at scale 2 puts the centre 1 above the
    // foot.
    return Position() + Engine::Vector2{0, _collisionVerticalOffset * _currentScale};
}

void SnowballRollingFacade::AdvanceMovement(float deltaTime)
{
    const auto step = _data.Speed * deltaTime;
    const auto next = Position() + _data.Direction * step;
    Owner().Transform().SetPosition({next.X, next.Y, 0});
    // Adds speed times time, not the measured move, so the two agree only while Direction has
    // length 1.
    _traveledDistance += step;
    const auto scale = SnowballSpawnData::CalculateScale(_data.InitialScale, _data.MaxScale, _traveledDistance,
                                                         _data.MaxDistance, _data.DistanceBonusMultiplier);
    // The transform is written only when the scale changed.
    if (scale != _currentScale)
    {
        _currentScale = scale;
        ApplyScaleWithFacing();
    }
}

void SnowballRollingFacade::ApplyScaleWithFacing()
{
    // A negative X scale mirrors the sprite: at scale 1.5 a ball rolling left gets (-1.5, 1.5).
    // Straight up or down counts as facing right.
    const auto facing = _data.Direction.X < 0 ? -_currentScale : _currentScale;
    Owner().Transform().SetLocalScale({facing, _currentScale});
}

} // namespace Quellmark
