/*
 * Resets a reused projectile view on spawn, moves it while it flies and hides it in stages when it
 * ends. Its effect parts are gathered once and then restarted or stopped together. The end runs
 * from an optional linger, with the sprite still shown, into a fade with the sprite hidden, and
 * UpdateFade has to be called for either timer to advance. Trails are switched on by LateUpdate,
 * not by the spawn itself.
 */
#include "game/battle/skills/projectiles/ProjectileFacade.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/async/Loop.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"

#include <algorithm>

namespace Quellmark {

namespace {

std::uint64_t CurrentFrame()
{
    // Without a running loop the result stays 0, so the frame comparison in LateUpdate sees no
    // change.
    const auto* loop = Engine::Loop::TryCurrent();
    return loop ? loop->FrameCount() : 0;
}

} // namespace

void ProjectileFacade::Awake()
{
    CollectEffects();
}

void ProjectileFacade::RemapReferences(const Engine::CloneMap& map)
{
    _spriteRenderer = map.Remap(_spriteRenderer);
    for (auto& trail : _trailRenderers)
        trail = map.Remap(trail);
    for (auto& system : _particleSystems)
        system = map.Remap(system);
}

void ProjectileFacade::CollectEffects()
{
    // exchange sets the flag and returns its old value, so only the first call searches. Awake and
    // OnSpawn both call this, and either may come first.
    if (std::exchange(_collected, true))
        return;
    // A renderer assigned beforehand is kept; the search only fills an empty handle.
    if (!_spriteRenderer)
        _spriteRenderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
    _trailRenderers = Owner().GetComponentsInChildren<Engine::TrailRenderer>(true);
    _particleSystems = Owner().GetComponentsInChildren<Engine::ParticleSystem>(true);
    auto longest = 0.0f;
    for (const auto& system : _particleSystems)
        longest = std::max(longest, system->Settings().StartLifetime.Max);
    // A longest lifetime of 1.2 gives 1.25 seconds, and a view without particle systems gets just
    // the margin.
    _maxParticleLifetime = longest + FadeSafetyMargin;
}

Engine::Vector2 ProjectileFacade::Position() const
{
    const auto position = Owner().Transform().Position();
    return {position.X, position.Y};
}

void ProjectileFacade::OnSpawn(const ProjectileSpawnData& data)
{
    CollectEffects();
    _data = data;
    _traveledDistance = 0;
    _isFadingOut = false;
    _fadeTimer = 0;
    _isLingering = false;
    _lingerTimer = 0;
    _pendingFadeDuration = 0;
    _homingLaunchTimer = data.HomingLaunchDuration;
    _remainingBounces = data.BounceCount;
    // The previous flight's hits must go, or this one would start with enemies already marked as
    // hit.
    _hitEnemyIds.clear();
    auto& transform = Owner().Transform();
    transform.SetPosition({data.SpawnPosition.X, data.SpawnPosition.Y, 0});
    FaceDirection(data.Direction);
    // A scale of 0 or less counts as unset and becomes 1.
    const auto scale = data.Scale > 0 ? data.Scale : 1.0f;
    transform.SetLocalScale({scale, scale});
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
    for (const auto& system : _particleSystems)
    {
        system->StopAndClear(false);
        system->Play(false);
    }
    // A trail starts from the next frame on, so that none is drawn from where the view was before.
    for (const auto& trail : _trailRenderers)
        trail->Clear();
    SetTrailsEmitting(false);
    _trailStartPending = true;
    // The frame is remembered after the move to the spawn position, so LateUpdate can tell when a
    // later frame has begun.
    _trailStartFrame = CurrentFrame();
}

void ProjectileFacade::OnDespawn()
{
    _hitEnemyIds.clear();
    _trailStartPending = false;
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
    for (const auto& system : _particleSystems)
        system->StopAndClear(false);
    for (const auto& trail : _trailRenderers)
        trail->Clear();
    SetTrailsEmitting(false);
}

void ProjectileFacade::LateUpdate()
{
    if (_trailStartPending && CurrentFrame() != _trailStartFrame)
    {
        _trailStartPending = false;
        SetTrailsEmitting(true);
    }
}

void ProjectileFacade::StartFadeOut(float fadeDuration)
{
    _isFadingOut = true;
    // Ending the linger here lets the next UpdateFade reach the fade timer instead of the linger
    // branch.
    _isLingering = false;
    _trailStartPending = false;
    _fadeTimer = fadeDuration > 0 ? fadeDuration : _maxParticleLifetime;
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
    SetTrailsEmitting(false);
    for (const auto& system : _particleSystems)
        system->StopEmitting(false);
}

void ProjectileFacade::StartLingerThenFade(float lingerDuration, float fadeDuration)
{
    if (lingerDuration <= 0)
    {
        StartFadeOut(fadeDuration);
        return;
    }
    _isLingering = true;
    _lingerTimer = lingerDuration;
    _pendingFadeDuration = fadeDuration;
    _trailStartPending = false;
    // Only the emission stops here; the sprite stays enabled until StartFadeOut hides it.
    SetTrailsEmitting(false);
    for (const auto& system : _particleSystems)
        system->StopEmitting(false);
}

void ProjectileFacade::UpdateFade(float deltaTime)
{
    if (_isLingering)
    {
        _lingerTimer -= deltaTime;
        if (_lingerTimer <= 0)
            StartFadeOut(_pendingFadeDuration);
        // The fade starts counting on the next call, and time by which the linger overran is not
        // taken off it.
        return;
    }
    if (_isFadingOut && _fadeTimer > 0)
        _fadeTimer -= deltaTime;
}

void ProjectileFacade::UpdateMovement(float deltaTime)
{
    const auto step = _data.Speed * deltaTime;
    // The distance added below matches the path flown only while Direction has unit length: speed
    // 10 over 0.1 seconds adds 1.
    const auto next = Position() + _data.Direction * step;
    Owner().Transform().SetPosition({next.X, next.Y, 0});
    _traveledDistance += step;
}

float ProjectileFacade::TickHomingLaunch(float deltaTime)
{
    // Stopping at 0 makes IsHomingLaunching false from the moment the launch time is used up.
    _homingLaunchTimer = std::max(0.0f, _homingLaunchTimer - deltaTime);
    return _homingLaunchTimer;
}

void ProjectileFacade::UpdatePosition(Engine::Vector2 position, Engine::Vector2 direction, float distanceDelta)
{
    Owner().Transform().SetPosition({position.X, position.Y, 0});
    _data.Direction = direction;
    _traveledDistance += distanceDelta;
    FaceDirection(direction);
}

void ProjectileFacade::ConsumeBounce(Engine::Vector2 position, Engine::Vector2 direction)
{
    _traveledDistance = 0;
    --_remainingBounces;
    // The distance passed is 0 so that the range reset above stays at exactly 0.
    UpdatePosition(position, direction, 0);
}

void ProjectileFacade::FaceDirection(Engine::Vector2 direction)
{
    Owner().Transform().SetLocalRotation(VectorMathUtil::FacingRotation(direction));
}

void ProjectileFacade::SetTrailsEmitting(bool emitting)
{
    for (const auto& trail : _trailRenderers)
        trail->SetEmitting(emitting);
}

} // namespace Quellmark
