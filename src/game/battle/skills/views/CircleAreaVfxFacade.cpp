/*
 * Drives two kinds of pooled particle effect: one placed in the world and sized to a radius, and
 * one attached to a parent object. Both gather their particle systems once, set their transform on
 * spawn and then restart the particles, and both stop and clear them on despawn so that nothing
 * old shows on reuse.
 */
#include "game/battle/skills/views/CircleAreaVfxFacade.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace Quellmark {

namespace {

void Restart(const std::vector<Engine::Handle<Engine::ParticleSystem>>& systems)
{
    for (const auto& system : systems)
        if (system)
        {
            // Clearing first makes a system that is still playing start again from nothing.
            system->StopAndClear(false);
            system->Play(false);
        }
}

void StopAll(const std::vector<Engine::Handle<Engine::ParticleSystem>>& systems)
{
    for (const auto& system : systems)
        if (system)
            system->StopAndClear(false);
}

} // namespace

void CircleAreaVfxFacade::Awake()
{
    CollectParticleSystems();
}

void CircleAreaVfxFacade::RemapReferences(const Engine::CloneMap& map)
{
    for (auto& system : _particleSystems)
        system = map.Remap(system);
}

void CircleAreaVfxFacade::CollectParticleSystems()
{
    // Awake and OnSpawn both call this; whichever comes first does the search.
    if (std::exchange(_collected, true))
        return;
    _particleSystems = Owner().GetComponentsInChildren<Engine::ParticleSystem>(true);
}

void CircleAreaVfxFacade::OnSpawn(const CircleAreaVfxSpawnData& data)
{
    CollectParticleSystems();
    // Must be set before SyncPosition, which adds it to the centre on this and every later call.
    _visualOffset = data.VisualOffset;
    SyncPosition(data.Position);
    // With the default unit radius of 2.5, a target radius of 5 gives 2, and a VisualScale of 1.5
    // makes it 3.
    const auto scale = GetVisualScale(data.TargetRadius) * (data.VisualScale > 0 ? data.VisualScale : 1.0f);
    Owner().Transform().SetLocalScale({scale, scale});
    Restart(_particleSystems);
}

void CircleAreaVfxFacade::OnDespawn()
{
    _visualOffset = Engine::Vector2::Zero();
    StopAll(_particleSystems);
}

void CircleAreaVfxFacade::SyncPosition(Engine::Vector2 center)
{
    Owner().Transform().SetPosition({center.X + _visualOffset.X, center.Y + _visualOffset.Y, 0});
}

float CircleAreaVfxFacade::GetVisualScale(float targetRadius) const
{
    // A unit radius of zero or less cannot be divided by, so the effect keeps its own size.
    return _visualRadiusAtUnitScale > 0 ? targetRadius / _visualRadiusAtUnitScale : 1.0f;
}

void AttachedSkillVfxFacade::Awake()
{
    CollectParticleSystems();
}

void AttachedSkillVfxFacade::RemapReferences(const Engine::CloneMap& map)
{
    for (auto& system : _particleSystems)
        system = map.Remap(system);
}

void AttachedSkillVfxFacade::CollectParticleSystems()
{
    if (std::exchange(_collected, true))
        return;
    _particleSystems = Owner().GetComponentsInChildren<Engine::ParticleSystem>(true);
}

void AttachedSkillVfxFacade::OnSpawn(const AttachedSkillVfxSpawnData& data)
{
    CollectParticleSystems();
    // The parent comes first, because the offset, rotation and scale below are relative to it.
    Owner().SetParent(data.Parent, false);
    auto& transform = Owner().Transform();
    transform.SetLocalPosition({data.LocalOffset.X, data.LocalOffset.Y, 0});
    transform.SetLocalRotation(0);
    const auto scale = data.LocalScale > 0 ? data.LocalScale : 1.0f;
    transform.SetLocalScale({scale, scale});
    Replay();
}

void AttachedSkillVfxFacade::OnDespawn()
{
    StopAll(_particleSystems);
}

void AttachedSkillVfxFacade::Replay()
{
    Restart(_particleSystems);
}

} // namespace Quellmark
