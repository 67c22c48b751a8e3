/*
 * Collects the root particle system and the trail renderers once in Awake, then starts and stops
 * them together as the pool spawns and despawns the object. A fade runs from StartFadeOut through
 * repeated UpdateFadeOut calls until IsFadeComplete answers true; sending the object back to the
 * pool is left to whoever drives those calls.
 */
#include "game/battle/effects/TrailEffectFacade.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace Quellmark {

void TrailEffectFacade::Awake()
{
    _rootParticleSystem = Owner().GetComponent<Engine::ParticleSystem>();
    _trailRenderers = Owner().GetComponentsInChildren<Engine::TrailRenderer>(true);
}

void TrailEffectFacade::RemapReferences(const Engine::CloneMap& map)
{
    _rootParticleSystem = map.Remap(_rootParticleSystem);
    for (auto& renderer : _trailRenderers)
        renderer = map.Remap(renderer);
}

void TrailEffectFacade::OnSpawn(const TrailSpawnData& data)
{
    _isFadingOut = false;
    _fadeTimer = 0;
    if (data.Parent)
    {
        Owner().SetParent(data.Parent, false);
        Owner().Transform().SetLocalPosition({0, 0, 0});
        Owner().Transform().SetLocalRotation(0);
    }
    for (const auto& renderer : _trailRenderers)
    {
        if (!renderer)
            continue;
        // The trail is cleared after the move to the new parent, so no streak is drawn from the
        // place of its last flight to the new one.
        renderer->Clear();
        renderer->SetEmitting(true);
    }
    if (_rootParticleSystem)
    {
        _rootParticleSystem->StopAndClear(true);
        _rootParticleSystem->Play(true);
    }
}

void TrailEffectFacade::StartFadeOut(float duration)
{
    if (_isFadingOut)
        return;
    _isFadingOut = true;
    _fadeTimer = duration;
    Owner().SetParent({}, true);
    for (const auto& renderer : _trailRenderers)
        if (renderer)
            renderer->SetEmitting(false);
    if (_rootParticleSystem)
        _rootParticleSystem->StopEmitting(true);
}

void TrailEffectFacade::UpdateFadeOut(float deltaTime)
{
    // With a duration of 0.25 and steps of 0.125 the timer reaches 0 on the second call and the
    // fade counts as complete; a duration of zero is complete at once.
    if (_isFadingOut && _fadeTimer > 0)
        _fadeTimer -= deltaTime;
}

void TrailEffectFacade::OnDespawn()
{
    _isFadingOut = false;
    for (const auto& renderer : _trailRenderers)
    {
        if (!renderer)
            continue;
        renderer->Clear();
        renderer->SetEmitting(false);
    }
    if (_rootParticleSystem)
        _rootParticleSystem->StopAndClear(true);
    Owner().SetParent({}, false);
}

} // namespace Quellmark
