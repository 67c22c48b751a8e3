/*
 * Carries one enemy projectile through its pooled life. A spawn stores the record, zeroes the age,
 * places and turns the object and restarts its effects; each step then moves it and adds to its
 * age, and a despawn hides the sprite and stops the effects. The effect lists are gathered once
 * and reused by later spawns. Whoever steps the projectile reads its position, age and data from
 * here and decides when it ends.
 */
#include "game/battle/enemies/EnemyProjectileFacade.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Quellmark {

void EnemyProjectileFacade::Awake()
{
    CollectEffects();
}

void EnemyProjectileFacade::CollectEffects()
{
    // The flag lets the search run once per object, whichever of Awake and OnSpawn comes first.
    if (std::exchange(_collected, true))
        return;
    _spriteRenderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
    _trailRenderers = Owner().GetComponentsInChildren<Engine::TrailRenderer>(true);
    _particleSystems = Owner().GetComponentsInChildren<Engine::ParticleSystem>(true);
}

Engine::Vector2 EnemyProjectileFacade::Position() const
{
    const auto position = Owner().Transform().Position();
    return {position.X, position.Y};
}

void EnemyProjectileFacade::OnSpawn(const EnemyProjectileSpawnData& data)
{
    CollectEffects();
    _data = data;
    _elapsed = 0;
    auto& transform = Owner().Transform();
    transform.SetPosition({data.SpawnPosition.X, data.SpawnPosition.Y, 0});
    // atan2 gives radians and the rotation is set in degrees: a direction of (0, 1) turns the
    // object by 90, (-1, 0) by 180.
    transform.SetLocalRotation(std::atan2(data.Direction.Y, data.Direction.X) * 180.0f / std::numbers::pi_v<float>);
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
    for (const auto& trail : _trailRenderers)
    {
        // Cleared after the move, so that no streak is drawn from the object's last place to the
        // new spawn point.
        trail->Clear();
        trail->SetEmitting(true);
    }
    for (const auto& system : _particleSystems)
    {
        system->StopAndClear(false);
        system->Play(false);
    }
}

void EnemyProjectileFacade::OnDespawn()
{
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
    for (const auto& trail : _trailRenderers)
    {
        trail->Clear();
        trail->SetEmitting(false);
    }
    for (const auto& system : _particleSystems)
        system->StopAndClear(false);
}

void EnemyProjectileFacade::Advance(float deltaTime)
{
    auto& transform = Owner().Transform();
    const auto position = transform.Position();
    // Direction times speed, then times the frame: the order the shot's step is taken in.
    const auto step = _data.Direction * _data.Speed * deltaTime;
    transform.SetPosition({position.X + step.X, position.Y + step.Y, position.Z});
    _elapsed += deltaTime;
}

} // namespace Quellmark
