/*
 * Shows one pooled mine and holds its running state for the code that steps it. OnSpawn rewrites
 * the record, clock, target and airborne flag, so nothing of an earlier use remains, and OnDespawn
 * hides what OnSpawn switched on. The sprite and particle system are looked up once and reused on
 * later spawns.
 */
#include "game/battle/skills/objects/MineFacade.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Quellmark {

void MineFacade::Awake()
{
    FindParts();
}

void MineFacade::RemapReferences(const Engine::CloneMap& map)
{
    _spriteRenderer = map.Remap(_spriteRenderer);
    _particleSystem = map.Remap(_particleSystem);
}

void MineFacade::FindParts()
{
    if (std::exchange(_found, true))
        return;
    _spriteRenderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
    _particleSystem = Owner().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void MineFacade::OnSpawn(const MineSpawnData& data)
{
    // Covers a spawn that comes before Awake; once the parts have been looked up, this does
    // nothing.
    FindParts();
    _data = data;
    _elapsedTime = 0;
    _currentTargetInstanceId = data.TargetInstanceId;
    // Without a positive toss duration the mine starts at its final place, ready to crawl or
    // trigger at once.
    _isAirborne = data.TossDuration > 0;
    MoveTo(_isAirborne ? data.TossFromPosition : data.Position);
    const auto scale = data.Scale > 0 ? data.Scale : 1.0f;
    Owner().Transform().SetLocalScale({scale, scale});
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
    if (_particleSystem)
    {
        _particleSystem->StopAndClear(true);
        _particleSystem->Play(true);
    }
}

void MineFacade::OnDespawn()
{
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
    if (_particleSystem)
        _particleSystem->StopAndClear(true);
}

Engine::Vector2 MineFacade::Position() const
{
    const auto position = Owner().Transform().Position();
    return {position.X, position.Y};
}

void MineFacade::MoveTo(Engine::Vector2 position)
{
    Owner().Transform().SetPosition({position.X, position.Y, 0});
}

} // namespace Quellmark
