/*
 * Holds one ground zone's state and picture between being taken from the pool and handed back.
 * OnSpawn copies the spawn data, restarts the timers and shows the parts, and OnDespawn hides them
 * again. The timers are only stored here; whoever drives the zone advances them.
 */
#include "game/battle/skills/objects/GroundZoneFacade.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Quellmark {

void GroundZoneFacade::SetFixedScale(bool fixed, float radius)
{
    _useFixedScale = fixed;
    _gizmoPreviewRadius = radius;
}

void GroundZoneFacade::Awake()
{
    FindParts();
}

void GroundZoneFacade::RemapReferences(const Engine::CloneMap& map)
{
    _spriteRenderer = map.Remap(_spriteRenderer);
    for (auto& system : _particleSystems)
        system = map.Remap(system);
}

void GroundZoneFacade::FindParts()
{
    // Searches once per object; Awake and OnSpawn both call this, so either may come first.
    if (std::exchange(_found, true))
        return;
    _spriteRenderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
    _particleSystems = Owner().GetComponentsInChildren<Engine::ParticleSystem>(true);
}

void GroundZoneFacade::OnSpawn(const GroundZoneSpawnData& data)
{
    FindParts();
    _data = data;
    _tickTimer = 0;
    _pullTimer = 0;
    _remainingDuration = data.Duration;
    SetPosition(data.Position);
    // The stored radius is overwritten so that readers of Data() get the fixed reach, and the
    // object's scale is left alone. Otherwise factor 2 and radius 3 give scale 6.
    if (_useFixedScale)
        _data.AreaRadius = _gizmoPreviewRadius;
    else
    {
        const auto scale = _zoneScaleFactor * data.AreaRadius;
        Owner().Transform().SetLocalScale({scale, scale});
    }
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
    for (const auto& system : _particleSystems)
        if (system)
        {
            // Clears particles left from the previous use before restarting.
            system->StopAndClear(false);
            system->Play(false);
        }
}

void GroundZoneFacade::OnDespawn()
{
    _remainingDuration = 0;
    _tickTimer = 0;
    _pullTimer = 0;
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
    for (const auto& system : _particleSystems)
        if (system)
            system->StopAndClear(false);
}

Engine::Vector2 GroundZoneFacade::Position() const
{
    const auto position = Owner().Transform().Position();
    return {position.X, position.Y};
}

void GroundZoneFacade::SetPosition(Engine::Vector2 position)
{
    Owner().Transform().SetPosition({position.X, position.Y, 0});
}

} // namespace Quellmark
