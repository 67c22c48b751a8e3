/*
 * Does the arena's circle geometry, with the bunker's position as the centre of both the spawn
 * circle and the keep-out circle. The spawn radius can be changed and put back during play, and
 * later spawn points and clamps follow the current value. Positions are computed on request and
 * none are remembered.
 */
#include "game/battle/board/BoardBounds.h"

#include "framework/services/IRngService.h"
#include "game/data/configs/BattleSettingsConfigs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

// The configured radius is stored twice, so that ResetSpawnRadius can find it after a change. The
// direction is reduced to length 1: (3, 4) becomes (0.6, 0.8).
BoardBounds::BoardBounds(const BoardConfig& config)
    : _playerPosition(config.PlayerPositionX, config.PlayerPositionY)
    , _enemySpawnRadius(config.EnemySpawnRadius)
    , _defaultEnemySpawnRadius(config.EnemySpawnRadius)
    , _projectileDirection(Engine::Vector2(config.ProjectileDirectionX, config.ProjectileDirectionY).Normalized())
    , _despawnDistance(config.DespawnDistance)
{}

void BoardBounds::SetSpawnRadius(float radius)
{
    if (radius > 0.0f)
        _enemySpawnRadius = radius;
}

void BoardBounds::ResetSpawnRadius()
{
    _enemySpawnRadius = _defaultEnemySpawnRadius;
}

void BoardBounds::SetPlayerKeepOutRadius(float radius)
{
    _playerKeepOutRadius = std::max(radius, 0.0f);
}

Engine::Vector2 BoardBounds::ClampOutsidePlayerKeepOut(Engine::Vector2 position) const
{
    const float keepOut = _playerKeepOutRadius;
    const Engine::Vector2 offset = position - _playerPosition;
    const float distanceSqr = offset.SqrLength();
    // Compares squares, which spares the root for positions already outside. A point exactly on
    // the rim stays put, and a radius of 0 turns the clamp off.
    if (keepOut <= 0.0f || distanceSqr >= keepOut * keepOut)
        return position;
    // Closer than 0.0001 to the centre, the offset gives no usable direction and dividing by its
    // length could divide by zero.
    if (distanceSqr < 0.00000001f)
        return {_playerPosition.X + keepOut, _playerPosition.Y};
    // Keeps the direction and replaces the length: with a radius of 5, an offset of (0, 2) becomes
    // (0, 5).
    return _playerPosition + offset * (1.0f / std::sqrt(distanceSqr)) * keepOut;
}

Engine::Vector2 BoardBounds::GetSpawnPosition(Tavrik::Services::IRngService& rng) const
{
    const float angle = static_cast<float>(rng.Range(0.0f, 2.0f * std::numbers::pi_v<float>, true));
    return _playerPosition + Engine::Vector2(std::cos(angle), std::sin(angle)) * _enemySpawnRadius;
}

// The named anchors take nothing from the generator; only the fallback draws an angle, which moves
// its sequence on.
Engine::Vector2 BoardBounds::GetAnchoredSpawnPosition(SpawnAnchor anchor, Tavrik::Services::IRngService& rng) const
{
    const auto center = _playerPosition;
    const float r = _enemySpawnRadius;
    switch (anchor)
    {
    case SpawnAnchor::Top: return {center.X, center.Y + r};
    case SpawnAnchor::Bottom: return {center.X, center.Y - r};
    case SpawnAnchor::Left: return {center.X - r, center.Y};
    case SpawnAnchor::Right: return {center.X + r, center.Y};
    // The factors are the cosine and sine of 120 degrees, so the point stays on the circle: a
    // radius of 10 gives an offset of (-5, 8.66).
    case SpawnAnchor::TopLeft: return {center.X - 0.5f * r, center.Y + 0.8660254f * r};
    default: return GetSpawnPosition(rng);
    }
}

} // namespace Quellmark
