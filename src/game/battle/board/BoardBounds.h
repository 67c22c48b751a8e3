#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/data/types/EnemyTypes.h"

#include <cmath>

namespace Quellmark {

struct BoardConfig;

// The circular arena around the bunker: the bunker's position, the circle enemies spawn on, the
// circle around the bunker that positions must stay outside, the default projectile direction and the
// distance past which objects are despawned.
class BoardBounds final
{
public:
    explicit BoardBounds(const BoardConfig& config);

    Engine::Vector2 PlayerPosition() const { return _playerPosition; }
    float EnemySpawnRadius() const { return _enemySpawnRadius; }
    float PlayerKeepOutRadius() const { return _playerKeepOutRadius; }
    // Normalised.
    Engine::Vector2 ProjectileDirection() const { return _projectileDirection; }
    float DespawnDistance() const { return _despawnDistance; }

    // A radius of 0 or less is ignored.
    void SetSpawnRadius(float radius);
    void ResetSpawnRadius();
    // Negative radii count as 0.
    void SetPlayerKeepOutRadius(float radius);
    // Pushes a position inside the keep-out circle out to its rim; the bunker's own position goes to
    // the rim's right-hand point.
    Engine::Vector2 ClampOutsidePlayerKeepOut(Engine::Vector2 position) const;
    // Pulls a position beyond the spawn circle back onto it. The parting asks it twice a push.
    Engine::Vector2 ClampToSpawnRadius(Engine::Vector2 position) const
    {
        const Engine::Vector2 offset = position - _playerPosition;
        const float distanceSqr = offset.SqrLength();
        if (distanceSqr <= _enemySpawnRadius * _enemySpawnRadius)
            return position;
        return _playerPosition + offset * (1.0f / std::sqrt(distanceSqr)) * _enemySpawnRadius;
    }
    // A point on the spawn circle at an angle drawn from the generator.
    Engine::Vector2 GetSpawnPosition(Tavrik::Services::IRngService& rng) const;
    // A boss's point of the spawn circle by its anchor; a random one for Random and any other value.
    Engine::Vector2 GetAnchoredSpawnPosition(SpawnAnchor anchor, Tavrik::Services::IRngService& rng) const;

private:
    Engine::Vector2 _playerPosition;
    float _enemySpawnRadius;
    float _defaultEnemySpawnRadius;
    float _playerKeepOutRadius = 0.0f;
    Engine::Vector2 _projectileDirection;
    float _despawnDistance;
};

} // namespace Quellmark
