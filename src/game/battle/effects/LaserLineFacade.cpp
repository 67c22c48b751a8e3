/*
 * Shows a pooled laser line by writing two world points into a line renderer and counting down a
 * lifetime. The line does not return itself to the pool: its user calls UpdateLifetime, checks
 * IsPlaying and despawns it.
 */
#include "game/battle/effects/LaserLineFacade.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace Quellmark {

void LaserLineFacade::Awake()
{
    FindRenderer();
}

void LaserLineFacade::RemapReferences(const Engine::CloneMap& map)
{
    _lineRenderer = map.Remap(_lineRenderer);
}

void LaserLineFacade::FindRenderer()
{
    // Searches only while no renderer is held, which makes the call cheap to repeat on every
    // spawn.
    if (!_lineRenderer)
        _lineRenderer = Owner().GetComponentInChildren<Engine::LineRenderer>(true);
}

void LaserLineFacade::OnSpawn(const LaserLineSpawnData& data)
{
    FindRenderer();
    if (_lineRenderer)
    {
        // Both ends are world points, so the placement of the pooled object must not shift them.
        _lineRenderer->SetUseWorldSpace(true);
        // Sets the count before the points, so that indices 0 and 1 exist when they are written.
        _lineRenderer->SetPositionCount(2);
        _lineRenderer->SetPosition(0, data.StartPosition);
        _lineRenderer->SetPosition(1, data.EndPosition);
    }
    // Set even without a renderer, so that such a line still runs out.
    _remainingLifetime = data.Duration;
    _isSpawned = true;
    Owner().SetActive(true);
}

void LaserLineFacade::OnDespawn()
{
    _isSpawned = false;
    _remainingLifetime = 0;
    Owner().SetActive(false);
}

void LaserLineFacade::UpdateLine(Engine::Vector2 start, Engine::Vector2 end)
{
    if (!_isSpawned || !_lineRenderer)
        return;
    _lineRenderer->SetPosition(0, start);
    _lineRenderer->SetPosition(1, end);
}

void LaserLineFacade::UpdateLifetime(float deltaTime)
{
    // The last step may end below zero, for example 0.01 - 0.016; IsPlaying treats that like zero.
    if (_remainingLifetime > 0)
        _remainingLifetime -= deltaTime;
}

Engine::Vector2 LaserLineFacade::StartPosition() const
{
    // Without a renderer or with fewer than two points the answer is the zero vector, which a
    // caller can't tell from a line that starts at the origin.
    return _lineRenderer && _lineRenderer->Positions().size() >= 2 ? _lineRenderer->Positions()[0]
                                                                   : Engine::Vector2::Zero();
}

Engine::Vector2 LaserLineFacade::EndPosition() const
{
    return _lineRenderer && _lineRenderer->Positions().size() >= 2 ? _lineRenderer->Positions()[1]
                                                                   : Engine::Vector2::Zero();
}

} // namespace Quellmark
